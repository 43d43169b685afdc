/*
 * Builds the fleet dump as text: for each player who owns planets it draws that player's fleets
 * one by one, then appends them as lines behind the shared header. A fleet is named, placed,
 * loaded and aimed in that order, because aiming needs its position and the fleets drawn before
 * it. All draws come from the one Rng passed in, so adding, removing or reordering a draw changes
 * everything generated after it.
 */
#include "fleets.h"

#include "names.h"
#include "rng.h"
#include "turnfiles/dump_line.h"
#include "turnfiles/fleet_dump.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace halvorn {

namespace {

// The game's destination for a fleet without a further waypoint.
constexpr std::string_view kNoWaypoint = "-- ";

constexpr std::array<std::string_view, 8> kDesigns{
    "Long Range Scout", "Teamster",          "Armed Probe", "Cotton Picker",
    "Potato Bug",       "Stalwart Defender", "Santa Maria", "B-52 Bomber"};
// Names players give their fleets, without the race.
constexpr std::array<std::string_view, 5> kGivenNames{"Home Guard", "Miners", "Colony Run",
                                                      "Raiders", "Supply Train"};
// The first entry is the one load() gives most fleets, so it has to stay in front.
constexpr std::array<std::string_view, 4> kPlans{"Default", "Sneak Attack", "Kill Starbase",
                                                 "Maximize Damage"};

// One fleet before its race is prefixed. An empty planet means deep space, and plan only points
// into kPlans, whose text lives as long as the program.
struct FleetLine {
    std::string name; // without the race
    int x = 0;
    int y = 0;
    std::string planet;
    std::string destination;
    std::string_view plan;
    int ships = 1;
    std::array<int, 4> cargo{}; // iron, bora, germ, colonists
    int fuel = 0;
};

// The number differs for every fleet of a player, so names stay unique within the player even when
// the same design or given name is drawn twice.
std::string fleetName(int number, Rng& rng) {
    if (rng.chance(15))
        return std::string(rng.pick(kGivenNames)) + " " + std::to_string(number);
    return std::string(rng.pick(kDesigns)) + " #" + std::to_string(number);
}

// At one of the player's planets, or in deep space within a planet spacing of it.
void place(FleetLine& fleet, const Galaxy& galaxy, const std::vector<int>& owned, bool deepSpace,
           Rng& rng) {
    // Needs at least one owned planet; fleetText skips players who have none.
    const Planet& base = galaxy.planets[static_cast<std::size_t>(rng.pick(owned))];
    fleet.x = base.x;
    fleet.y = base.y;
    // The chance is drawn before deepSpace is looked at, so the flag does not change how many
    // draws are made up to here.
    if (rng.chance(60) && !deepSpace) {
        fleet.planet = base.name;
        return;
    }
    // The minimum of 2 keeps some scatter when the spacing is tiny. With a spacing of 30 and a
    // base at X 1010, X is drawn from 980 to 1040 and anything below 1000 is moved to 1000.
    const int reach = std::max(2, galaxy.spacing);
    fleet.x = std::clamp(base.x + rng.between(-reach, reach), 1000, 1000 + galaxy.width);
    fleet.y = std::clamp(base.y + rng.between(-reach, reach), 1000, 1000 + galaxy.width);
}

void load(FleetLine& fleet, Rng& rng) {
    fleet.plan = rng.chance(80) ? kPlans[0] : rng.pick(kPlans);
    fleet.ships = rng.chance(70) ? 1 : rng.between(2, 12);
    // Fuel grows with the number of ships, so ships has to be drawn first.
    fleet.fuel = rng.between(0, 400) * fleet.ships;
    if (rng.chance(30))
        for (int& amount : fleet.cargo)
            amount = rng.chance(50) ? rng.between(1, 400) * 10 : 0;
}

// Half the fleets have a next waypoint: mostly a planet near them, sometimes a fleet before them.
void aim(FleetLine& fleet, const Galaxy& galaxy, const std::vector<FleetLine>& before, Rng& rng) {
    // Set first, so that the early returns below leave a valid entry.
    fleet.destination = kNoWaypoint;
    if (rng.chance(50))
        return;
    // The fleet itself is not yet in the list, so it cannot become its own destination; a player's
    // first fleet has no other fleet to follow.
    if (!before.empty() && rng.chance(15)) {
        fleet.destination = rng.pick(before).name;
        return;
    }
    // One of the few planets nearest to it, as fleets mostly move between neighbours.
    constexpr std::size_t kNeighbours = 6;
    // Pairs compare by squared distance and then by planet index, so equal distances are ordered
    // the same way on every run. The squares are formed in long long, where they cannot overflow.
    std::vector<std::pair<long long, std::size_t>> byDistance;
    byDistance.reserve(galaxy.planets.size());
    for (std::size_t i = 0; i < galaxy.planets.size(); ++i) {
        const Planet& planet = galaxy.planets[i];
        const long long dx = planet.x - fleet.x;
        const long long dy = planet.y - fleet.y;
        if (planet.name != fleet.planet)
            byDistance.emplace_back(dx * dx + dy * dy, i);
    }
    const std::size_t count = std::min(kNeighbours, byDistance.size());
    // Happens when the only planet is the one being orbited; there is then nothing to draw from.
    if (count == 0)
        return;
    std::partial_sort(byDistance.begin(), byDistance.begin() + static_cast<std::ptrdiff_t>(count),
                      byDistance.end());
    fleet.destination =
        galaxy
            .planets[byDistance[static_cast<std::size_t>(rng.below(static_cast<int>(count)))]
                         .second]
            .name;
}

// The order of the fields has to match FleetDumpHeader, which fleetText writes as the first line.
void appendLine(std::string_view race, const FleetLine& f, std::string& text) {
    DumpLine line(text);
    line.field(std::string(race) + " " + f.name).number(f.x).number(f.y);
    line.field(f.planet).field(f.destination).field(f.plan).number(f.ships);
    for (int amount : f.cargo)
        line.number(amount);
    line.number(f.fuel).end();
}

bool hasPlanetNamed(const Galaxy& galaxy, std::string_view name) {
    return std::any_of(galaxy.planets.begin(), galaxy.planets.end(),
                       [name](const Planet& planet) { return planet.name == name; });
}

} // namespace

