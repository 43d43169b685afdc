#pragma once

#include "galaxy.h"

namespace halvorn {

// Fill in what lives on a planet. `spacing` scales scanner ranges to the size of the universe.
void settleHome(Planet& planet, const Race& race, int spacing, bool unlimitedGate, Rng& rng);
void settleColony(Planet& planet, const Race& race, int spacing, Rng& rng);
// A starbase on an uninhabited rock, kept there for the remote miners working it.
void settleOutpost(Planet& planet, int spacing, Rng& rng);
void settleWild(Planet& planet, Rng& rng);

} // namespace halvorn
