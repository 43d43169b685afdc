/*
 * Builds a JSON document as text in one fixed buffer, so its size does not depend on the
 * document's length. Calls that write a value go through startValue, which puts the comma, line
 * end and indentation before an array element but nothing after a key or at the top level. The
 * stack of open levels supplies the depth and says whether a comma is due, and m_afterKey carries
 * the state from a name to its value. The caller must pair each begin with its end and write one
 * value after each key. The stream must outlive the writer, whose destructor writes the rest.
 */
#include "cli/json_stream.h"

#include "model/encoding.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

namespace halvorn {

namespace {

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

// What text1252 looks for: a character to escape, or a byte that is not ASCII.
constexpr std::array<bool, 256> EscapedOrHigh = [] {
    std::array<bool, 256> special = EscapedCharacters;
    for (int c = 0x80; c < 0x100; ++c)
        special[c] = true;
    return special;
}();

// The cast matters where char is signed: a byte such as 0xE9 would otherwise be a negative index.
bool holdsAny(std::string_view text, const std::array<bool, 256>& which) {
    for (char c : text)
        if (which[static_cast<unsigned char>(c)])
            return true;
    return false;
}

} // namespace

JsonStream::JsonStream(std::ostream& out) : m_out(out), m_buffer(new char[BufferBytes]) {}

JsonStream::~JsonStream() {
    flush();
}

void JsonStream::flush() {
    m_out.write(m_buffer.get(), static_cast<std::streamsize>(m_used));
    m_used = 0;
}

// The old buffer can be dropped without copying, because flush has just written its contents and
// set m_used to 0.
void JsonStream::makeRoom(std::size_t n) {
    flush();
    if (n <= m_capacity)
        return;
    // Only a document nested thousands of levels deep needs more.
    m_capacity = n;
    m_buffer.reset(new char[n]);
}

// A text larger than the buffer goes straight to the stream, after a flush so that the earlier
// characters stay ahead of it.
void JsonStream::put(std::string_view text) {
    if (text.size() > BufferBytes) {
        flush();
        m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return;
    }
    char* at = room(text.size());
    std::memcpy(at, text.data(), text.size());
    advanceTo(at + text.size());
}

// Needs an open level and leadBytes() of room at `at`. Two levels deep, a second member gets a
// comma, a line end and four spaces: six characters, just what leadBytes() allows.
char* JsonStream::writeLead(char* at) {
    Level& level = m_levels.back();
    if (!level.empty)
        *at++ = ',';
    level.empty = false;
    *at++ = '\n';
    std::size_t width = m_levels.size() * IndentWidth;
    std::memset(at, ' ', width);
    return at + width;
}

// Values in an array start on a line of their own; a member's value follows its name.
char* JsonStream::startValue(std::size_t n) {
    char* at = room(leadBytes() + n);
    if (m_afterKey)
        m_afterKey = false;
    else if (!m_levels.empty())
        at = writeLead(at);
    return at;
}

void JsonStream::key(std::string_view name) {
    advanceTo(writeLead(room(leadBytes())));
    escaped(name);
    put(": ");
    m_afterKey = true;
}

// Asks for room once for the lead and the name together, and copies the name as it is: it must
// already hold its quotes, escapes and the ": ".
void JsonStream::quotedKey(std::string_view quotedName) {
    if (quotedName.size() > BufferBytes) {
        advanceTo(writeLead(room(leadBytes())));
        put(quotedName);
    } else {
        char* at = writeLead(room(leadBytes() + quotedName.size()));
        std::memcpy(at, quotedName.data(), quotedName.size());
        advanceTo(at + quotedName.size());
    }
    m_afterKey = true;
}

std::string JsonStream::QuotedKey(std::string_view name) {
    std::ostringstream out;
    {
        // The inner block ends the writer's life before out.str() is read; until then the text
        // sits in its buffer.
        JsonStream json(out);
        json.escaped(name);
    }
    return out.str() + ": ";
}

// The lead is written before the new level is pushed, so the bracket is indented as a value of the
// enclosing level.
void JsonStream::begin(bool object, char open) {
    char* at = startValue(1);
    *at++ = open;
    advanceTo(at);
    m_levels.push_back({object, true});
}

// Needs an open level. It is popped first, so the closing bracket lines up with the line that
// opened it; an empty level gets no line end and closes as [] or {}.
void JsonStream::end(char close) {
    bool empty = m_levels.back().empty;
    m_levels.pop_back();
    char* at = room(leadBytes() + 1);
    if (!empty) {
        *at++ = '\n';
        std::size_t width = m_levels.size() * IndentWidth;
        std::memset(at, ' ', width);
        at += width;
    }
    *at++ = close;
    advanceTo(at);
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
    char* at = startValue(4);
    std::memcpy(at, "null", 4);
    advanceTo(at + 4);
}

// Room is reserved for the longest number, but advanceTo moves only past the digits written.
void JsonStream::number(int64_t value) {
    constexpr std::size_t MostDigits = 20; // "-9223372036854775808"
    char* at = startValue(MostDigits);
    advanceTo(std::to_chars(at, at + MostDigits, value).ptr);
}

void JsonStream::number(double value) {
    // Within 2^53 the conversion to a whole number is exact, and a fraction does not survive it.
    if (std::fabs(value) < LargestExactWhole) {
        auto whole = static_cast<int64_t>(value);
        // 3.0 comes back equal and prints as 3; 2.5 becomes 2, differs and goes to the library.
        // NaN and infinities fail the range test above, so they are never cast.
        if (static_cast<double>(whole) == value) {
            number(whole);
            return;
        }
    }
    // Fractions are rare in the tables: the library prints them, so that they read exactly as
    // the library's documents always did.
    beforeValue();
    put(nlohmann::json(value).dump());
}

// Most texts hold nothing to escape and go in one piece.
void JsonStream::quoted(std::string_view plain) {
    if (plain.size() + 2 > BufferBytes) {
        put("\"");
        put(plain);
        put("\"");
        return;
    }
    char* at = room(plain.size() + 2);
    *at++ = '"';
    std::memcpy(at, plain.data(), plain.size());
    at += plain.size();
    *at++ = '"';
    advanceTo(at);
}

void JsonStream::escaped(std::string_view utf8) {
    if (!holdsAny(utf8, EscapedCharacters)) {
        quoted(utf8);
        return;
    }
    put("\"");
    // Start of the run not yet written. For a"b the quote at index 1 writes the run "a" and then
    // its escape, plain becomes 2, and the "b" is written after the loop.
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
    put("\"");
}

void JsonStream::text(std::string_view utf8) {
    beforeValue();
    escaped(utf8);
}

void JsonStream::text1252(std::string_view text) {
    beforeValue();
    if (!holdsAny(text, EscapedOrHigh)) {
        quoted(text); // plain ASCII reads the same in both encodings
        return;
    }
    // Escaping comes after the conversion and leaves bytes from 0x80 up alone, so no UTF-8
    // sequence is split.
    escaped(Windows1252ToUtf8(text));
}

} // namespace halvorn
