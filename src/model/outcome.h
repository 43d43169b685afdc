#pragma once

#include <optional>
#include <string>
#include <utility>

namespace halvorn {

// Why a read or a write failed, in words for a message.
struct Failure {
    std::string reason;
};

// What every writer gives back: done, or the reason it was not.
//   if (Status saved = WriteFileSafely(path, bytes); !saved) show(saved.reason());
class [[nodiscard]] Status {
  public:
    // Done.
    Status() = default;
    Status(Failure failure) : m_failed(true), m_reason(std::move(failure.reason)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    // "" when done.
    const std::string& reason() const { return m_reason; }

  private:
    bool m_failed = false;
    std::string m_reason;
};

// What every reader gives back: the value read, or the reason there is none.
//   Result<std::string> text = ReadWholeFile(path);
//   if (!text) show(text.reason()); else use(*text);
template <class T> class [[nodiscard]] Result {
  public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_reason(std::move(failure.reason)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    // "" when there is a value.
    const std::string& reason() const { return m_reason; }

    T& operator*() & { return *m_value; }
    const T& operator*() const& { return *m_value; }
    T&& operator*() && { return *std::move(m_value); }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    // The value, or `fallback` when the read failed.
    T valueOr(T fallback) const& { return m_value ? *m_value : std::move(fallback); }
    T valueOr(T fallback) && { return m_value ? *std::move(m_value) : std::move(fallback); }
    // The read as a Status, for a caller that only passes the outcome on.
    Status status() const { return ok() ? Status() : Status(Failure{m_reason}); }

  private:
    std::optional<T> m_value;
    std::string m_reason;
};

} // namespace halvorn
