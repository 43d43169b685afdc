#pragma once

#include "dumps/map_file.h"
#include "model/fleets.h"
#include "model/outcome.h"
#include "model/tables.h"
#include "turnfiles/player_turn.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace halvorn {

// The fleet table of a game loaded from turn files, put together one player's turn at a time.
struct TurnFleetTable {
    FleetTable fleets;
    // The row of each fleet by owner (player index) and fleet id, which tell one fleet in two
    // files apart.
    std::map<std::pair<int, int>, std::size_t> rowOf;
};

// Adds the fleets of one player's turn, with its orders applied: first the player's own fleets
// in fleet number order, in full and with the warp of their next leg; then the other players'
// fleets that its scanners saw, by owner and number, marked seen, with what was seen of them.
// A fleet the table holds already is replaced only by its owner's full record of it, so
// another player's own turn file tells more than a sighting. Names are the fleet dump's, the
// owner's race name in front; planet names come from the universe dump, which must be the
// turn's universe. The race index is left for IndexTurnFleetOwners.
Status AddTurnFleets(const PlayerTurn& game, const MapFile& map, const std::string& mapName,
                     TurnFleetTable& table);

// Gives each fleet the place of its owner in the race table (1..raceCount), 0 when its owner
// owns no planet listed.
void IndexTurnFleetOwners(FleetTable& fleets, const RaceTable& races, int32_t raceCount);

} // namespace halvorn
