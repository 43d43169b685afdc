#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace halvorn {

// Rounds to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double v);
// Rounds to `decimals` places, halves to even at that place (1.235 -> 1.24 at 2 places
// because the decimal text is what is rounded, not its binary neighbour).
double RoundHalfEvenTo(double v, int decimals);
// Rounds down, towards minus infinity.
inline double Int(double v) {
    return std::floor(v);
}
// Nearest 16-bit integer, halves to even; values beyond the range saturate at its ends and
// a value that is not a number gives 0.
int16_t CInt(double v);
// Nearest 32-bit integer, halves to even; saturating like CInt.
int32_t CLng(double v);

// The number a text begins with: leading blanks skipped, "." as decimal point, stops at the
// first character that cannot continue the number; 0 when there is none.
double Val(std::string_view text);
// Reads the whole number the text begins with, an optional sign and 1 to 15 digits, exactly as
// Val reads it (the way most fields are written); returns its length, or 0 without one.
inline std::size_t ReadShortWhole(std::string_view text, double& value) {
    const std::size_t first = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    const std::size_t last = std::min(text.size(), first + 15);
    int64_t whole = 0;
    std::size_t i = first;
    for (; i < last; ++i) {
        auto digit = static_cast<unsigned>(text[i] - '0');
        if (digit > 9)
            break;
        whole = whole * 10 + digit;
    }
    if (i == first)
        return 0;
    value = text[0] == '-' ? -static_cast<double>(whole) : static_cast<double>(whole);
    return i;
}

// True when the text, apart from leading and trailing blanks, is a plain number
// (optional sign, digits, optional decimal point and digits); `value` receives it.
bool IsPlainNumber(std::string_view text, double* value = nullptr);
// Number to text without a leading blank (3 -> "3", 0.5 -> "0.5"), up to 15 significant digits.
std::string CStr(double v);
// Number to text with a leading blank when not negative (3 -> " 3", -3 -> "-3").
std::string Str(double v);
// Removes leading and trailing spaces (only spaces).
std::string Trim(std::string_view text);
// The same, as a view into `text`.
inline std::string_view TrimView(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    return text.substr(b, e - b);
}

// One cell of the planet or race table: empty, a text, or a number of one of three kinds.
// A cell takes 16 bytes: a number or a text of up to 15 characters (every text the game writes
// into the tables) is held in the cell itself, a longer text in a block of its own.
class Cell {
  public:
    enum class Kind : uint8_t { Empty, Text, Int16, Int32, Double };

    Cell() = default; // all bytes 0: empty
    Cell(const Cell& other) { copyFrom(other); }
    Cell(Cell&& other) noexcept {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        other.setTag(tagOf(Kind::Empty)); // a long text now belongs to this cell
    }
    Cell& operator=(const Cell& other) {
        if (this != &other) {
            releaseLongText();
            copyFrom(other);
        }
        return *this;
    }
    Cell& operator=(Cell&& other) noexcept {
        if (this != &other) {
            releaseLongText();
            std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
            other.setTag(tagOf(Kind::Empty));
        }
        return *this;
    }
    ~Cell() { releaseLongText(); }

    static Cell text(std::string_view value);
    static Cell int16(double value);
    static Cell int32(double value);
    static Cell dbl(double value) {
        Cell c;
        c.storeNumber(Kind::Double, std::isfinite(value) ? value : 0.0);
        return c;
    }

    // In-place setters, for the readers' hot loops.
    void setText(std::string_view value) {
        if (value.size() > InlineCapacity || tag() == LongTextTag) {
            setTextSlowly(value);
            return;
        }
        // The text may be this cell's own: memmove allows the overlap.
        std::memmove(m_bytes, value.data(), value.size());
        setTag(inlineTag(value.size()));
    }
    // setText for a text that is followed, in a buffer other than this cell, by characters that
    // may be read up to ReadAhead from its start: a short text then goes in one fixed-size move.
    void setTextReadingAhead(std::string_view value) {
        if (value.size() > InlineCapacity || tag() == LongTextTag) {
            setTextSlowly(value);
            return;
        }
        std::memcpy(m_bytes, value.data(), sizeof m_bytes);
        setTag(inlineTag(value.size()));
    }
    void setNumber(Kind kind, double value) {
        if (kind == Kind::Double)
            storeNumber(kind, std::isfinite(value) ? value : 0.0);
        else
            setWholeNumber(kind, value);
    }

