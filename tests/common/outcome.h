#pragma once

#include "model/outcome.h"

#include <optional>
#include <string>

namespace halvorn::test {

// The reason a status gives, nullopt for success: one check says both whether an operation
// failed and why, and a failure prints its reason.
inline std::optional<std::string> FailureOf(const Status& status) {
    if (status.ok())
        return std::nullopt;
    return status.reason();
}

// The value a read gave, nullopt when it failed.
template <class T> std::optional<T> ValueOf(Result<T> result) {
    if (!result.ok())
        return std::nullopt;
    return *std::move(result);
}

} // namespace halvorn::test
