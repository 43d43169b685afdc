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

// The race name of player `owner` (0-based), from the turn file's player block or else the
// history file's; "Player N" when neither holds one.
std::string RaceNameOfPlayer(const PlayerTurn& game, int owner);

// The bytes of the planet dump, as the game writes it: the header line and one row per planet
// in planet number order, every planet of the turn file and the history file (the turn file's
// report first), named from the universe dump; tab-separated, CR LF after every line.
Result<std::string> MakePlanetDumpText(const PlayerTurn& game, const MapFile& map,
                                       const std::string& mapName);

// The same as rows of 20 fields.
Result<std::vector<PlanetDumpRow>> MakePlanetDumpRows(const PlayerTurn& game, const MapFile& map,
                                                      const std::string& mapName);

// The rows of a planet dump's text, the header line left out; missing fields are empty.
std::vector<PlanetDumpRow> SplitPlanetDump(std::string_view text);

} // namespace halvorn
