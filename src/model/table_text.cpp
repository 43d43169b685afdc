/*
 * Builds CSV and tab-separated text through one joiner, which takes the separator, the characters
 * that force quoting and the line end. The planet export first converts each cell's text to UTF-8,
 * while the other two functions join their cells as given. Quoting is decided cell by cell, so
 * most plain values go out unchanged.
 */
#include "model/table_text.h"

#include "model/encoding.h"

namespace halvorn {

namespace {

// A cell with a special character is wrapped in quotes and its own quotes doubled: a"b becomes
// "a""b".
std::string quotedWhenHolding(const std::string& text, const char* specials) {
    if (text.find_first_of(specials) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string joinedLine(const std::vector<std::string>& cells, char separator, const char* specials,
                       const char* end) {
    std::string line;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > 0)
            line += separator;
        line += quotedWhenHolding(cells[k], specials);
    }
    return line + end;
}

} // namespace

std::string CsvLine(const std::vector<std::string>& cells) {
    return joinedLine(cells, ',', ",\"\r\n", "\r\n");
}

std::string PlanetTableCsv(const PlanetTable& planets) {
    std::vector<std::string> header;
    for (int c = 1; c <= col::Count; ++c)
        if (c != col::Unused26)
            header.push_back(col::name(c));
    std::string csv = CsvLine(header);
    for (const PlanetRow& planet : planets) {
        std::vector<std::string> cells;
        // Skips the same column as the header loop; otherwise every later value would stand under
        // the wrong name.
        for (int c = 1; c <= col::Count; ++c)
            if (c != col::Unused26)
                cells.push_back(Windows1252ToUtf8(planet[c].textForm()));
        csv += CsvLine(cells);
    }
    return csv;
}

std::string TabSeparatedText(const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    for (const std::vector<std::string>& row : rows)
        text += joinedLine(row, '\t', "\t\"\r\n", "\n");
    return text;
}

} // namespace halvorn
