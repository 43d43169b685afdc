/*
 * Generates a random universe in a fixed sequence: planets are placed and sorted, homes chosen
 * among them, territory claimed around the homes, and then the planets are settled and named. The
 * steps share one Galaxy and refer to planets by index, so the planet list must keep its order
 * once the homes are chosen. They also share one Rng, so adding, dropping or moving a draw changes
 * what follows for the same seed. Distances are compared as integer squares, which avoids roots
 * and rounding.
 */
#include "galaxy.h"

#include "names.h"
#include "options.h"
#include "rng.h"
#include "settlement.h"

#include <algorithm>
#include <limits>

namespace halvorn {

namespace {

constexpr int kOrigin = 1000; // game coordinates start here
constexpr int kMargin = 5;    // planets keep this far from the universe's edges
constexpr int kPlacementTries = 500;

// Counts upwards to the largest root whose square does not exceed the value, so 10 gives 3 and 0
// gives 0. The time grows with the root, which suits the small values used for spacing.
int integerSqrt(long long value) {
    long long root = 0;
    while ((root + 1) * (root + 1) <= value) {
        ++root;
    }
    return static_cast<int>(root);
}

// A planet exactly `gap` away is accepted, since the comparison is strict. With a gap of 1 it
// still refuses two planets on the same spot.
bool farEnough(const std::vector<Planet>& placed, const Planet& candidate, int gap) {
    const long long gapSquared = static_cast<long long>(gap) * gap;
    return std::none_of(placed.begin(), placed.end(), [&](const Planet& other) {
        return distanceSquared(other, candidate) < gapSquared;
    });
}

Planet randomSpot(int lowX, int highX, int width, Rng& rng) {
    Planet planet;
    planet.x = rng.between(lowX, highX);
    planet.y = rng.between(kOrigin + kMargin, kOrigin + width - kMargin);
    return planet;
}

// Tries to add one planet; false when the universe looks too crowded for `gap`.
bool placeOne(std::vector<Planet>& planets, int highX, int width, int gap, Rng& rng) {
    for (int tries = 0; tries < kPlacementTries; ++tries) {
        Planet candidate = randomSpot(kOrigin + kMargin, highX, width, rng);
        if (farEnough(planets, candidate, gap)) {
            planets.push_back(candidate);
            return true;
        }
    }
    return false;
}

// The first planet sits at the right edge and everything else left of it: readers take the
// map's size from the last planet's X, and planets are numbered by X.
std::vector<Planet> placePlanets(const Options& options, int gap, Rng& rng) {
    // This X is a few units inside the right edge: with a width of 500, a draw of 4 gives 1496.
    // The other planets go up to edgeX - 1, so this one is still last after sorting.
    const int edgeX = kOrigin + options.width - rng.between(2, 6);
    std::vector<Planet> planets{randomSpot(edgeX, edgeX, options.width, rng)};
    while (static_cast<int>(planets.size()) < options.planets) {
        if (!placeOne(planets, edgeX - 1, options.width, gap, rng)) {
            // The smaller gap stays in force for the remaining planets; it stops at 1 so that
            // positions remain distinct.
            gap = std::max(1, gap - 1);
        }
    }
    std::sort(planets.begin(), planets.end(),
              [](const Planet& a, const Planet& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return planets;
}

int borderDistance(const Planet& planet, int width) {
    const int x = planet.x - kOrigin;
    const int y = planet.y - kOrigin;
    return std::min({x, y, width - x, width - y});
}

int firstHome(const Galaxy& galaxy, Rng& rng) {
    std::vector<int> inland;
    for (int i = 0; i < static_cast<int>(galaxy.planets.size()); ++i) {
        // An eighth of the width keeps the first home off the border: with a width of 800 it must
        // lie at least 100 from the nearest edge. When no planet qualifies, the draw is made from
        // the whole list.
        if (borderDistance(galaxy.planets[i], galaxy.width) >= galaxy.width / 8) {
            inland.push_back(i);
        }
    }
    if (inland.empty()) {
        return rng.below(static_cast<int>(galaxy.planets.size()));
    }
    return rng.pick(inland);
}

// Far from the other homes and not hard against the edge of the universe.
long long homeScore(const Galaxy& galaxy, const Planet& planet) {
    // Doubling makes the border count like another home mirrored beyond it: a planet 50 from the
    // edge scores at most 100 squared, as if a home stood 100 away.
    const long long border = 2LL * borderDistance(planet, galaxy.width);
    long long score = border * border;
    for (int home : galaxy.homes) {
        // The closest home decides, and a planet that is already a home scores 0.
        score = std::min(score, distanceSquared(planet, galaxy.planets[home]));
    }
    return score;
}

int nextHome(const Galaxy& galaxy) {
    int best = 0;
    // Starting below 0 lets the first planet be taken whatever its score; the strict comparison
    // then keeps the lowest index on a tie.
    long long bestScore = -1;
    for (int i = 0; i < static_cast<int>(galaxy.planets.size()); ++i) {
        const long long score = homeScore(galaxy, galaxy.planets[i]);
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

void chooseHomes(Galaxy& galaxy, int players, Rng& rng) {
    galaxy.homes.push_back(firstHome(galaxy, rng));
    while (static_cast<int>(galaxy.homes.size()) < players) {
        galaxy.homes.push_back(nextHome(galaxy));
    }
}

// Returns a player index, not a planet index. Equal distances go to the lower player.
int nearestHome(const Galaxy& galaxy, const Planet& planet) {
    int best = 0;
    for (int p = 1; p < static_cast<int>(galaxy.homes.size()); ++p) {
        const Planet& home = galaxy.planets[galaxy.homes[p]];
        if (distanceSquared(planet, home) <
            distanceSquared(planet, galaxy.planets[galaxy.homes[best]])) {
            best = p;
        }
    }
    return best;
}

void sortByDistance(const Galaxy& galaxy, const Planet& from, std::vector<int>& indices) {
    std::sort(indices.begin(), indices.end(), [&](int a, int b) {
        const long long da = distanceSquared(galaxy.planets[a], from);
        const long long db = distanceSquared(galaxy.planets[b], from);
        // The index breaks ties, so the order is fully determined and does not depend on how
        // std::sort treats equal elements.
        return da != db ? da < db : a < b;
    });
}

// Each player holds the part of its home's neighbourhood nearest to the home.
void claimCell(Galaxy& galaxy, int player, std::vector<int> cell, Rng& rng) {
    sortByDistance(galaxy, galaxy.planets[galaxy.homes[player]], cell);
    const int size = static_cast<int>(cell.size());
    // A cell of 10 with a draw of 50 gives 5 planets. A cell of 3 gives 1, which is raised to 2,
    // while a cell of 1 is held at 1. The home is at distance 0 and so heads its own cell.
    const int share = size * rng.between(45, 65) / 100;
    const int owned = std::clamp(share, std::min(2, size), size);
    for (int k = 0; k < owned; ++k) {
        galaxy.planets[cell[k]].owner = player;
    }
}

void claimTerritory(Galaxy& galaxy, Rng& rng) {
    std::vector<std::vector<int>> cells(galaxy.homes.size());
    for (int i = 0; i < static_cast<int>(galaxy.planets.size()); ++i) {
        cells[nearestHome(galaxy, galaxy.planets[i])].push_back(i);
    }
    for (int p = 0; p < static_cast<int>(cells.size()); ++p) {
        claimCell(galaxy, p, cells[p], rng);
    }
}

bool isOutpost(std::size_t rank, std::size_t count, const Options& options) {
    // With three or more planets, the last in the list, farthest from home, becomes the outpost
    // unless the options want them all populated.
    return !options.allPopulated && count >= 3 && rank + 1 == count;
}

void settlePlayer(Galaxy& galaxy, int player, const Options& options, Rng& rng) {
    // planetsOf sorts by distance from the home, so rank 0 is the home itself.
    const std::vector<int> owned = planetsOf(galaxy, player);
    const Race& race = raceOf(player);
    for (std::size_t rank = 0; rank < owned.size(); ++rank) {
        Planet& planet = galaxy.planets[owned[rank]];
        if (rank == 0) {
            settleHome(planet, race, galaxy.spacing, player == 0, rng);
        } else if (isOutpost(rank, owned.size(), options)) {
            settleOutpost(planet, galaxy.spacing, rng);
        } else {
            settleColony(planet, race, galaxy.spacing, rng);
        }
    }
}

void settleAll(Galaxy& galaxy, const Options& options, Rng& rng) {
    for (int p = 0; p < options.players; ++p) {
        settlePlayer(galaxy, p, options, rng);
    }
    for (Planet& planet : galaxy.planets) {
        if (planet.owner < 0) {
            settleWild(planet, rng);
        }
    }
}

} // namespace

long long distanceSquared(const Planet& a, const Planet& b) {
    const long long dx = a.x - b.x;
    const long long dy = a.y - b.y;
    return dx * dx + dy * dy;
}

std::optional<int> nearestOwnedBy(const Galaxy& galaxy, int owner, const Planet& from) {
    std::optional<int> best;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (int i = 0; i < static_cast<int>(galaxy.planets.size()); ++i) {
        const long long d = distanceSquared(galaxy.planets[i], from);
        // `from` is not excluded: if it belongs to `owner`, it is found at distance 0. Without a
        // planet of that owner the result stays empty.
        if (galaxy.planets[i].owner == owner && d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<int> planetsOf(const Galaxy& galaxy, int owner) {
    std::vector<int> owned;
    for (int i = 0; i < static_cast<int>(galaxy.planets.size()); ++i) {
        if (galaxy.planets[i].owner == owner) {
            owned.push_back(i);
        }
    }
    // `owner` must be a real player index, because it selects the home here; the -1 of unowned
    // planets would not do.
    sortByDistance(galaxy, galaxy.planets[galaxy.homes[owner]], owned);
    return owned;
}

Galaxy makeGalaxy(const Options& options, Rng& rng) {
    Galaxy galaxy;
    galaxy.width = options.width;
    const long long area = static_cast<long long>(options.width) * options.width;
    // A width of 600 with 36 planets gives 360000 / 36 = 10000 and a spacing of 100. Half of that,
    // 50, is limited to a starting gap of 15.
    galaxy.spacing = integerSqrt(area / options.planets);
    galaxy.planets = placePlanets(options, std::clamp(galaxy.spacing / 2, 2, 15), rng);
    chooseHomes(galaxy, options.players, rng);
    claimTerritory(galaxy, rng);
    settleAll(galaxy, options, rng);
    nameGalaxy(galaxy, rng);
    return galaxy;
}

} // namespace halvorn
