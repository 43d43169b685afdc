/*
 * Works out which planets one player knows and how old that knowledge is. sightingsFor gathers the
 * viewer's own planets and the nearest planet of each other player, then asks ageOf about every
 * planet in index order. Ownership and scanners are tested before anything random, so only planets
 * they leave open use the shared Rng.
 */
#include "knowledge.h"

#include "rng.h"

#include <algorithm>
#include <set>

namespace halvorn {

namespace {

constexpr int kExploredPercent = 70;
constexpr int kOldestReport = 8;

bool inScanner(const Galaxy& galaxy, const std::vector<int>& own, const Planet& planet) {
    return std::any_of(own.begin(), own.end(), [&](int i) {
        const Planet& scanner = galaxy.planets[i];
        const long long range = scanner.scanRange;
        // Without the range > 0 test, a planet at the same position would count as seen by one
        // that has no scanner.
        return range > 0 && distanceSquared(scanner, planet) <= range * range;
    });
}

// Scouts roam about two and a half planet spacings out from the player's planets.
bool withinReach(const Galaxy& galaxy, const std::vector<int>& own, const Planet& planet) {
    // The product is formed before halving, so a spacing of 31 gives 155 / 2 = 77.
    const long long reach = galaxy.spacing * 5LL / 2;
    return std::any_of(own.begin(), own.end(), [&](int i) {
        return distanceSquared(galaxy.planets[i], planet) <= reach * reach;
    });
}

std::set<int> neighbours(const Galaxy& galaxy, int viewer) {
    std::set<int> found;
    const Planet& home = galaxy.planets[galaxy.homes[viewer]];
    for (int p = 0; p < static_cast<int>(galaxy.homes.size()); ++p) {
        if (auto nearest = nearestOwnedBy(galaxy, p, home); p != viewer && nearest) {
            found.insert(*nearest);
        }
    }
    return found;
}

std::optional<int> ageOf(const Galaxy& galaxy, int viewer, int index, const std::vector<int>& own,
                         const std::set<int>& always, Rng& rng) {
    const Planet& planet = galaxy.planets[index];
    if (planet.owner == viewer || inScanner(galaxy, own, planet)) {
        return 0;
    }
    // A planet out of reach takes no draw here, while a neighbour within reach still does;
    // swapping the tests would change every later draw for the same seed.
    const bool explored = withinReach(galaxy, own, planet) && rng.chance(kExploredPercent);
    if (explored || always.contains(index)) {
        // Starts at 1 because age 0 is kept for planets that are owned or scanned now.
        return rng.between(1, kOldestReport);
    }
    return std::nullopt;
}

} // namespace

std::vector<Sighting> sightingsFor(const Galaxy& galaxy, int viewer, Rng& rng) {
    const std::vector<int> own = planetsOf(galaxy, viewer);
    const std::set<int> always = neighbours(galaxy, viewer);
    std::vector<Sighting> seen;
    for (int i = 0; i < static_cast<int>(galaxy.planets.size()); ++i) {
        if (auto age = ageOf(galaxy, viewer, i, own, always, rng)) {
            seen.push_back({i, *age});
        }
    }
    return seen;
}

} // namespace halvorn
