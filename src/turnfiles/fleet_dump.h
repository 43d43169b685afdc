#pragma once

#include "dumps/map_file.h"
#include "model/outcome.h"
#include "turnfiles/player_turn.h"

#include <array>
#include <string>

namespace halvorn {

// The game's fleet dump (".fle"): its 12 columns, one row per fleet of the player's own.
constexpr int FleetDumpColumns = 12;
extern const std::array<std::string, FleetDumpColumns> FleetDumpHeader;

// The bytes of the fleet dump, as the game writes it for the turn with its orders: the header
// line and one row per own fleet in fleet number order, tab-separated, CR LF after every line.
// Planet names come from the universe dump, which must be the turn's universe.
Result<std::string> MakeFleetDumpText(const PlayerTurn& game, const MapFile& map,
                                      const std::string& mapName);

// The fleet's name as the game shows it without the race: the name the player gave it, or its
// first ship's design and its number ("Long Range Scout #2").
std::string FleetName(const PlayerTurn& game, const GameFleet& fleet);

} // namespace halvorn