// Grows with the square of the planets per player: 945 planets and 16 players give 59 each, 59 x
// 59 / 20 = 174 fleets. Six planets each would give 1, raised to 2, and 71 each would give 252,
// cut to 250.
int defaultFleetsPerPlayer(int planets, int players) {
    const int perPlayer = planets / std::max(1, players);
    return std::clamp(perPlayer * perPlayer / 20, 2, 250);
}

std::string fleetText(const Galaxy& galaxy, int players, int perPlayer, Rng& rng) {
    std::string text;
    DumpLine(text).fields(FleetDumpHeader).end();
    for (int player = 0; player < players; ++player) {
        const std::vector<int> owned = planetsOf(galaxy, player);
        if (owned.empty())
            continue;
        std::vector<FleetLine> fleets;
        // Starts as done for everyone but the first player, and also when the galaxy has no planet
        // of that name, so no fleet heads for a planet that does not exist.
        bool accentAimed = player != 0 || !hasPlanetNamed(galaxy, kAccentName);
        for (int n = 1; n <= perPlayer; ++n) {
            FleetLine fleet;
            fleet.name = fleetName(n, rng);
            // When the last fleet is reached with the accented planet still not aimed at, it is
            // forced into deep space so that the condition below is met.
            place(fleet, galaxy, owned, !accentAimed && n == perPlayer, rng);
            load(fleet, rng);
            aim(fleet, galaxy, fleets, rng);
            // Replaces whatever aim() chose. That call still runs first, so its draws are used up
            // as for any other fleet.
            if (!accentAimed && fleet.planet.empty()) {
                fleet.destination = kAccentName;
                accentAimed = true;
            }
            fleets.push_back(std::move(fleet));
        }
        const std::string_view race = raceOf(player).name;
        for (const FleetLine& fleet : fleets)
            appendLine(race, fleet, text);
    }
    return text;
}

} // namespace halvorn
