#pragma once

#include "model/outcome.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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

// The most a file read whole may hold; game files are far smaller.
constexpr std::uintmax_t MaxWholeFileBytes = std::uintmax_t{256} << 20;

// Why an entry of this kind is no file to read or replace, in words for a message such as
// "it is a named pipe, not a regular file"; "" for a regular file.
std::string NotRegularFileReason(std::filesystem::file_type type);

// Reads a whole regular file (or a file a link leads to) into memory. Anything else (a
// folder, named pipe, device or socket) is refused without being opened, as is a file larger
// than MaxWholeFileBytes.
Result<std::string> ReadWholeFile(const std::string& path);

} // namespace halvorn