    Kind kind() const { return isText() ? Kind::Text : static_cast<Kind>(tag()); }
    bool isEmpty() const { return tag() == tagOf(Kind::Empty); }
    bool isText() const { return tag() >= LongTextTag; }
    bool isNumber() const { return tag() != tagOf(Kind::Empty) && tag() < LongTextTag; }

    // The stored text of a text cell ("" otherwise); valid until the cell changes.
    std::string_view textValue() const {
        if (tag() >= FirstInlineTag)
            return std::string_view(m_bytes, tag() - FirstInlineTag);
        return tag() == LongTextTag ? longText() : std::string_view();
    }
    // The stored number of a number cell (0 otherwise).
    double number() const { return isNumber() ? storedNumber() : 0.0; }

    // The text form: the text itself, a number as CStr, "" for an empty cell.
    std::string textForm() const;
    // The same as a view: of the text itself for a text cell, else of `form`, which receives it.
    std::string_view textFormView(std::string& form) const {
        if (isText())
            return textValue();
        form = textForm();
        return form;
    }
    // Length of the text form; a cell "is set" when it is greater than 0.
    std::size_t Len() const;
    // A number cell always has a text form of at least one character.
    bool isSet() const { return isText() ? tag() != inlineTag(0) : !isEmpty(); }
    // Val of the text form (the number itself for a number cell).
    double Val() const { return isText() ? halvorn::Val(textValue()) : number(); }

    // Equality with a number: a text equals it only when it is a plain number of the same
    // value; an empty cell equals 0.
    bool equals(double value) const;
    // Exact, case-sensitive equality of the text form; an empty cell equals "".
    bool equals(std::string_view value) const {
        return isText() ? textValue() == value : formEquals(value);
    }

    // How many characters setTextReadingAhead reads from the start of its text: all 16 bytes.
    static constexpr std::size_t ReadAhead = 16;

  private:
    static constexpr uint8_t InlineCapacity = ReadAhead - 1;
    // The tag, the last byte, tells what the cell holds: 0 (so that a cell of zero bytes is
    // empty) or a number's kind, LongTextTag for a long text, from FirstInlineTag on an inline
    // text of tag - FirstInlineTag characters.
    static constexpr uint8_t tagOf(Kind kind) { return static_cast<uint8_t>(kind); }
    static constexpr uint8_t LongTextTag = static_cast<uint8_t>(Kind::Double) + 1;
    static constexpr uint8_t FirstInlineTag = 16;
    static constexpr uint8_t inlineTag(std::size_t size) {
        return static_cast<uint8_t>(FirstInlineTag + size);
    }

    double storedNumber() const {
        double value;
        std::memcpy(&value, m_bytes, sizeof value);
        return value;
    }
    void storeNumber(Kind kind, double value) {
        releaseLongText();
        std::memcpy(m_bytes, &value, sizeof value);
        setTag(tagOf(kind));
    }
    std::string_view longText() const;
    void storeLongText(std::string_view value);
    void releaseLongText() {
        if (tag() == LongTextTag)
            freeLongText();
    }
    void freeLongText();
    // setText for a long text, or over one.
    void setTextSlowly(std::string_view value);
    void copyFrom(const Cell& other) {
        if (other.tag() == LongTextTag)
            copyLongText(other);
        else
            std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    }
    void copyLongText(const Cell& other);
    // equals for a cell that is not a text.
    bool formEquals(std::string_view value) const;
    // setNumber for the whole-number kinds.
    void setWholeNumber(Kind kind, double value);

    static constexpr std::size_t TagByte = InlineCapacity;
    uint8_t tag() const { return static_cast<uint8_t>(m_bytes[TagByte]); }
    void setTag(uint8_t tag) { m_bytes[TagByte] = static_cast<char>(tag); }

    // An inline text's characters; a number's double; a long text's block address followed by
    // its 32-bit length. The last byte is the tag.
    alignas(8) char m_bytes[ReadAhead]{};
};

} // namespace halvorn
