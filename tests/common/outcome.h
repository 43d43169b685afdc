#pragma once

#include "model/outcome.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace halvorn::test {

// The reason a status gives, nullopt for success: one check says both whether an operation
// failed and why, and a failure prints its reason.
inline std::optional<std::string> FailureOf(const Status& status) {
    if (status.ok())
        return std::nullopt;
    return status.reason();
}

// What a read gave, for one check that compares the value and, when there is none, prints the
// reason:   EXPECT_EQ(test::ValueOf(ReadWholeFile(path)), "text");
template <class T> class ReadValue {
  public:
    explicit ReadValue(Result<T> result) : m_reason(result.reason()) {
        if (result.ok())
            m_value = *std::move(result);
    }
    const std::optional<T>& value() const { return m_value; }

    // Equal only to the value read: a failed read equals nothing.
    template <class U> friend bool operator==(const ReadValue& read, const U& expected) {
        return read.m_value.has_value() && *read.m_value == expected;
    }
    friend void PrintTo(const ReadValue& read, std::ostream* out) {
        if (read.m_value)
            *out << ::testing::PrintToString(*read.m_value);
        else
            *out << "no value, because: " << read.m_reason;
    }

  private:
    std::optional<T> m_value;
    std::string m_reason;
};

template <class T> ReadValue<T> ValueOf(Result<T> result) {
    return ReadValue<T>(std::move(result));
}

} // namespace halvorn::test
