#include "dumps/map_file.h"

#include "dumps/text_lines.h"
#include "model/cell.h"

#include <algorithm>

namespace halvorn {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

void skipBlanks(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
}

bool endsField(std::string_view line, std::size_t pos) {
    return pos == line.size() || line[pos] == ',' || isBlank(line[pos]);
}

// The usual field, a short whole number up to the field's end, read at once.
bool readWholeField(std::string_view line, std::size_t& pos, double& value) {
    std::size_t length = ReadShortWhole(line.substr(pos), value);
    if (length == 0 || !endsField(line, pos + length))
        return false;
    pos += length;
    return true;
}

// A numeric list-input field: ends at a comma, blank or tab; a comma after it is consumed.
double readNumericField(std::string_view line, std::size_t& pos) {
    skipBlanks(line, pos);
    double value = 0;
    if (!readWholeField(line, pos, value)) {
        std::size_t start = pos;
        while (!endsField(line, pos))
            ++pos;
        value = Val(line.substr(start, pos - start));
    }
    skipBlanks(line, pos);
    if (pos < line.size() && line[pos] == ',')
        ++pos;
    return value;
}

bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The game heads its map with "#", "X", "Y" and "Name" between tabs; its other dumps (the
// planet and fleet reports) begin with a column name. Only the "#" is looked for, as a map
// saved again by hand may have changed the rest; leading blanks and a UTF-8 byte order mark
// are passed over.
bool isMapHeader(std::string_view line) {
    if (line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '#';
}

template <typename Name> MapPlanetOf<Name> parsePlanetLine(std::string_view line) {
    std::size_t pos = 0;
    MapPlanetOf<Name> planet;
    planet.number = CInt(readNumericField(line, pos));
    planet.x = CLng(readNumericField(line, pos));
    planet.y = CLng(readNumericField(line, pos));
    skipBlanks(line, pos);
    planet.name = Name(line.substr(pos));
    return planet;
}

template <typename Name> MapFileOf<Name> readMap(std::string_view text) {
    MapFileOf<Name> map;
    LineReader lines(text);
    if (!lines.atEnd())
        map.header = isMapHeader(lines.readLine()) ? MapHeader::Map : MapHeader::Other;
    while (!lines.atEnd()) {
        std::string_view line = lines.readLine();
        // A blank line holds no planet; counting it would add a nameless planet at 0, 0.
        if (isBlankLine(line))
            continue;
        map.planets.push_back(parsePlanetLine<Name>(line));
        const MapPlanetOf<Name>& planet = map.planets.back();
        map.lastX = planet.x;
        map.largestCoordinate = std::max({map.largestCoordinate, planet.x, planet.y});
    }
    // Every planet has a name, so a last planet line without one was cut before it.
    map.endsInsideLine =
        (!text.empty() && text.back() != '\n') ||
        (!map.planets.empty() && std::string_view(map.planets.back().name).empty());
    return map;
}

} // namespace

MapFile ReadMapFile(std::string_view text) {
    return readMap<std::string>(text);
}

MapFileView ReadMapFileView(std::string_view text) {
    return readMap<std::string_view>(text);
}

} // namespace halvorn
