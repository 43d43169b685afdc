#include "model/cell.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace halvorn {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

template <typename T> T saturatingRound(double v) {
    if (std::isnan(v))
        return 0;
    double r = RoundHalfEven(v);
    if (r <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (r >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

// Length of the plain number at the start of `s` (sign, digits, point, digits), 0 if none.
std::size_t plainNumberLength(std::string_view s) {
    std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++digits;
    }
    return digits == 0 ? 0 : i;
}

// Length of the number at the start of `s`: a plain number and an optional exponent.
std::size_t numberPrefixLength(std::string_view s) {
    std::size_t i = plainNumberLength(s);
    if (i == 0 || i >= s.size() || (s[i] != 'e' && s[i] != 'E'))
        return i;
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-'))
        ++j;
    if (j >= s.size() || !isDigit(s[j]))
        return i;
    while (j < s.size() && isDigit(s[j]))
        ++j;
    return j;
}

double parseNumber(std::string_view s) {
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    // Most fields are short whole numbers: read them exactly without the general parser.
    bool negative = !s.empty() && s.front() == '-';
    std::string_view digits = negative ? s.substr(1) : s;
    if (!digits.empty() && digits.size() <= 15 &&
        std::all_of(digits.begin(), digits.end(), isDigit)) {
        int64_t whole = 0;
        for (char c : digits)
            whole = whole * 10 + (c - '0');
        return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    (void)ptr;
    // A number too large for a double does not read as a number.
    return ec == std::errc() ? value : 0.0;
}

} // namespace

double RoundHalfEven(double v) {
    // The default floating-point environment rounds to nearest, ties to even.
    return std::nearbyint(v);
}

double RoundHalfEvenTo(double v, int decimals) {
    if (!std::isfinite(v))
        return v;
    double factor = std::pow(10.0, decimals);
    // Round the shifted value's 15-digit decimal text, not its binary neighbour, so that
    // 1.235 x 100 is the tie 123.5 it is written as.
    char buf[40];
    auto written = std::to_chars(buf, buf + sizeof buf, v * factor, std::chars_format::general, 15);
    double clean = 0;
    std::from_chars(buf, written.ptr, clean);
    return RoundHalfEven(clean) / factor;
}

double Int(double v) {
    return std::floor(v);
}

int16_t CInt(double v) {
    return saturatingRound<int16_t>(v);
}

int32_t CLng(double v) {
    return saturatingRound<int32_t>(v);
}

double Val(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    std::string_view rest = text.substr(start);
    std::size_t len = numberPrefixLength(rest);
    return len == 0 ? 0.0 : parseNumber(rest.substr(0, len));
}

bool IsPlainNumber(std::string_view text, double* value) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    std::string_view s = text.substr(b, e - b);
    if (s.empty() || plainNumberLength(s) != s.size())
        return false;
    if (value)
        *value = parseNumber(s);
    return true;
}

std::string CStr(double v) {
    if (v == 0)
        return "0"; // also for -0
    // A whole number of up to 15 digits prints as "%.15g" prints it: all its digits.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char digits[24];
        auto written = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(v));
        return std::string(digits, written.ptr);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::string Str(double v) {
    return v < 0 ? CStr(v) : " " + CStr(v);
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

std::string_view TrimView(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    return text.substr(b, e - b);
}

Cell Cell::text(std::string value) {
    Cell c;
    c.m_kind = Kind::Text;
    c.m_text = std::move(value);
    return c;
}

Cell Cell::int16(double value) {
    Cell c;
    c.m_kind = Kind::Int16;
    c.m_number = CInt(value);
    return c;
}

Cell Cell::int32(double value) {
    Cell c;
    c.m_kind = Kind::Int32;
    c.m_number = CLng(value);
    return c;
}

Cell Cell::dbl(double value) {
    Cell c;
    c.m_kind = Kind::Double;
    c.m_number = std::isfinite(value) ? value : 0.0;
    return c;
}

void Cell::setText(std::string_view value) {
    m_kind = Kind::Text;
    m_number = 0;
    m_text.assign(value.data(), value.size());
}

void Cell::setNumber(Kind kind, double value) {
    m_kind = kind;
    m_text.clear();
    if (kind == Kind::Int16)
        m_number = CInt(value);
    else if (kind == Kind::Int32)
        m_number = CLng(value);
    else
        m_number = std::isfinite(value) ? value : 0.0;
}

std::string Cell::textForm() const {
    switch (m_kind) {
    case Kind::Empty:
        return {};
    case Kind::Text:
        return m_text;
    default:
        return CStr(m_number);
    }
}

std::size_t Cell::Len() const {
    if (m_kind == Kind::Text)
        return m_text.size();
    if (m_kind == Kind::Empty)
        return 0;
    return textForm().size();
}

double Cell::Val() const {
    if (m_kind == Kind::Text)
        return halvorn::Val(m_text);
    return m_number;
}

bool Cell::equals(double value) const {
    if (m_kind == Kind::Empty)
        return value == 0;
    if (m_kind == Kind::Text) {
        double parsed = 0;
        return IsPlainNumber(m_text, &parsed) && parsed == value;
    }
    return m_number == value;
}

bool Cell::equals(std::string_view value) const {
    if (m_kind == Kind::Text)
        return m_text == value;
    if (m_kind == Kind::Empty)
        return value.empty();
    return textForm() == value;
}

} // namespace halvorn
