/*
 * Checks how the fleets of one or more combined turns are gathered into one table. Samples are
 * altered first, then merged by combine, then read by fleetsOf against a shared map, so a change
 * to a sample has to come before the merge. The player's own fleets are measured against the fleet
 * dump text of the same turn, the sightings against literal values. The last test does the same
 * with real files in a folder fixed at build time.
 */
#include "common/fleet_tables.h"
#include "dumps/fleet_file.h"
#include "files/file_names.h"
#include "testing/turn_game_sample.h"
#include "tests/common/outcome.h"
#include "turnfiles/fleet_dump.h"
#include "turnfiles/fleet_table.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// Merges the sample's parts under the default file names; with withOrders false the orders are
// left out. The check is an EXPECT because gtest's ASSERT needs a function returning void. The
// result is opened either way, so the sample passed in has to be one that combines.
PlayerTurn combine(const test::TurnGameSample& sample, bool withOrders = true) {
    Result<PlayerTurn> game =
        CombineTurnFiles(TurnFileNames{}, sample.universe, sample.turn, sample.history,
                         withOrders ? std::optional(sample.orders) : std::nullopt);
    EXPECT_TRUE(game) << game.reason();
    return *std::move(game);
}

// Built on first use and then shared. It holds the planet positions of the unaltered sample
// universe, so it fits games whose universe was left alone; a test that moves a planet has to read
// a map of its own.
const MapFile& sampleMap() {
    static const MapFile map =
        ReadMapFile(test::SampleMapText(test::MakeTurnGameSample().universe));
    return map;
}

// Adds the turns to one table in the given order, so a later turn meets the rows of the earlier
// ones. The rows alone are returned; the table's index by owner and fleet id is dropped.
FleetTable fleetsOf(const std::vector<PlayerTurn>& turns) {
    TurnFleetTable table;
    for (const PlayerTurn& game : turns)
        EXPECT_EQ(test::FailureOf(AddTurnFleets(game, sampleMap(), "Game.map", table)),
                  std::nullopt);
    return table.fleets;
}

// Race numbers start at 1 while the list starts at 0: the names Rival, Tester become races 1 and
// 2.
RaceTable races(const std::vector<std::string>& names) {
    RaceTable table;
    for (std::size_t r = 0; r < names.size(); ++r)
        table(field::RaceName, static_cast<int>(r) + 1) = Cell::text(names[r]);
    return table;
}

TEST(TurnFleetTable, TheOwnFleetsAreTheFleetDumpsRowsOfTheTurn) {
    const PlayerTurn game = combine(test::MakeTurnGameSample());
    // Rival is put first although Tester owns the turn file as its player 0. The index 2 expected
    // for Tester's fleets can therefore come from this table alone, not from the player number in
    // the file.
    const RaceTable raceTable = races({"Rival", "Tester"});
    Result<std::string> dump = MakeFleetDumpText(game, sampleMap(), "Game.map");
    ASSERT_TRUE(dump) << dump.reason();
    FleetFile fromDump = ReadFleetFile(*dump);
    // A row left out while reading would make the comparison below run against an incomplete list.
    ASSERT_TRUE(fromDump.leftOut.empty());
    const std::string mapText = test::SampleMapText(game.universe);
    EXPECT_TRUE(PlaceFleetsOnMap(fromDump.fleets, ReadMapFileView(mapText)).empty());
    // The dump's rows get their owners here, and the turn's rows get theirs from the same race
    // table below; both must be done before the columns are compared.
    AssignFleetOwners(fromDump.fleets, raceTable, 2, "Tester");
    FleetTable fromTurn = fleetsOf({game});
    IndexTurnFleetOwners(fromTurn, raceTable, 2);
    // The sighting is taken out first, because the dump lists the player's own fleets. What
    // remains is compared in the columns that a dump has.
    EXPECT_EQ(test::FleetDumpColumnsOf(test::UnseenFleets(fromTurn)),
              test::FleetDumpColumnsOf(fromDump.fleets));
    ASSERT_EQ(fromTurn.size(), 3u);
    EXPECT_EQ(fromTurn[0].raceIndex, 2);
    EXPECT_EQ(fromTurn[2].raceIndex, 1);
}

