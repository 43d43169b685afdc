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

template <typename Name> struct MapFileOf {
    std::vector<MapPlanetOf<Name>> planets;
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
// line once leading blanks and tabs are skipped).
MapFile ReadMapFile(std::string_view text);
// The same without copying the names.
MapFileView ReadMapFileView(std::string_view text);

} // namespace halvorn
