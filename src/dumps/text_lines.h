#pragma once

#include <cstddef>
#include <string_view>

namespace halvorn {

// Walks a file's text line by line. A line ends at LF; a CR right before the LF (or at the
// end of the text) belongs to the line end, never to the line.
class LineReader {
  public:
    explicit LineReader(std::string_view text) : m_text(text) {}
    bool atEnd() const { return m_pos >= m_text.size(); }
    // The next whole line without its line end, exactly as it stands.
    std::string_view readLine();

  private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Number of lines in the text (a last line without line end counts).
std::size_t CountLines(std::string_view text);

} // namespace halvorn