// What a turn file tells beyond the fleet dump: the warp of the next leg, ships per design and
// the other players' fleets that were seen.
TEST(TurnFleetTable, WarpDesignsAndTheFleetsSeen) {
    const FleetTable fleets = fleetsOf({combine(test::MakeTurnGameSample())});
    ASSERT_EQ(fleets.size(), 3u);
    struct Expected {
        std::string name;
        std::optional<int32_t> warp;
        std::vector<std::pair<std::string, int32_t>> designs;
        bool seen;
    };
    const Expected expected[] = {
        // The orders sent it on at warp 9, and changed the miners' leg to warp 6.
        {"Tester Cotton Picker #1", 9, {{"Cotton Picker", 1}}, false},
        {"Tester Dive Miners", 6, {{"Long Range Scout", 300}}, false},
        {"Rival Smaugarian Peeping Tom #5", 6, {{"Smaugarian Peeping Tom", 2}}, true},
    };
    // The size check above stops the test unless there are three rows, which keeps k within the
    // three expected entries.
    for (std::size_t k = 0; k < fleets.size(); ++k) {
        SCOPED_TRACE(expected[k].name);
        EXPECT_EQ(fleets[k].name, expected[k].name);
        EXPECT_EQ(fleets[k].warp, expected[k].warp);
        std::vector<std::pair<std::string, int32_t>> designs;
        // Copied into pairs so that the whole list is compared at once, with its order and length.
        for (const DesignCount& count : fleets[k].designs)
            designs.emplace_back(count.design, count.ships);
        EXPECT_EQ(designs, expected[k].designs);
        EXPECT_EQ(fleets[k].seen, expected[k].seen);
    }
    const FleetRow& rival = fleets[2];
    EXPECT_EQ(rival.owner, "Rival");
    EXPECT_EQ(std::pair(rival.x, rival.y), std::pair(1250, 1100));
    EXPECT_EQ(rival.planet, "Basket Case");
    EXPECT_EQ(rival.ships, 2);
    EXPECT_EQ(rival.mass, 150);
    EXPECT_EQ(rival.headingX, -3);
    EXPECT_EQ(rival.headingY, 4);
    // A sighting does not tell these. They have to be marked Unknown, which keeps a missing figure
    // apart from a known zero.
    for (int column : {fleetcol::Destination, fleetcol::DestX, fleetcol::BattlePlan, fleetcol::Iron,
                       fleetcol::Colonists, fleetcol::Fuel})
        EXPECT_EQ(FleetColumn(rival, column).kind, FleetCell::Kind::Unknown)
            << fleetcol::name(column);
    // An own fleet is the other way round: its mass and heading stay empty, while the sighting
    // above has both.
    EXPECT_FALSE(fleets[0].mass);
    EXPECT_FALSE(fleets[0].headingX);
}

TEST(TurnFleetTable, WhatASightingTells) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and convert to it.
        void (*change)(GameFleet&);
        std::optional<int32_t> warp, headingX, fuel;
    };
    const Case cases[] = {
        {"moving", [](GameFleet&) {}, 6, -3, std::nullopt},
        {"standing still, as the game writes it",
         [](GameFleet& f) {
             f.warp = 0;
             // Steps of -127 must not come through as a heading: the row is expected to have a
             // known warp of 0 and no headingX at all.
             f.dx = f.dy = -127;
         },
         0, std::nullopt, std::nullopt},
        {"seen with its cargo",
         [](GameFleet& f) {
             f.detail = 4;
             f.hasCargo = true;
             // The fifth number, 55, is the one that must turn up in the fuel column.
             f.cargo = {1, 2, 3, 40, 55};
         },
         6, -3, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TurnGameSample sample = test::MakeTurnGameSample();
        // Index 2 is the rival's fleet. The sample is made anew for each case, so no change
        // carries over to the next.
        c.change(sample.turn.fleets[2]);
        const FleetRow rival = fleetsOf({combine(sample)}).at(2);
        EXPECT_TRUE(rival.seen);
        EXPECT_EQ(rival.warp, c.warp);
        EXPECT_EQ(rival.headingX, c.headingX);
        const FleetCell fuel = FleetColumn(rival, fleetcol::Fuel);
        // A cell of another kind than Number is turned into nullopt, so one comparison covers both
        // known and unknown fuel.
        EXPECT_EQ(fuel.kind == FleetCell::Kind::Number ? std::optional(int32_t(fuel.number))
                                                       : std::nullopt,
                  c.fuel);
    }
}

PlayerTurn rivalsTurn() {
    return combine(test::MakeRivalTurnSample(), false);
}

