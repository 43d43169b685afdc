#pragma once

#include "dumps/map_file.h"
#include "model/outcome.h"
#include "turnfiles/player_turn.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// The game's old-style planet dump (".pla"): its 20 columns, one row per planet the player
// has a report of, as the game writes it for the turn.
constexpr int PlanetDumpColumns = 20;
using PlanetDumpRow = std::array<std::string, PlanetDumpColumns>;

extern const PlanetDumpRow PlanetDumpHeader;

// Refused unless the universe dump names exactly the universe file's planets at the same X and
// Y: "Game.map is not the universe of Game.m1".
Status CheckMapMatchesUniverse(const MapFile& map, const std::string& mapName,
                               const PlayerTurn& game);

// The rows of the planet dump, in planet number order: every planet of the turn file and the
// history file (the turn file's report first), named from the universe dump.
Result<std::vector<PlanetDumpRow>> MakePlanetDumpRows(const PlayerTurn& game, const MapFile& map,
                                                      const std::string& mapName);

// The dump's bytes: the header line and the rows, tab-separated, CR LF after every line.
std::string PlanetDumpText(const std::vector<PlanetDumpRow>& rows);

} // namespace halvorn
