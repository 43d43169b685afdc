/*
 * Feeds fleet dump text held in string literals to ReadFleetFile and checks its three results: the
 * fleets kept, the rows left out with their reasons, and the verdict on the header line. Two
 * further steps are then tested on tables built by hand, since the dump gives neither a
 * destination's position nor an owner. PlaceFleetsOnMap looks destinations up in a map, and
 * AssignFleetOwners works from the race names at the start of fleet names. Both change the table
 * in place, so the tests look at the same rows after the call.
 */
#include "dumps/fleet_file.h"

#include <gtest/gtest.h>
#include <string>

namespace halvorn {
namespace {

// Twelve tab-separated columns, ending in CR LF so that a row can be appended directly. The
// reasons expected for bad rows use these column names and this count.
const std::string Header =
    "Fleet Name\tX\tY\tPlanet\tDestination\tBattle Plan\tShip Cnt\tIron\tBora"
    "\tGerm\tCol\tFuel\r\n";

// The first fleet orbits a planet and has no destination, the second has a destination but no
// planet. The second row's cargo and fuel values all differ, so two swapped columns would show.
TEST(FleetFile, ReadsEveryFieldOfTheGamesRows) {
    // A name with a byte above 127, as Windows-1252 game text has.
    const std::string text = Header +
                             "Humanoid Teamster #4\t1426\t1332\tBasket Case\t-- \tDefault\t1\t0\t0"
                             "\t0\t0\t450\r\n"
                             "Humanoid Dive Miners\t1402\t1353\t\tDive\tSneak \xE9\t2\t10\t20\t30"
                             "\t1200\t1400\r\n";
    FleetFile file = ReadFleetFile(text);
    EXPECT_EQ(file.header, FleetHeader::Fleets);
    EXPECT_TRUE(file.leftOut.empty());
    ASSERT_EQ(file.fleets.size(), 2u);
    const FleetRow& teamster = file.fleets[0];
    EXPECT_EQ(teamster.name, "Humanoid Teamster #4");
    EXPECT_EQ(teamster.x, 1426);
    EXPECT_EQ(teamster.y, 1332);
    EXPECT_EQ(teamster.planet, "Basket Case");
    EXPECT_EQ(teamster.destination, ""); // "-- ": no further waypoint
    EXPECT_EQ(teamster.fuel, 450);
    const FleetRow& miners = file.fleets[1];
    EXPECT_EQ(miners.planet, "");
    EXPECT_EQ(miners.destination, "Dive");
    EXPECT_EQ(miners.battlePlan, "Sneak \xE9");
    EXPECT_EQ(miners.ships, 2);
    EXPECT_EQ(miners.iron, 10);
    EXPECT_EQ(miners.bora, 20);
    EXPECT_EQ(miners.germ, 30);
    EXPECT_EQ(miners.colonists, 1200);
    EXPECT_EQ(miners.fuel, 1400);
    // The dump has no warp column, and reading does not look up where "Dive" lies, so both stay
    // unset rather than zero.
    EXPECT_FALSE(miners.warp);
    EXPECT_FALSE(miners.destX);
}

TEST(FleetFile, RowsThatDoNotFitAreListedAndTheOthersKept) {
    struct Case {
        std::string row;
        std::string reason;
    };
    // Each row breaks one rule. A trailing tab counts as a thirteenth, empty field, and a number
    // too large for 32 bits gets the same reason as one with letters in it. The doubled signs
    // matter because a reader that drops a leading plus and parses the rest would take "+-5" as
    // -5.
    const Case cases[] = {
        {"A #1\t1\t2\t\t-- \tDefault\t1\t0\t0\t0\t0", "11 fields where 12 are wanted"},
        {"A #1\t1\t2\t\t-- \tDefault\t1\t0\t0\t0\t0\t5\t", "13 fields where 12 are wanted"},
        {"A #1", "1 field where 12 are wanted"},
        {"\t1\t2\t\t-- \tDefault\t1\t0\t0\t0\t0\t5", "the fleet has no name"},
        {"A #1\t1x\t2\t\t-- \tDefault\t1\t0\t0\t0\t0\t5", "X \"1x\" is not a whole number"},
        {"A #1\t1\t\t\t-- \tDefault\t1\t0\t0\t0\t0\t5", "Y \"\" is not a whole number"},
        {"A #1\t1\t2\t\t-- \tDefault\t1.5\t0\t0\t0\t0\t5",
         "Ship Cnt \"1.5\" is not a whole number"},
        {"A #1\t1\t2\t\t-- \tDefault\t1\t0\t0\t0\t0\t99999999999",
         "Fuel \"99999999999\" is not a whole number"},
        {"A #1\t1\t2\t\t-- \tDefault\t1\t0\t0\tmany\t0\t5", "Germ \"many\" is not a whole number"},
        {"A #1\t+-5\t2\t\t-- \tDefault\t1\t0\t0\t0\t0\t5", "X \"+-5\" is not a whole number"},
        {"A #1\t1\t2\t\t-- \tDefault\t1\t0\t0\t0\t++3\t5", "Col \"++3\" is not a whole number"},
    };
    const std::string good = "A #2\t5\t6\t\t-- \tDefault\t1\t0\t0\t0\t0\t5\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        FleetFile file = ReadFleetFile(Header + good + "\r\n" + c.row + "\r\n" + good);
        ASSERT_EQ(file.leftOut.size(), 1u);
        EXPECT_EQ(file.leftOut[0].line, 4u); // the blank line 3 is passed over
        EXPECT_EQ(file.leftOut[0].reason, c.reason);
        EXPECT_EQ(file.fleets.size(), 2u);
    }
}

TEST(FleetFile, TellsAnEmptyFileAndAnotherFilesHeader) {
    EXPECT_EQ(ReadFleetFile("").header, FleetHeader::Missing);
    FleetFile map = ReadFleetFile("#\tX\tY\tName\r\n1\t1100\t1100\tKent\r\n");
    EXPECT_EQ(map.header, FleetHeader::Other);
    EXPECT_TRUE(map.fleets.empty());
    // Under another file's header the rows are not judged at all, so they do not turn up as left
    // out either.
    EXPECT_TRUE(map.leftOut.empty());
    // A last line without its line end, as LF-only lines, still reads.
    FleetFile unix = ReadFleetFile("Fleet Name\tX\tY\tPlanet\tDestination\tBattle Plan\tShip Cnt"
                                   "\tIron\tBora\tGerm\tCol\tFuel\nA #1\t1\t2\t\t-- \tD\t1\t0\t0\t0"
                                   "\t0\t7");
    ASSERT_EQ(unix.fleets.size(), 1u);
    EXPECT_EQ(unix.fleets[0].fuel, 7);
}

FleetRow fleetNamed(std::string name, std::string destination = "") {
    FleetRow fleet;
    fleet.name = std::move(name);
    fleet.destination = std::move(destination);
    return fleet;
}

TEST(FleetFile, DestinationPlanetsTakeTheirMapPositionAndUnknownOrbitsAreNamedOnce) {
    const std::string mapText = "#\tX\tY\tName\r\n1\t1100\t1200\tDive\r\n2\t1300\t1400\tKent\r\n";
    // The view's planet names point into mapText, which therefore has to outlive the map.
    const MapFileView map = ReadMapFileView(mapText);
    // The destinations are, in turn, a planet on the map, an unknown name, none, a point in space,
    // and the same form without its comma, which is not taken as a point.
    FleetTable fleets{fleetNamed("H #1", "Dive"), fleetNamed("H #2", "Nowhere"), fleetNamed("H #3"),
                      fleetNamed("H #4", "Space (1250, 1333)"),
                      fleetNamed("H #5", "Space (1250 1333)")};
    fleets[0].planet = "Kent";
    fleets[1].planet = "Atlantis";
    fleets[2].planet = "Atlantis";
    // Only unknown planets being orbited are returned: "Atlantis" once for two fleets, but neither
    // the unknown destination "Nowhere" nor the empty planet of the last two.
    EXPECT_EQ(PlaceFleetsOnMap(fleets, map), std::vector<std::string>{"Atlantis"});
    EXPECT_EQ(fleets[0].destX, 1100);
    EXPECT_EQ(fleets[0].destY, 1200);
    EXPECT_FALSE(fleets[1].destX);
    EXPECT_FALSE(fleets[2].destX);
    EXPECT_EQ(fleets[3].destX, 1250);
    EXPECT_EQ(fleets[3].destY, 1333);
    EXPECT_FALSE(fleets[4].destX);
}

TEST(FleetFile, OwnersFromTheRacePrefixAndFleetDestinationsOfTheSameOwner) {
    RaceTable races;
    races(field::RaceName, 1) = Cell::text("Ant");
    races(field::RaceName, 2) = Cell::text("Ant Eater");
    races(field::RaceName, 3) = Cell::text("Humanoid");
    // "Ant Eater Scout #1" starts with two race names and the longer wins. "Antelope Raider #3"
    // starts with the letters of "Ant" but not with the whole word, so it gets no owner.
    FleetTable fleets{fleetNamed("Ant Eater Scout #1"),
                      fleetNamed("Ant Miners", "Scout #1"),
                      fleetNamed("Humanoid Miners", "Dive Miners"),
                      fleetNamed("Humanoid Dive Miners"),
                      fleetNamed("Antelope Raider #3"),
                      fleetNamed("Robot Scout #2", "Miners"),
                      fleetNamed("Robot Miners")};
    fleets[3].x = 1402;
    fleets[3].y = 1353;
    // "Robot" is not in the race table. Its fleets still get that owner name, but with race index
    // 0.
    AssignFleetOwners(fleets, races, 3, "Robot");
    const std::pair<std::string, int> owners[] = {{"Ant Eater", 2}, {"Ant", 1}, {"Humanoid", 3},
                                                  {"Humanoid", 3},  {"", 0},    {"Robot", 0},
                                                  {"Robot", 0}};
    for (std::size_t i = 0; i < fleets.size(); ++i) {
        EXPECT_EQ(fleets[i].owner, owners[i].first) << fleets[i].name;
        EXPECT_EQ(fleets[i].raceIndex, owners[i].second) << fleets[i].name;
    }
    // "Scout #1" is a fleet of another owner than the Ant's own.
    EXPECT_FALSE(fleets[1].destX);
    // "Dive Miners" is matched to "Humanoid Dive Miners", the owner's race name put in front, and
    // takes that fleet's position.
    EXPECT_EQ(fleets[2].destX, 1402);
    EXPECT_EQ(fleets[2].destY, 1353);
    // A position of 0 is not the same as none: "Robot Miners" was found, and its X was left at 0.
    EXPECT_EQ(fleets[5].destX, 0);
}

} // namespace
} // namespace halvorn
