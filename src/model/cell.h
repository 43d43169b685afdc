#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace halvorn {

// Rounds to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double v);
// Rounds to `decimals` places, halves to even at that place (1.235 -> 1.24 at 2 places
// because the decimal text is what is rounded, not its binary neighbour).
double RoundHalfEvenTo(double v, int decimals);
// Rounds down, towards minus infinity.
double Int(double v);
// Nearest 16-bit integer, halves to even; values beyond the range saturate at its ends and
// a value that is not a number gives 0.
int16_t CInt(double v);
// Nearest 32-bit integer, halves to even; saturating like CInt.
int32_t CLng(double v);

// The number a text begins with: leading blanks skipped, "." as decimal point, stops at the
// first character that cannot continue the number; 0 when there is none.
double Val(std::string_view text);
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
std::string_view TrimView(std::string_view text);

// One cell of the planet or race table: empty, a text, or a number of one of three kinds.
class Cell {
  public:
    enum class Kind : uint8_t { Empty, Text, Int16, Int32, Double };

    Cell() = default;
    static Cell text(std::string value);
    static Cell int16(double value);
    static Cell int32(double value);
    static Cell dbl(double value);

    // In-place setters: they reuse the cell's text storage, for the readers' hot loops.
    void setText(std::string_view value);
    void setNumber(Kind kind, double value);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isText() const { return m_kind == Kind::Text; }
    bool isNumber() const { return m_kind != Kind::Empty && m_kind != Kind::Text; }

    // The stored text of a text cell ("" otherwise).
    const std::string& textValue() const { return m_text; }
    // The stored number of a number cell (0 otherwise).
    double number() const { return m_number; }

    // The text form: the text itself, a number as CStr, "" for an empty cell.
    std::string textForm() const;
    // Length of the text form; a cell "is set" when it is greater than 0.
    std::size_t Len() const;
    // A number cell always has a text form of at least one character.
    bool isSet() const { return m_kind == Kind::Text ? !m_text.empty() : m_kind != Kind::Empty; }
    // Val of the text form (the number itself for a number cell).
    double Val() const;

    // Equality with a number: a text equals it only when it is a plain number of the same
    // value; an empty cell equals 0.
    bool equals(double value) const;
    // Exact, case-sensitive equality of the text form; an empty cell equals "".
    bool equals(std::string_view value) const;

  private:
    Kind m_kind = Kind::Empty;
    double m_number = 0;
    std::string m_text;
};

} // namespace halvorn
