/*
 * Checks that the fleet dump beside a map is found, read and joined to the game's planets and
 * races. Each test puts a game into a folder, or uses one already there, and sends it through
 * load, which selects the map and generates the universe as the program does. The results are read
 * from the window's fleet rows and from the warnings. A bad dump may cost fleets but never the
 * load itself. The data runs from hand-written rows through generated games of several sizes to
 * dumps written by the game.
 */
#include "common/generated_game.h"
#include "common/sample_game.h"
#include "common/temporary_folder.h"
#include "generation/generate.h"
#include "generation/selection.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace halvorn {
namespace {

// Twelve columns separated by tabs. The rows in the tests have to follow this order, and a row
// with another number of fields is left out with a warning.
const std::string FleetHeaderLine = "Fleet Name\tX\tY\tPlanet\tDestination\tBattle Plan\tShip Cnt"
                                    "\tIron\tBora\tGerm\tCol\tFuel\r\n";

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Chooses the map in its folder as the dialog would and generates the game.
GenerationResult load(const std::filesystem::path& mapFile, ProgramState& program,
                      MainWindowState& window) {
    // A new dialog for each load, so that no selection is carried over from an earlier one.
    FileDialogState dialog;
    ChooseMapFile(program, dialog, mapFile.parent_path().string(), mapFile.filename().string());
    // An empty answer means that the selection was accepted. The call also has to come before the
    // generating, which works from the chosen files in the program state.
    EXPECT_TRUE(ConfirmSelection(program, dialog).empty());
    return GenerateUniverse(program, window);
}

// Looks for part of a warning, so the rest of its text may differ.
bool anyWarningHas(const GenerationResult& result, const std::string& words) {
    return std::any_of(result.warnings.begin(), result.warnings.end(),
                       [&](const std::string& w) { return w.find(words) != std::string::npos; });
}

TEST(FleetReading, TheFleetDumpBesideTheMapIsReadWhateverItsLetterCase) {
    test::TemporaryFolder folder;
    std::filesystem::path map = test::CopySample("sample", folder.path());
    // With this one gone, GAME.FLE is the only dump in the folder, even where file names differ by
    // letter case.
    std::filesystem::remove(folder.path() / "Game.fle"); // the sample's own
    // Hyenus (1065, 1274 on the map) is a planet of the Humanoids in the sample.
    writeFile(folder.path() / "GAME.FLE",
              FleetHeaderLine +
                  "Humanoids Scout #1\t1065\t1274\tHyenus\t-- \tDefault\t1\t0\t0\t0\t0\t90\r\n"
                  "Humanoids Freighter #2\t1200\t1300\t\tScout #1\tDefault\t3\t5\t6\t7\t800"
                  "\t250\r\n"
                  "Insectoids Probe #3\t1019\t1218\tPraaren\tHyenus\tDefault\t1\t0\t0\t0\t0\t5"
                  "\r\n");
    ProgramState program;
    MainWindowState window;
    GenerationResult result = load(map, program, window);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.warnings.empty());
    ASSERT_EQ(window.fleets.size(), 3u);
    // The freighter's destination is "Scout #1", a fleet named without its race. It is looked up
    // among the fleets of the same owner, and the position found is that of "Humanoids Scout #1",
    // 1065, 1274.
    const FleetRow& freighter = window.fleets[1];
    EXPECT_EQ(freighter.owner, "Humanoids");
    // The owner's name comes from the start of the fleet's name; the index has to lead to the same
    // name in the race table.
    EXPECT_EQ(program.races(field::RaceName, freighter.raceIndex).textValue(), "Humanoids");
    EXPECT_EQ(freighter.destX, 1065);
    EXPECT_EQ(freighter.destY, 1274);
    EXPECT_EQ(freighter.colonists, 800);
    const FleetRow& probe = window.fleets[2];
    EXPECT_EQ(probe.owner, "Insectoids");
    EXPECT_EQ(program.races(field::RaceName, probe.raceIndex).textValue(), "Insectoids");
    // This destination is a planet, Hyenus, so its position comes from the map.
    EXPECT_EQ(probe.destX, 1065);
}

