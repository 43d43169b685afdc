/*
 * Names the map picture after the game year and places it in the loaded game's folder; Str itself
 * supplies the blank before the year.
 */
#include "generation/map_image.h"

#include "files/platform_paths.h"
#include "model/cell.h"

namespace halvorn {

std::string MapImageName(int gameYear) {
    if (gameYear <= 0)
        return "Universe Map.bmp";
    return "Universe Map" + Str(gameYear) + ".bmp";
}

std::string MapImagePathOfGame(const std::optional<LoadedGame>& game) {
    if (!game || Trim(game->GameFolder).empty())
        return "";
    return JoinPath(game->GameFolder, MapImageName(game->GameYear));
}

} // namespace halvorn
