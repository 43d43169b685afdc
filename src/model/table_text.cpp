/*
 * Writes planets, fleets and loose rows of cells as delimited text, with one quoting routine that
 * takes the separator as a parameter. The two table writers turn Windows-1252 text into UTF-8
 * before quoting it, while CsvLine and TabSeparatedText pass their cells on in the encoding they
 * came in. Header and data loops must visit the same columns in the same order, or values land
 * under the wrong name.
 */
#include "model/table_text.h"

#include "model/encoding.h"

#include <algorithm>
#include <string_view>

namespace halvorn {

namespace {

// Appends the text, in double quotes with its own quotes doubled when it holds the separator, a
// double quote or a line break.
void appendQuotedWhenHolding(std::string& out, std::string_view text, char separator) {
    auto special = [separator](char c) {
        return c == separator || c == '"' || c == '\r' || c == '\n';
    };
    if (std::none_of(text.begin(), text.end(), special)) {
        out += text;
        return;
    }
    // For example, the five characters a"b,c become "a""b,c" in a comma-separated line.
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendJoinedLine(std::string& out, const std::vector<std::string>& cells, char separator,
                      std::string_view end) {
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > 0)
            out += separator;
        appendQuotedWhenHolding(out, cells[k], separator);
    }
    out += end;
}

bool isAscii(std::string_view text) {
    // Without the cast, a byte such as 0xE9 would be negative where char is signed, and would pass
    // as ASCII.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string CsvLine(const std::vector<std::string>& cells) {
    std::string line;
    appendJoinedLine(line, cells, ',', "\r\n");
    return line;
}

std::string PlanetTableCsv(const PlanetTable& planets) {
    std::vector<std::string> header;
    for (int c = 1; c <= col::Count; ++c)
        if (c != col::Unused26)
            header.push_back(col::name(c));
    std::string csv = CsvLine(header);
    // Every field is appended in place: a game's table runs to tens of thousands of rows, and
    // most fields are short numbers and names in plain ASCII, which need no conversion.
    std::string form;
    // The view appended below may point into this string, so it has to live until the field is
    // written.
    std::string utf8;
    for (const PlanetRow& planet : planets) {
        // A flag rather than the column number decides about the comma, so a skipped column leaves
        // no stray one: 37 fields, 36 commas.
        bool first = true;
        for (int c = 1; c <= col::Count; ++c) {
            if (c == col::Unused26)
                continue;
            if (!first)
                csv += ',';
            first = false;
            std::string_view text = planet[c].textFormView(form);
            if (!isAscii(text)) {
                utf8 = Windows1252ToUtf8(text);
                text = utf8;
            }
            appendQuotedWhenHolding(csv, text, ',');
        }
        csv += "\r\n";
    }
    return csv;
}

std::string FleetTableCsv(const FleetTable& fleets) {
    std::vector<std::string> header;
    for (int c = 0; c < fleetcol::Count; ++c)
        header.push_back(fleetcol::name(c));
    std::string csv = CsvLine(header);
    for (const FleetRow& fleet : fleets) {
        for (int c = 0; c < fleetcol::Count; ++c) {
            if (c > 0)
                csv += ',';
            FleetCell cell = FleetColumn(fleet, c);
            // An Unknown cell matches neither branch; its comma is already written, so later
            // fields keep their columns.
            if (cell.kind == FleetCell::Kind::Number)
                csv += std::to_string(cell.number);
            else if (cell.kind == FleetCell::Kind::Text)
                appendQuotedWhenHolding(csv, Windows1252ToUtf8(cell.text), ',');
        }
        csv += "\r\n";
    }
    return csv;
}

std::string TabSeparatedText(const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    // A row without cells still gives a bare line end; no rows at all give an empty text.
    for (const std::vector<std::string>& row : rows)
        appendJoinedLine(text, row, '\t', "\n");
    return text;
}

} // namespace halvorn
