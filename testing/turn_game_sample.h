#pragma once

#include "turnfiles/game_data.h"

#include <string>

namespace halvorn::test {

// A small two-player game of the reader's own making, for player 1 (index 0) in 2450: six
// planets, two of them the player's own, one of the other player's, one seen this turn and
// two remembered; fleets with waypoints, designs of both players, orders of the turn.
struct TurnGameSample {
    GameUniverse universe;
    GameTurn turn;
    GameTurn history;
    GameOrders orders;
};

constexpr uint32_t SampleGameId = 123456789;
constexpr int SampleTurn = 50;

TurnGameSample MakeTurnGameSample();

// The same turn from the other player's side (player 2, index 1), without orders: its race's
// full data, its fleet in full and the sample player's fleets seen.
TurnGameSample MakeRivalTurnSample();

// Replaces the universe's planets with `planets` planets spread over the sample's square, for
// games grown to a real game's size.
void SpreadSamplePlanets(GameUniverse& universe, int planets);

// The universe dump of the sample: its planets' numbers, X, Y and names.
std::string SampleMapText(const GameUniverse& universe);

} // namespace halvorn::test
