#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// One planet line of the universe map file, in game coordinates; the name as a text of its
// own or as a view into the file's text.
template <typename Name> struct MapPlanetOf {
    int16_t number = 0;
    int32_t x = 0;
    int32_t y = 0;
    Name name;
};

// What the first line of a map file is: none at all (an empty file), the header the game
// writes (it begins with "#"), or something else.
enum class MapHeader { Missing, Map, Other };

template <typename Name> struct MapFileOf {
    std::vector<MapPlanetOf<Name>> planets;
    MapHeader header = MapHeader::Missing;
    // The text stops inside a line: its last line has no line end, or its last planet line
    // stops before the name. The game may still have been writing it.
    bool endsInsideLine = false;
    // Game X of the last planet line; it sets the size of the map.
    int32_t lastX = 0;
    // The largest X or Y of all planet lines (0 without planets), for maps whose planets
    // reach beyond the size the last X gives.
    int32_t largestCoordinate = 0;
};

using MapPlanet = MapPlanetOf<std::string>;
using MapFile = MapFileOf<std::string>;
// The names are views into the text read, which must outlive them.
using MapFileView = MapFileOf<std::string_view>;

// Parses a map file's text: the first line is a header, every further non-blank line a planet
// (number, X, Y as numeric fields ending at a tab, blank or comma; the name is the rest of the
// line once leading blanks and tabs are skipped). The header only tells `header`; a line of
// any other file reads as a planet all the same.
MapFile ReadMapFile(std::string_view text);
// The same without copying the names.
MapFileView ReadMapFileView(std::string_view text);

// Why a map file read so is no universe map to load, in words that follow its name ("is
// empty", ...); "" for a map header followed by at least one planet line.
template <typename Name> std::string MapFileProblem(const MapFileOf<Name>& map) {
    if (map.header == MapHeader::Missing)
        return "is empty";
    if (map.header == MapHeader::Other)
        return "is not a universe map: its first line is not the map's header (#, X, Y, Name)";
    if (map.planets.empty())
        return "lists no planets: it holds no line after its header";
    return "";
}

} // namespace halvorn
