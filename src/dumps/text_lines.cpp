/*
 * Cuts a text into lines that are views into it; counting walks the same reader.
 */
#include "dumps/text_lines.h"

namespace halvorn {

std::string_view LineReader::readLine() {
    std::size_t end = m_text.find('\n', m_pos);
    std::size_t next = end == std::string_view::npos ? m_text.size() : end + 1;
    if (end == std::string_view::npos)
        end = m_text.size();
    std::size_t lineEnd = end;
    // On an empty line, the character before the end lies outside it.
    if (lineEnd > m_pos && m_text[lineEnd - 1] == '\r')
        --lineEnd;
    std::string_view line = m_text.substr(m_pos, lineEnd - m_pos);
    m_pos = next;
    return line;
}

std::size_t CountLines(std::string_view text) {
    LineReader reader(text);
    std::size_t n = 0;
    // A final LF starts no further line: "a\n" counts 1, "a\nb" 2.
    while (!reader.atEnd()) {
        reader.readLine();
        ++n;
    }
    return n;
}

} // namespace halvorn
