#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace halvorn {

// Reads a text one field at a time in the list-input convention of the game's files, the
// settings file and the annotation file. Fields are separated by commas and line ends (CR LF,
// a lone LF or a lone CR; a CR is never part of a field). The reader is a cheap value: copy it
// to remember a position and assign the copy back to return there.
class ListInputReader {
  public:
    explicit ListInputReader(std::string_view text);

    // True when nothing but blanks and line ends remains, so trailing blank lines (and the
    // CR LF that ends the last line) hold no further field.
    bool atEnd() const { return m_pos >= m_dataEnd; }

    // A text field: leading spaces and tabs skipped; a field opening with a double quote is
    // the text up to the closing quote (or to the line end when the line has none), and
    // whatever follows up to the next comma or line end is passed over; otherwise the text up
    // to the next comma or line end. The delimiter is consumed. The field views the text.
    std::string_view textField();

    // A numeric field as written: like an unquoted text field but also ended by a space or
    // tab; blanks behind it and one comma or line end that follows them are consumed.
    std::string_view numericFieldText();

    // Val of the next numeric field (0 when it does not begin with a number).
    double numberField();

  private:
    void skipBlanks();
    // Passes over one comma or line end (CR LF counting as one) at the current position.
    void consumeDelimiter();
    // Position of the next comma or line end from here (or blank, when `blanksEnd`).
    std::size_t findDelimiter(bool blanksEnd) const;

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_dataEnd = 0; // one past the last character that is not a blank or line end
};

} // namespace halvorn
