/*
 * Tests the fleet dump from combined turn files to finished text. Each test starts from the shared
 * sample, changes it where needed, merges universe, turn, history and orders into a PlayerTurn,
 * and dumps that against a universe map. The tests check the complete text, how a destination is
 * worded, the order of rows, and the refusal of a map that belongs to another universe.
 */
#include "testing/turn_game_sample.h"
#include "tests/common/outcome.h"
#include "turnfiles/fleet_dump.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

PlayerTurn sampleGame(const test::TurnGameSample& sample) {
    // The default file names supply the Game.m1 that the refusal message in the last test
    // mentions.
    Result<PlayerTurn> game = CombineTurnFiles(TurnFileNames{}, sample.universe, sample.turn,
                                               sample.history, sample.orders);
    EXPECT_TRUE(game) << game.reason();
    return *std::move(game);
}

std::string fleetDump(const PlayerTurn& game) {
    // The map text is made from the game's own universe, so the check that the two belong together
    // passes here.
    Result<std::string> text =
        MakeFleetDumpText(game, ReadMapFile(test::SampleMapText(game.universe)), "Game.map");
    EXPECT_TRUE(text) << text.reason();
    return text.valueOr("");
}

TEST(FleetDump, MakesARowForEachOwnFleetWithTheTurnsOrders) {
    // Cells are separated by tabs and rows end in a carriage return and line feed. A fleet in deep
    // space keeps an empty Planet cell, which shows as two tabs in a row.
    const std::string expected =
        "Fleet Name\tX\tY\tPlanet\tDestination\tBattle Plan\tShip "
        "Cnt\tIron\tBora\tGerm\tCol\tFuel\r\n"
        // Unnamed: its first ship's design and its number; the order sent it to 007.
        "Tester Cotton Picker #1\t1010\t1200\tAlpha\t007\tDefault\t1\t0\t0\t0\t0\t245\r\n"
        // Named, in deep space; the order changed its destination from Dive to Zed.
        "Tester Dive Miners\t1150\t1300\t\tZed\tDefault\t300\t10\t0\t200\t70000\t1400\r\n";
    EXPECT_EQ(fleetDump(sampleGame(test::MakeTurnGameSample())), expected);
}

TEST(FleetDump, DestinationIsTheSecondWaypointsPlanetFleetOrPlace) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*change)(test::TurnGameSample&);
        std::string destination;
    };
    // The first waypoint order belongs to the Cotton Picker fleet, so changing its target changes
    // that row's destination. Without orders this fleet has no second waypoint and the cell reads
    // "-- ".
    const Case cases[] = {
        {"no further waypoint", [](test::TurnGameSample& s) { s.orders.waypointOrders.clear(); },
         "-- "},
        {"another fleet, by its name without the race",
         [](test::TurnGameSample& s) {
             s.orders.waypointOrders[0].waypoint.targetKind = Waypoint::FleetTarget;
             s.orders.waypointOrders[0].waypoint.target = 1;
         },
         "Dive Miners"},
        {"deep space",
         [](test::TurnGameSample& s) {
             s.orders.waypointOrders[0].waypoint.targetKind = Waypoint::SpaceTarget;
             s.orders.waypointOrders[0].waypoint.x = 1077;
             s.orders.waypointOrders[0].waypoint.y = 1234;
         },
         "Space (1077, 1234)"},
    };
    for (const Case& c : cases) {
        test::TurnGameSample sample = test::MakeTurnGameSample();
        c.change(sample);
        const std::string dump = fleetDump(sampleGame(sample));
        const std::size_t row = dump.find("Cotton Picker #1");
        ASSERT_NE(row, std::string::npos) << c.what;
        // The search starts at the fleet's name, and Alpha in the Planet cell ties the match to
        // this row, since the other own fleet is in deep space.
        EXPECT_NE(dump.find("\tAlpha\t" + c.destination + "\tDefault\t", row), std::string::npos)
            << c.what << ":\n"
            << dump;
    }
}

TEST(FleetDump, RowsGoByFleetNumberAndOtherPlayersFleetsAreLeftOut) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    // Storing the fleets in reverse shows that the rows are sorted by number and do not just
    // follow the turn file.
    std::swap(sample.turn.fleets[0], sample.turn.fleets[1]);
    sample.orders.waypointOrders.clear();
    const std::string dump = fleetDump(sampleGame(sample));
    EXPECT_LT(dump.find("Cotton Picker #1"), dump.find("Dive Miners"));
    EXPECT_EQ(dump.find("Rival"), std::string::npos);
}

TEST(FleetDump, RefusesAUniverseDumpOfAnotherUniverse) {
    PlayerTurn game = sampleGame(test::MakeTurnGameSample());
    std::string map = test::SampleMapText(game.universe);
    // Moves one planet by a single unit in y, leaving the rest of the map intact. If the sample no
    // longer held these coordinates, replace would throw instead of letting the test run on an
    // unchanged map.
    map.replace(map.find("1250\t1100"), 9, "1250\t1101");
    EXPECT_EQ(test::FailureOf(MakeFleetDumpText(game, ReadMapFile(map), "Game.map").status()),
              "Game.map is not the universe of Game.m1");
}

} // namespace
} // namespace halvorn
