#include "json_stream.h"

#include "model/encoding.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

namespace halvorn::cli {

namespace {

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

JsonStream::JsonStream(std::ostream& out) : m_out(out), m_buffer(new char[BufferBytes]) {}

JsonStream::~JsonStream() {
    flush();
}

void JsonStream::flush() {
    m_out.write(m_buffer.get(), static_cast<std::streamsize>(m_used));
    m_used = 0;
}

void JsonStream::put(std::string_view text) {
    if (m_used + text.size() > BufferBytes) {
        flush();
        if (text.size() > BufferBytes) {
            m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
            return;
        }
    }
    std::memcpy(m_buffer.get() + m_used, text.data(), text.size());
    m_used += text.size();
}

void JsonStream::put(char c) {
    if (m_used == BufferBytes)
        flush();
    m_buffer[m_used++] = c;
}

void JsonStream::newLineAndIndent(std::size_t depth) {
    std::size_t width = depth * IndentWidth;
    if (width < LineIndent.size()) {
        put(LineIndent.substr(0, width + 1));
        return;
    }
    put('\n');
    for (; width > 0; --width)
        put(' ');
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
        put(',');
    level.empty = false;
    newLineAndIndent(m_levels.size());
}

void JsonStream::key(std::string_view name) {
    Level& level = m_levels.back();
    if (!level.empty)
        put(',');
    level.empty = false;
    newLineAndIndent(m_levels.size());
    escaped(name);
    put(": ");
    m_afterKey = true;
}

void JsonStream::quotedKey(std::string_view quotedName) {
    Level& level = m_levels.back();
    if (!level.empty)
        put(',');
    level.empty = false;
    newLineAndIndent(m_levels.size());
    put(quotedName);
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
    put(open);
    m_levels.push_back({object, true});
}

void JsonStream::end(char close) {
    bool empty = m_levels.back().empty;
    m_levels.pop_back();
    if (!empty)
        newLineAndIndent(m_levels.size());
    put(close);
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
    put("null");
}

void JsonStream::number(int64_t value) {
    beforeValue();
    char digits[24];
    auto written = std::to_chars(digits, digits + sizeof digits, value);
    put(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

void JsonStream::number(double value) {
    if (value == std::floor(value) && std::fabs(value) < LargestExactWhole) {
        number(static_cast<int64_t>(value));
        return;
    }
    // Fractions are rare in the tables: the library prints them, so that they read exactly as
    // the library's documents always did.
    beforeValue();
    put(nlohmann::json(value).dump());
}

void JsonStream::escaped(std::string_view utf8) {
    put('"');
    std::size_t plain = 0;
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(utf8[k]);
        if (!EscapedCharacters[c])
            continue;
        put(utf8.substr(plain, k - plain));
        if (const char* escape = shortEscape(c)) {
            put(escape);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            put(code);
        }
        plain = k + 1;
    }
    put(utf8.substr(plain));
    put('"');
}

void JsonStream::text(std::string_view utf8) {
    beforeValue();
    escaped(utf8);
}

void JsonStream::text1252(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return this->text(Windows1252ToUtf8(text));
    this->text(text); // plain ASCII reads the same in both encodings
}

} // namespace halvorn::cli
