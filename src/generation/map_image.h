#pragma once

#include "model/state.h"

#include <optional>
#include <string>

namespace halvorn {

// The file "Save Map" writes in the game's folder: "Universe Map.bmp" when gameYear <= 0,
// else "Universe Map" & Str(gameYear) & ".bmp" ("Universe Map 2450.bmp").
std::string MapImageName(int gameYear);

// Where "Save Map" writes without asking: MapImageName of the game's year in its folder; ""
// when no game is loaded or its folder is blank, and the user must say where.
std::string MapImagePathOfGame(const std::optional<LoadedGame>& game);

} // namespace halvorn