TEST(FleetReading, ABadFleetDumpIsAWarningAndCostsOnlyItsOwnRows) {
    struct Case {
        std::string name;
        std::string bytes;
        std::size_t fleets;
        std::string warning;
        bool known; // the fleet table is the player's, not empty for want of a dump
    };
    const std::string good = "Humanoids Scout #1\t1065\t1274\tHyenus\t-- \tDefault\t1\t0\t0\t0\t0"
                             "\t90\r\n";
    const Case cases[] = {
        {"rows", FleetHeaderLine + good + "Humanoids Scout #2\t1116\r\nHumanoids #3\tx\r\n" + good,
         2,
         "Game.fle has 2 rows that do not fit a fleet dump (line 3: 2 fields where 12 are wanted; "
         "line 4: 2 fields where 12 are wanted); those rows were left out",
         true},
        {"other game",
         FleetHeaderLine + good + "Humanoids #4\t9\t9\tAtlantis\t-- \tD\t1\t0\t0\t0\t0\t1\r\n", 2,
         "Game.fle has fleets orbiting 1 planet that is on no line of the map (Atlantis): it may "
         "be "
         "a dump of another game",
         true},
        {"not a fleet dump", "#\tX\tY\tName\r\n1\t1100\t1100\tKent\r\n", 0,
         "Game.fle is not a fleet dump", false},
        {"empty", "", 0, "Game.fle is empty; no fleets are shown", false},
    };
    // The sample as it comes, loaded once for comparison. A bad dump must leave the planets and
    // races exactly as they are here. The folder may go before the comparison, since the figures
    // are held in memory.
    ProgramState without;
    MainWindowState plain;
    {
        test::TemporaryFolder folder;
        ASSERT_TRUE(load(test::CopySample("sample", folder.path()), without, plain).ok);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryFolder folder;
        std::filesystem::path map = test::CopySample("sample", folder.path());
        // Takes the place of the sample's own dump.
        writeFile(folder.path() / "Game.fle", c.bytes);
        ProgramState program;
        MainWindowState window;
        GenerationResult result = load(map, program, window);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_TRUE(anyWarningHas(result, c.warning)) << testing::PrintToString(result.warnings);
        EXPECT_EQ(window.fleets.size(), c.fleets);
        // Stops here if no game is held, because the next check looks inside it.
        ASSERT_TRUE(window.loadedGame);
        EXPECT_EQ(window.loadedGame->fleetsUnknown, !c.known);
        EXPECT_EQ(window.PlanetCount, plain.PlanetCount);
        EXPECT_EQ(window.RaceCount, plain.RaceCount);
        // One planet's population stands for the planet table: the counts alone would not show
        // that its values were disturbed.
        EXPECT_EQ(window.planets[4][col::Population].Val(),
                  plain.planets[4][col::Population].Val());
    }
}

TEST(FleetReading, AGameWithoutFleetDumpHasNoFleets) {
    test::TemporaryFolder folder;
    ProgramState program;
    MainWindowState window;
    window.fleets.resize(2); // left from a game loaded before
    ASSERT_TRUE(load(test::CopySample("sample-old", folder.path()), program, window).ok);
    // An empty path says that no dump was found. The rows of the earlier game must go too, or they
    // would be shown over this map.
    EXPECT_EQ(program.FleetFilePath, "");
    EXPECT_TRUE(window.fleets.empty());
}

