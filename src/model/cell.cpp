#include "model/cell.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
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
    // Most values are whole already and need no rounding call.
    constexpr double ExactWholeLimit = 9007199254740992.0; // 2^53
    double r = std::fabs(v) < ExactWholeLimit && static_cast<double>(static_cast<int64_t>(v)) == v
                   ? v
                   : RoundHalfEven(v);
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

// True when a number can go on after position `end`: more digits, a point or an exponent.
bool numberGoesOn(std::string_view s, std::size_t end) {
    return end < s.size() && (isDigit(s[end]) || s[end] == '.' || s[end] == 'e' || s[end] == 'E');
}

constexpr std::size_t MostShortDigits = 15;
constexpr double PowersOfTen[MostShortDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Goes on from a short whole number `number` that ends at `end` with its point and fraction
// (gravities and defences), while all the digits number at most 15 and no exponent follows.
bool readShortFraction(std::string_view s, std::size_t end, double& number) {
    if (s[end] != '.')
        return false;
    const bool negative = s[0] == '-';
    const std::size_t wholeDigits = end - (negative || s[0] == '+' ? 1 : 0);
    auto digits = static_cast<int64_t>(negative ? -number : number);
    std::size_t i = end + 1;
    const std::size_t last = std::min(s.size(), i + (MostShortDigits - wholeDigits));
    for (; i < last && isDigit(s[i]); ++i)
        digits = digits * 10 + (s[i] - '0');
    if (i < s.size() && (isDigit(s[i]) || s[i] == 'e' || s[i] == 'E'))
        return false;
    // Digits and a power of ten this small are exact in a double, and one division rounds
    // their quotient correctly, as reading the decimal text does.
    double magnitude = static_cast<double>(digits) / PowersOfTen[i - end - 1];
    number = negative ? -magnitude : magnitude;
    return true;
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
    double number = 0;
    std::size_t end = ReadShortWhole(rest, number);
    if (end > 0 && (!numberGoesOn(rest, end) || readShortFraction(rest, end, number)))
        return number;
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
    double whole = 0;
    if (!s.empty() && ReadShortWhole(s, whole) == s.size()) {
        if (value)
            *value = whole;
        return true;
    }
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

static_assert(sizeof(Cell) == 16, "a planet row stays small");

void Cell::copyLongText(const Cell& other) {
    setTag(tagOf(Kind::Empty));
    storeLongText(other.longText());
}

std::string_view Cell::longText() const {
    const char* chars;
    uint32_t size;
    std::memcpy(&chars, m_bytes, sizeof chars);
    std::memcpy(&size, m_bytes + sizeof chars, sizeof size);
    return std::string_view(chars, size);
}

// The new block is filled before the old one goes, as `value` may be the cell's own text.
void Cell::storeLongText(std::string_view value) {
    char* chars = new char[value.size()];
    std::memcpy(chars, value.data(), value.size());
    releaseLongText();
    // Files are read whole only up to MaxWholeFileBytes, far below 4 GB.
    auto size = static_cast<uint32_t>(value.size());
    std::memcpy(m_bytes, &chars, sizeof chars);
    std::memcpy(m_bytes + sizeof chars, &size, sizeof size);
    setTag(LongTextTag);
}

void Cell::freeLongText() {
    delete[] longText().data();
    setTag(tagOf(Kind::Empty));
}

Cell Cell::text(std::string_view value) {
    Cell c;
    c.setText(value);
    return c;
}

Cell Cell::int16(double value) {
    Cell c;
    c.storeNumber(Kind::Int16, CInt(value));
    return c;
}

Cell Cell::int32(double value) {
    Cell c;
    c.storeNumber(Kind::Int32, CLng(value));
    return c;
}

void Cell::setTextSlowly(std::string_view value) {
    if (value.size() > InlineCapacity) {
        storeLongText(value);
        return;
    }
    // The text may be a view of this cell's own long text: copy it before the block goes.
    char chars[InlineCapacity];
    std::memcpy(chars, value.data(), value.size());
    releaseLongText();
    std::memcpy(m_bytes, chars, value.size());
    setTag(inlineTag(value.size()));
}

void Cell::setWholeNumber(Kind kind, double value) {
    storeNumber(kind, kind == Kind::Int16 ? CInt(value) : CLng(value));
}

std::string Cell::textForm() const {
    if (isText())
        return std::string(textValue());
    return isEmpty() ? std::string() : CStr(storedNumber());
}

std::size_t Cell::Len() const {
    if (isText())
        return textValue().size();
    return isEmpty() ? 0 : textForm().size();
}

bool Cell::equals(double value) const {
    if (isEmpty())
        return value == 0;
    if (isText()) {
        double parsed = 0;
        return IsPlainNumber(textValue(), &parsed) && parsed == value;
    }
    return storedNumber() == value;
}

bool Cell::formEquals(std::string_view value) const {
    return isEmpty() ? value.empty() : textForm() == value;
}

} // namespace halvorn
