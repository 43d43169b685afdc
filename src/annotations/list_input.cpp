/*
 * Splits text into fields by moving one position forward through it. Each read skips leading
 * blanks, finds the field's end and then steps over the delimiter, so the next read starts at the
 * next field. Fields are views, so the caller's text must outlive both them and the reader.
 */
#include "annotations/list_input.h"

#include "model/cell.h"

namespace halvorn {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool isBlankOrLineEnd(char c) {
    return isBlank(c) || isLineEnd(c);
}

} // namespace

// For "L,1" followed by CR LF and a blank line, m_dataEnd is 3; text of blanks alone gives 0, so
// atEnd() holds at once.
ListInputReader::ListInputReader(std::string_view text) : m_text(text) {
    m_dataEnd = text.size();
    while (m_dataEnd > 0 && isBlankOrLineEnd(text[m_dataEnd - 1]))
        --m_dataEnd;
}

void ListInputReader::skipBlanks() {
    while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
        ++m_pos;
}

void ListInputReader::consumeDelimiter() {
    if (m_pos >= m_text.size())
        return;
    char c = m_text[m_pos++];
    // Without this the LF of a CR LF would count as a second delimiter and yield an empty field.
    if (c == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n')
        ++m_pos;
}

std::size_t ListInputReader::findDelimiter(bool blanksEnd) const {
    std::size_t p = m_pos;
    while (p < m_text.size()) {
        char c = m_text[p];
        if (c == ',' || isLineEnd(c) || (blanksEnd && isBlank(c)))
            break;
        ++p;
    }
    return p;
}

std::string_view ListInputReader::textField() {
    skipBlanks();
    if (m_pos < m_text.size() && m_text[m_pos] == '"') {
        std::size_t start = ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != '"' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        std::string_view field = m_text.substr(start, m_pos - start);
        // Whatever stands between the closing quote and the delimiter is not part of it.
        m_pos = findDelimiter(false);
        consumeDelimiter();
        return field;
    }
    std::size_t start = m_pos;
    m_pos = findDelimiter(false);
    std::string_view field = m_text.substr(start, m_pos - start);
    consumeDelimiter();
    return field;
}

std::string_view ListInputReader::numericFieldText() {
    skipBlanks();
    std::size_t start = m_pos;
    m_pos = findDelimiter(true);
    std::string_view field = m_text.substr(start, m_pos - start);
    skipBlanks();
    // "12 34" and "12 , 34" both read as two numbers: a blank already ended the first, and a comma
    // behind it must not leave an empty field.
    if (m_pos < m_text.size() && (m_text[m_pos] == ',' || isLineEnd(m_text[m_pos])))
        consumeDelimiter();
    return field;
}

double ListInputReader::numberField() {
    return Val(numericFieldText());
}

} // namespace halvorn
