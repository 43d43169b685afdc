#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace halvorn {

// One line of the game's text dumps, field by field: a tab between fields, CR LF at the end.
class DumpLine {
  public:
    explicit DumpLine(std::string& text) : m_text(text) {}
    DumpLine& field(std::string_view value) {
        if (!m_first)
            m_text += '\t';
        m_first = false;
        m_text += value;
        return *this;
    }
    // Every value of a list in turn, as a header line's captions.
    template <class Values> DumpLine& fields(const Values& values) {
        for (const auto& value : values)
            field(value);
        return *this;
    }
    DumpLine& number(int64_t value) {
        char digits[24];
        auto written = std::to_chars(digits, digits + sizeof digits, value);
        return field(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
    }
    DumpLine& empty(int count) {
        for (int i = 0; i < count; ++i)
            field("");
        return *this;
    }
    void end() { m_text += "\r\n"; }

  private:
    std::string& m_text;
    bool m_first = true;
};

} // namespace halvorn
