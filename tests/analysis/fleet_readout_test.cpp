/*
 * Checks the text shown for a fleet and the travel time that goes into it. TurnsToDestination is
 * tested by itself first; FleetReadout then puts its answer in the destination line, and
 * FleetsReadout joins several such texts. The expected strings are compared whole, so the order of
 * lines, the wording and the final line break are all fixed here.
 */
#include "analysis/fleet_readout.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace halvorn {
namespace {

// Leaves planet, ships, cargo and fuel at their defaults; a test sets those it needs.
FleetRow heading(int32_t x, int32_t y, std::optional<int32_t> destX, std::optional<int32_t> destY,
                 std::optional<int32_t> warp) {
    FleetRow fleet;
    fleet.name = "Humanoids Scout #1";
    fleet.x = x;
    fleet.y = y;
    fleet.destination = "Hyenus";
    fleet.destX = destX;
    fleet.destY = destY;
    fleet.warp = warp;
    return fleet;
}

// The distance is divided by warp squared and rounded up: 50 l.y. at warp 7 is 50 / 49, so two
// turns, while warp 8 covers 64 and needs one. No distance gives 0 turns, which differs from no
// answer when the warp or the destination's place is of no use.
TEST(TurnsToDestination, WarpSquaredLightYearsATurnAPartTurnCountingWhole) {
    struct Case {
        const char* what;
        FleetRow fleet;
        std::optional<int> turns;
    };
    const Case cases[] = {
        {"81 l.y. at warp 9: exactly one turn", heading(100, 100, 181, 100, 9), 1},
        {"82 l.y. at warp 9: a second turn begun", heading(100, 100, 182, 100, 9), 2},
        {"a 3-4-5 leg of 50 l.y. at warp 5: two turns", heading(0, 0, 30, 40, 5), 2},
        {"the same leg at warp 7 (49 a turn): two turns", heading(0, 0, 30, 40, 7), 2},
        {"the same leg at warp 8 (64 a turn): one", heading(0, 0, 30, 40, 8), 1},
        {"1000 l.y. at warp 1", heading(1000, 2000, 1000, 1000, 1), 1000},
        {"already there", heading(5, 5, 5, 5, 6), 0},
        {"warp unknown", heading(0, 0, 30, 40, std::nullopt), std::nullopt},
        {"warp 0 does not move", heading(0, 0, 30, 40, 0), std::nullopt},
        {"warp 11 is no speed", heading(0, 0, 30, 40, 11), std::nullopt},
        {"destination's place unknown", heading(0, 0, std::nullopt, std::nullopt, 6), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TurnsToDestination(c.fleet), c.turns) << c.what;
}

TEST(FleetReadout, SaysWhereItIsWhatItCarriesAndWhereItGoes) {
    FleetRow miner;
    // The byte E9 is not ASCII and must come out unchanged.
    miner.name = "Insectoids Miners \xE9";
    miner.x = 1305;
    miner.y = 1239;
    miner.ships = 10;
    miner.bora = 2780;
    miner.colonists = 1;
    miner.fuel = 2780;
    // One colonist takes the singular, and minerals that were never set are written as 0.
    EXPECT_EQ(FleetReadout(miner), "Insectoids Miners \xE9\n"
                                   "In deep space at 1305, 1239\n"
                                   "Ships: 10\n"
                                   "Cargo: 0 Ironium, 2780 Boranium, 0 Germanium, 1 colonist\n"
                                   "Fuel: 2780 mg\n"
                                   "Destination: none\n");

    FleetRow scout = heading(0, 0, 30, 40, 5);
    scout.planet = "Galison";
    scout.ships = 3;
    scout.designs = {{"Scout", 2}, {"Freighter", 1}};
    scout.fuel = 90;
    EXPECT_EQ(FleetReadout(scout), "Humanoids Scout #1\n"
                                   "Orbiting Galison\n"
                                   "Ships: 3 (Scout 2, Freighter 1)\n"
                                   "Cargo: 0 Ironium, 0 Boranium, 0 Germanium, 0 colonists\n"
                                   "Fuel: 90 mg\n"
                                   "Destination: Hyenus, 2 turns at warp 5\n");

    // A fleet known by scanning gets the "Seen by our scanners" line in place of cargo and fuel.
    // Without the destination's coordinates no turns can be worked out, so the warp stands alone.
    FleetRow seen = heading(0, 0, std::nullopt, std::nullopt, 9);
    seen.seen = true;
    seen.ships = 1;
    EXPECT_EQ(FleetReadout(seen), "Humanoids Scout #1\n"
                                  "In deep space at 0, 0\n"
                                  "Ships: 1\n"
                                  "Seen by our scanners\n"
                                  "Destination: Hyenus at warp 9\n");
}

TEST(FleetsReadout, OneAfterAnotherWithABlankLineBetween) {
    FleetTable fleets{heading(0, 0, 0, 0, 5), heading(1, 1, std::nullopt, std::nullopt, {})};
    fleets[1].name = "Rabbitoids Bomber";
    // The texts follow the order of the index list, not of the table, and index 7, past the two
    // fleets, is skipped. Each text ends in a line break, so one more makes the blank line.
    EXPECT_EQ(FleetsReadout(fleets, {1, 7, 0}),
              FleetReadout(fleets[1]) + "\n" + FleetReadout(fleets[0]));
    EXPECT_EQ(FleetsReadout(fleets, {}), "");
}

} // namespace
} // namespace halvorn
