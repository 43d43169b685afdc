#include "json_stream.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "model/encoding.h"

namespace halvorn::cli {

namespace {

constexpr std::size_t FlushBytes = 1 << 16;
constexpr std::size_t IndentWidth = 2;
constexpr double LargestExactWhole = 9007199254740992.0; // 2^53

const char* shortEscape(unsigned char c) {
    switch (c) {
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    default:
        return nullptr;
    }
}

// Characters the library writes escaped: the controls, the quote and the backslash.
constexpr std::array<bool, 256> EscapedCharacters = [] {
    std::array<bool, 256> escaped{};
    for (int c = 0; c < 0x20; ++c)
        escaped[c] = true;
    escaped['"'] = true;
    escaped['\\'] = true;
    return escaped;
}();

// A line end and the indentation after it, cut to the depth's width.
constexpr std::string_view LineIndent =
    "\n                                                                "
    "                                                                ";

} // namespace

JsonStream::JsonStream(std::ostream& out) : m_out(out) {
    m_buffer.reserve(FlushBytes + 4096);
}

JsonStream::~JsonStream() {
    flush();
}

void JsonStream::flush() {
    m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    m_buffer.clear();
}

void JsonStream::flushWhenFull() {
    if (m_buffer.size() >= FlushBytes)
        flush();
}

void JsonStream::newLineAndIndent(std::size_t depth) {
    std::size_t width = depth * IndentWidth;
    if (width < LineIndent.size()) {
        m_buffer.append(LineIndent.data(), width + 1);
        return;
    }
    m_buffer.push_back('\n');
    m_buffer.append(width, ' ');
}

// Values in an array start on a line of their own; a member's value follows its name.
void JsonStream::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    Level& level = m_levels.back();
    if (!level.empty)
        m_buffer.push_back(',');
    level.empty = false;
    newLineAndIndent(m_levels.size());
}

void JsonStream::key(std::string_view name) {
    Level& level = m_levels.back();
    if (!level.empty)
        m_buffer.push_back(',');
    level.empty = false;
    newLineAndIndent(m_levels.size());
    escaped(name);
    m_buffer.append(": ");
    m_afterKey = true;
}

void JsonStream::quotedKey(std::string_view quotedName) {
    Level& level = m_levels.back();
    if (!level.empty)
        m_buffer.push_back(',');
    level.empty = false;
    newLineAndIndent(m_levels.size());
    m_buffer.append(quotedName);
    m_afterKey = true;
}

std::string JsonStream::QuotedKey(std::string_view name) {
    std::ostringstream out;
    {
        JsonStream json(out);
        json.escaped(name);
    }
    return out.str() + ": ";
}

void JsonStream::begin(bool object, char open) {
    beforeValue();
    m_buffer.push_back(open);
    m_levels.push_back({object, true});
}

void JsonStream::end(char close) {
    bool empty = m_levels.back().empty;
    m_levels.pop_back();
    if (!empty)
        newLineAndIndent(m_levels.size());
    m_buffer.push_back(close);
    flushWhenFull();
}

void JsonStream::beginObject() {
    begin(true, '{');
}

void JsonStream::endObject() {
    end('}');
}

void JsonStream::beginArray() {
    begin(false, '[');
}

void JsonStream::endArray() {
    end(']');
}

void JsonStream::null() {
    beforeValue();
    m_buffer.append("null");
}

void JsonStream::number(int64_t value) {
    beforeValue();
    char digits[24];
    auto written = std::to_chars(digits, digits + sizeof digits, value);
    m_buffer.append(digits, written.ptr);
}

void JsonStream::number(double value) {
    if (value == std::floor(value) && std::fabs(value) < LargestExactWhole) {
        number(static_cast<int64_t>(value));
        return;
    }
    // Fractions are rare in the tables: the library prints them, so that they read exactly as
    // the library's documents always did.
    beforeValue();
    m_buffer.append(nlohmann::json(value).dump());
}

void JsonStream::escaped(std::string_view utf8) {
    m_buffer.push_back('"');
    std::size_t plain = 0;
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(utf8[k]);
        if (!EscapedCharacters[c])
            continue;
        m_buffer.append(utf8.substr(plain, k - plain));
        if (const char* escape = shortEscape(c)) {
            m_buffer.append(escape);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            m_buffer.append(code);
        }
        plain = k + 1;
    }
    m_buffer.append(utf8.substr(plain));
    m_buffer.push_back('"');
}

void JsonStream::text(std::string_view utf8) {
    beforeValue();
    escaped(utf8);
    flushWhenFull();
}

void JsonStream::text1252(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return this->text(Windows1252ToUtf8(text));
    this->text(text); // plain ASCII reads the same in both encodings
}

} // namespace halvorn::cli
