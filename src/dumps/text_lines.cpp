#include "dumps/text_lines.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace halvorn {

std::string_view LineReader::readLine() {
    std::size_t end = m_text.find('\n', m_pos);
    std::size_t next = end == std::string_view::npos ? m_text.size() : end + 1;
    if (end == std::string_view::npos)
        end = m_text.size();
    std::size_t lineEnd = end;
    if (lineEnd > m_pos && m_text[lineEnd - 1] == '\r')
        --lineEnd;
    std::string_view line = m_text.substr(m_pos, lineEnd - m_pos);
    m_pos = next;
    return line;
}

std::size_t CountLines(std::string_view text) {
    LineReader reader(text);
    std::size_t n = 0;
    while (!reader.atEnd()) {
        reader.readLine();
        ++n;
    }
    return n;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        if (error)
            *error = std::strerror(errno);
        return std::nullopt;
    }
    std::string content;
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        content.append(chunk, got);
    if (std::ferror(file.get())) {
        if (error)
            *error = std::strerror(errno ? errno : EIO);
        return std::nullopt;
    }
    return content;
}

} // namespace halvorn
