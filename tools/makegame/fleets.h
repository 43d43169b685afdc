#pragma once

#include "galaxy.h"

#include <string>

namespace halvorn {

class Rng;

// The default number of fleets per player: more planets per player, many more fleets (two in
// the small sample, a few thousand in all for 945 planets and 16 players), at most 250.
int defaultFleetsPerPlayer(int planets, int players);

// The fleet dump, <base>.fle, in the game's bytes: its header, then `perPlayer` fleets of every
// player, each named with its owner's race. Some orbit their own planets, some are in deep space
// near them; some head for a planet near them or another fleet of the same player. Player 1's
// first fleet in deep space (its last, when no other is) heads for the planet with Windows-1252
// letters in its name.
std::string fleetText(const Galaxy& galaxy, int players, int perPlayer, Rng& rng);

} // namespace halvorn
