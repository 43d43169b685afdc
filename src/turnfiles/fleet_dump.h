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

// The name of the owner's ship design of that number (0-based), "Design N" when the turn file
// holds no such design.
std::string ShipDesignName(const PlayerTurn& game, int owner, int number);

// The fleet's name as the game shows it without the race: the name the player gave it, or its
// first ship's design and its number ("Long Range Scout #2").
std::string FleetName(const PlayerTurn& game, const GameFleet& fleet);

// The dump's Destination of the fleet: the planet or fleet (without the race) of its next
// waypoint, or "Space (x, y)"; "" when it has no further waypoint (the dump writes "-- ").
std::string FleetDestination(const PlayerTurn& game, const MapFile& map, const GameFleet& fleet);

// The battle plan's name as the dump writes it.
std::string BattlePlanName(const PlayerTurn& game, int number);

} // namespace halvorn