// The generator's fleet dumps are in the game's shape: every row fits, every fleet belongs to a
// race of the game and every destination is a planet of the map or a fleet of the same owner.
TEST(FleetReading, GeneratedFleetDumpsReadWhole) {
    // From a few planets shared by four players to a full map with sixteen, and one game with a
    // single player.
    const test::GeneratedGameShape shapes[] = {
        {30, 4, 400, 1}, {300, 8, 1000, 4, false}, {945, 16, 1600, 2}, {60, 1, 300, 3}};
    for (const test::GeneratedGameShape& shape : shapes) {
        SCOPED_TRACE(test::Describe(shape));
        test::TemporaryFolder folder;
        test::WriteGeneratedGame(folder.path(), shape);
        ProgramState program;
        MainWindowState window;
        GenerationResult result = load(folder.path() / "Game.map", program, window);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_TRUE(result.warnings.empty()) << testing::PrintToString(result.warnings);
        // Works out how many fleets the generator writes for each player. For 30 planets and 4
        // players, 30 / 4 gives 7 and 49 / 20 gives 2, so 8 fleets in all; for 300 and 8 it is 37,
        // then 1369 / 20 = 68, so 544.
        const int perPlayer = std::clamp(
            (shape.planets / shape.players) * (shape.planets / shape.players) / 20, 2, 250);
        EXPECT_EQ(window.fleets.size(), static_cast<std::size_t>(perPlayer * shape.players));
        std::size_t orbiting = 0;
        for (const FleetRow& fleet : window.fleets) {
            // Races are counted from 1 in the table, so a lower index would mean that the owner
            // was not found.
            ASSERT_GE(fleet.raceIndex, 1) << fleet.name;
            // A destination that is named but could not be found would have a text and no
            // position, and would fail here.
            EXPECT_EQ(fleet.destination.empty(), !fleet.destX) << fleet.name;
            orbiting += fleet.planet.empty() ? 0 : 1;
        }
        // Some fleets must be at a planet and some in open space, so that both forms of the planet
        // column are read.
        EXPECT_GT(orbiting, 0u);
        EXPECT_LT(orbiting, window.fleets.size());
    }
}

// The game's own dumps of one turn: every fleet row fits, every fleet is the player's race and
// the one fleet with a destination heads for a planet of the map.
TEST(FleetReading, TheRealGamesFleetDumpsReadWhole) {
    // The folder is set by the build. The game's files need not be present, and the test is then
    // skipped rather than failed.
    const std::filesystem::path real(HALVORN_REAL_TURN_FILES_DIR);
    if (!std::filesystem::exists(real / "singleplayer-2483" / "Game.fle"))
        GTEST_SKIP() << "the game's own files are not at " << real;
    const std::pair<const char*, std::size_t> turns[] = {{"singleplayer-2483", 8},
                                                         {"singleplayer-2492", 10}};
    for (const auto& [turn, count] : turns) {
        SCOPED_TRACE(turn);
        test::TemporaryFolder folder;
        // Only these three files are copied, so nothing else in the turn's folder can affect the
        // result.
        for (const char* name : {"Game.map", "Game.pla", "Game.fle"})
            std::filesystem::copy_file(real / turn / name, folder.path() / name);
        ProgramState program;
        MainWindowState window;
        GenerationResult result = load(folder.path() / "Game.map", program, window);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_TRUE(result.warnings.empty()) << testing::PrintToString(result.warnings);
        // Has to stop the test on a wrong count, because a row is picked by its position below.
        ASSERT_EQ(window.fleets.size(), count);
        for (const FleetRow& fleet : window.fleets) {
            EXPECT_EQ(fleet.owner, "Humanoid") << fleet.name;
            EXPECT_EQ(fleet.raceIndex, 1) << fleet.name;
            EXPECT_GE(fleet.ships, 1) << fleet.name;
            EXPECT_EQ(fleet.battlePlan, "Default");
            EXPECT_EQ(fleet.destination.empty(), !fleet.destX) << fleet.name;
        }
        EXPECT_EQ(window.fleets[2].planet, "Basket Case");
    }
    // 2492's last fleet, "Dive Miners", heads for Dive, map line 184.
    MainWindowState window;
    ProgramState program;
    ASSERT_TRUE(load(real / "singleplayer-2492" / "Game.map", program, window).ok);
    // Checked first, so that a different last row is reported as such and not as a wrong position.
    ASSERT_EQ(window.fleets.back().destination, "Dive");
    EXPECT_EQ(window.fleets.back().destX, 1371);
    EXPECT_EQ(window.fleets.back().destY, 1378);
}

} // namespace
} // namespace halvorn
