#pragma once

#include "turnfiles/game_data.h"

#include <string_view>

namespace halvorn {

// Parsers of single revealed blocks. Each returns false when the block's fields do not take
// exactly its bytes, which the file readers refuse.

bool ParseUniverseBlock(const GameFileBlock& block, GameUniverse& universe);
bool ParsePlayerBlock(std::string_view data, GamePlayer& player);
// Full (own) and partial planet blocks; `full` comes from the block's type.
bool ParsePlanetBlock(std::string_view data, bool full, GamePlanet& planet);
bool ParseQueueBlock(std::string_view data, std::vector<QueueItem>& queue);
bool ParseDesignBlock(std::string_view data, GameDesign& design);
bool ParseFleetBlock(std::string_view data, bool full, GameFleet& fleet);
// A waypoint block without (8 bytes) or with a task (18 bytes).
bool ParseWaypointBlock(std::string_view data, Waypoint& waypoint);
bool ParseFleetNameBlock(std::string_view data, std::string& name);
bool ParseBattlePlanBlock(std::string_view data, BattlePlan& plan);
bool ParseScoreBlock(std::string_view data, GameScore& score);
// An order to add, change or delete a fleet's waypoint, by the block's type.
bool ParseWaypointOrderBlock(int type, std::string_view data, WaypointOrder& order);

} // namespace halvorn
