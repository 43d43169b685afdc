#pragma once

#include "galaxy.h"

#include <vector>

namespace halvorn {

struct Sighting {
    int planet = 0; // index into Galaxy::planets
    int age = 0;    // years since the player last saw it
};

// The planets `viewer` knows, in planet order: its own, those under its scanners (age 0), part
// of those within exploring reach of its planets (older), and always the nearest planet of
// every other player, so each report mentions all its neighbours.
std::vector<Sighting> sightingsFor(const Galaxy& galaxy, int viewer, Rng& rng);

} // namespace halvorn