TEST(TurnFleetTable, AFleetInTwoTurnFilesIsOneRowAndItsOwnersFileTellsIt) {
    const FleetTable own = fleetsOf({combine(test::MakeTurnGameSample())});
    // In one order the table meets a sighting before the owner's report, in the other after it.
    // Both must end in the same rows.
    for (bool rivalsFirst : {false, true}) {
        SCOPED_TRACE(rivalsFirst);
        const FleetTable both = rivalsFirst
                                    ? fleetsOf({rivalsTurn(), combine(test::MakeTurnGameSample())})
                                    : fleetsOf({combine(test::MakeTurnGameSample()), rivalsTurn()});
        ASSERT_EQ(both.size(), 3u);
        for (const FleetRow& fleet : both) {
            // With both owners' files read, no row may remain a sighting. The battle plan proves
            // it too, as a sighting leaves that column unknown.
            EXPECT_FALSE(fleet.seen) << fleet.name;
            EXPECT_EQ(fleet.battlePlan, "Default") << fleet.name;
        }
        // The tester's own file tells its fleets, whichever file came first.
        for (const FleetRow& fleet : own) {
            // The single-turn table also has the rival's fleet as a sighting; the rival's own file
            // replaces that row, so it is no measure here.
            if (fleet.seen)
                continue;
            // Exactly one match is wanted: none would mean that the sighting's data won, two that
            // the fleet was listed twice.
            EXPECT_EQ(std::count_if(both.begin(), both.end(),
                                    [&](const FleetRow& f) {
                                        return f.name == fleet.name && f.warp == fleet.warp;
                                    }),
                      1)
                << fleet.name;
        }
    }
}

TEST(TurnFleetTable, AUniverseDumpOfAnotherUniverseIsRefused) {
    const PlayerTurn game = combine(test::MakeTurnGameSample());
    GameUniverse moved = game.universe;
    // One planet moved by one unit is enough for a refusal. The map is made of this copy, while
    // the game keeps its own universe.
    moved.planets[1].y += 1;
    TurnFleetTable table;
    EXPECT_EQ(test::FailureOf(
                  AddTurnFleets(game, ReadMapFile(test::SampleMapText(moved)), "Game.map", table)),
              "Game.map is not the universe of Game.m1");
    // A refused turn must not leave rows behind.
    EXPECT_TRUE(table.fleets.empty());
}

// The game's own files where they lie beside the repository (never copied into it). Most of
// the games come without a universe dump: theirs is made of the universe file's positions.
TEST(RealTurnFleetTable, EveryTurnFilesFleetsAreReadWithTheSightingsMarked) {
    const fs::path real = HALVORN_REAL_TURN_FILES_DIR;
    if (!fs::is_directory(real))
        GTEST_SKIP() << "the game's own files are not at " << real.string();
    int sightings = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(real)) {
        if (!folder.is_directory())
            continue;
        for (const fs::directory_entry& file : fs::directory_iterator(folder.path())) {
            const std::string extension = file.path().extension().string();
            // Takes names ending in a dot, an m of either case and one digit, such as .m1 or .M3.
            if (extension.size() != 3 || std::tolower(extension[1]) != 'm' ||
                !std::isdigit(static_cast<unsigned char>(extension[2])))
                continue;
            SCOPED_TRACE(file.path().string());
            Result<PlayerTurn> game = ReadPlayerTurn(file.path().string());
            ASSERT_TRUE(game) << game.reason();
            MapFile map;
            // The size is read before the planet is added, so the first one gets number 1 and the
            // name "Planet 0".
            for (const UniversePlanet& planet : game->universe.planets)
                map.planets.push_back({static_cast<int16_t>(map.planets.size() + 1), planet.x,
                                       planet.y, "Planet " + std::to_string(map.planets.size())});
            TurnFleetTable table;
            ASSERT_EQ(test::FailureOf(AddTurnFleets(*game, map, "Game.map", table)), std::nullopt);
            ASSERT_EQ(table.fleets.size(), game->turn.fleets.size());
            for (const GameFleet& fleet : game->turn.fleets) {
                // A row is found by owner and fleet id together; at() throws if the fleet was
                // given none.
                const FleetRow& row = table.fleets[table.rowOf.at({fleet.owner, fleet.id})];
                EXPECT_EQ(row.seen, !fleet.full) << row.name;
                EXPECT_EQ(std::pair(row.x, row.y), std::pair(fleet.x, fleet.y)) << row.name;
                EXPECT_GT(row.ships, 0) << row.name;
                // A sighting always has a warp here. An own fleet has one when a second waypoint
                // gives it a next leg; with a single waypoint the field stays empty.
                EXPECT_EQ(row.warp.has_value(), !fleet.full || fleet.waypoints.size() > 1)
                    << row.name;
                sightings += row.seen ? 1 : 0;
            }
        }
    }
    // Without a single sighting in the folder, the checks on sighted rows would have proved
    // nothing.
    EXPECT_GT(sightings, 0);
}

} // namespace
} // namespace halvorn
