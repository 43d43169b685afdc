#pragma once

#include <optional>
#include <string>

namespace halvorn {

// The map file a drop on the main window names: its folder and its file name.
struct DroppedMap {
    std::string folder;
    std::string fileName;
    friend bool operator==(const DroppedMap&, const DroppedMap&) = default;
};

// A dropped ".map" file (any letter case) names itself; a dropped folder names the first map
// file the file dialog lists in it (names ordered without regard to letter case). Anything
// else, a folder without a map file included, names none.
std::optional<DroppedMap> MapFileOfDrop(const std::string& path);

} // namespace halvorn
