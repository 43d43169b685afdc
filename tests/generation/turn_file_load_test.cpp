#include "common/fleet_tables.h"
#include "dumps/map_file.h"
#include "files/file_names.h"
#include "files/file_stamps.h"
#include "files/read_file.h"
#include "generation/generate.h"
#include "generation/reload.h"
#include "generation/selection.h"
#include "testing/game_file_writer.h"
#include "testing/turn_game_sample.h"
#include "tests/common/sample_game.h"
#include "tests/common/temporary_folder.h"
#include "turnfiles/fleet_dump.h"
#include "turnfiles/planet_dump.h"
#include "turnfiles/player_turn.h"
#include "turnfiles/turn_file_list.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The sample game's files as the game writes them, and its universe dump.
void writeSampleTurn(const fs::path& folder, const test::TurnGameSample& sample) {
    writeBytes(folder / "Game.xy", test::WriteUniverseFile(sample.universe));
    writeBytes(folder / "Game.m1", test::WriteTurnFile(sample.turn));
    writeBytes(folder / "Game.h1", test::WriteHistoryFile(sample.history));
    writeBytes(folder / "Game.x1", test::WriteOrderFile(sample.orders));
    writeBytes(folder / "Game.map", test::SampleMapText(sample.universe));
}

// Every cell of the tables a load gave, kind and text, so that two loads compare as a whole.
std::vector<std::string> tablesOf(const ProgramState& program, const MainWindowState& window) {
    std::vector<std::string> cells{window.OwnRaceName, std::to_string(window.RaceCount)};
    auto describe = [&cells](const Cell& cell) {
        cells.push_back(std::to_string(static_cast<int>(cell.kind())) + ":" + cell.textForm());
    };
    for (const PlanetRow& planet : window.planets)
        for (const Cell& cell : planet.cells)
            describe(cell);
    for (int r = 1; r <= MaxRaces; ++r)
        for (int f = 1; f <= field::Count; ++f)
            describe(program.races(f, r));
    return cells;
}

struct Load {
    ProgramState program;
    MainWindowState window;
    GenerationResult result;
};

// Chooses the map as the dialog does and, when `turnFile` is given, takes it as player 1's
// report; then confirms and generates.
std::unique_ptr<Load> load(const fs::path& folder, const std::string& gameYear,
                           const std::string& turnFile = "") {
    auto loaded = std::make_unique<Load>();
    FileDialogState dialog;
    dialog.gameYearText = gameYear;
    (void)ChooseMapFile(loaded->program, dialog, folder.string(), "Game.map");
    if (!turnFile.empty()) {
        std::string problem;
        TurnFileHeader header = ReadTurnFileHeader(turnFile, problem);
        EXPECT_EQ(problem, "");
        TakeTurnFile(loaded->program, dialog, header.player, turnFile, header.year);
    }
    std::vector<std::string> messages = ConfirmSelection(loaded->program, dialog);
    EXPECT_TRUE(messages.empty()) << messages.front();
    loaded->result = GenerateUniverse(loaded->program, loaded->window);
    return loaded;
}

// The same turn loaded from its planet dump (an old report, Game.PLA) in its year and from its
// turn file, with that year given or taken from the file.
void expectSameTablesAsTheDump(const fs::path& dumpFolder, const fs::path& turnFolder,
                               const std::string& turnYear, const std::string& gameYear) {
    std::unique_ptr<Load> fromDump = load(dumpFolder, turnYear);
    ASSERT_TRUE(fromDump->result.ok) << fromDump->result.error;
    ASSERT_EQ(fromDump->program.ReportFormat, FormatOldReport);
    std::unique_ptr<Load> fromTurn =
        load(turnFolder, gameYear, FindFileIgnoringCase((turnFolder / "Game.m1").string()));
    ASSERT_TRUE(fromTurn->result.ok) << fromTurn->result.error;
    EXPECT_EQ(fromTurn->result.warnings, fromDump->result.warnings);
    const std::vector<std::string> turnTables = tablesOf(fromTurn->program, fromTurn->window);
    const std::vector<std::string> dumpTables = tablesOf(fromDump->program, fromDump->window);
    ASSERT_EQ(turnTables.size(), dumpTables.size());
    for (std::size_t k = 0; k < turnTables.size(); ++k)
        EXPECT_EQ(turnTables[k], dumpTables[k]) << "cell " << k;
    EXPECT_EQ(fromTurn->window.borderGrid, fromDump->window.borderGrid);
    // The own fleets as the fleet dump of the turn has them; the turn file adds the sightings.
    if (!fromDump->program.FleetFilePath.empty()) {
        EXPECT_FALSE(fromDump->window.fleets.empty());
        EXPECT_EQ(test::FleetDumpColumnsOf(test::UnseenFleets(fromTurn->window.fleets)),
                  test::FleetDumpColumnsOf(fromDump->window.fleets));
    }
    ASSERT_TRUE(fromTurn->window.loadedGame);
    EXPECT_EQ(fromTurn->window.loadedGame->GameYear, fromDump->window.loadedGame->GameYear);
    EXPECT_NE(fromTurn->window.loadedGame->turnFile, "");
    EXPECT_EQ(fromDump->window.loadedGame->turnFile, "");
}

class TurnFileLoad : public ::testing::Test {
  protected:
    test::TemporaryFolder folder{"halvorn-turn-load"};
    test::TurnGameSample sample = test::MakeTurnGameSample();
    fs::path turnFolder = folder.path() / "turn";
    fs::path dumpFolder = folder.path() / "dump";

    void SetUp() override {
        fs::create_directories(turnFolder);
        fs::create_directories(dumpFolder);
        writeSampleTurn(turnFolder, sample);
        writeBytes(dumpFolder / "Game.map", test::SampleMapText(sample.universe));
        Result<PlayerTurn> turn = ReadPlayerTurn((turnFolder / "Game.m1").string());
        ASSERT_TRUE(turn) << turn.reason();
        const MapFile map = ReadMapFile(test::SampleMapText(sample.universe));
        Result<std::string> dump = MakePlanetDumpText(*turn, map, "Game.map");
        ASSERT_TRUE(dump) << dump.reason();
        writeBytes(dumpFolder / "Game.pla", *dump);
        Result<std::string> fleets = MakeFleetDumpText(*turn, map, "Game.map");
        ASSERT_TRUE(fleets) << fleets.reason();
        writeBytes(dumpFolder / "Game.fle", *fleets);
    }
};

TEST_F(TurnFileLoad, TheTurnFileGivesTheTablesOfItsPlanetDump) {
    const std::string turnYear = std::to_string(2400 + test::SampleTurn);
    for (const std::string& year : {std::string(), turnYear}) {
        SCOPED_TRACE(year);
        expectSameTablesAsTheDump(dumpFolder, turnFolder, turnYear, year);
    }
}

// The game's own files, where they lie beside the repository (never copied into it): the
// game's own planet dump of each year against its turn file.
TEST(RealTurnFileLoad, TheTurnFileGivesTheTablesOfTheGamesOwnPlanetDump) {
    const fs::path real = HALVORN_REAL_TURN_FILES_DIR;
    if (!fs::is_directory(real))
        GTEST_SKIP() << "the game's own files are not at " << real.string();
    int years = 0;
    for (const char* year : {"singleplayer-2483", "singleplayer-2492"}) {
        const fs::path folder = real / year;
        if (FindFileIgnoringCase((folder / "Game.pla").string()).empty())
            continue;
        SCOPED_TRACE(year);
        ++years;
        const std::string turnYear = std::string(year).substr(13);
        expectSameTablesAsTheDump(folder, folder, turnYear, "");
        expectSameTablesAsTheDump(folder, folder, turnYear, turnYear);
    }
    if (years == 0)
        GTEST_SKIP() << "no year with the game's own dumps at " << real.string();
}

// The sample generator's turn-file game: its turn file and its planet dump, side by side.
TEST(SampleTurnFileLoad, TheTurnFileGivesTheTablesOfTheSamplesPlanetDump) {
    test::TemporaryFolder folder("halvorn-sample-turn-load");
    test::CopySample("sample-turn", folder.path());
    for (const std::string& year : {std::string(), std::string("2420")}) {
        SCOPED_TRACE(year);
        expectSameTablesAsTheDump(folder.path(), folder.path(), "2420", year);
    }
}

// The turn file holds the own fleets of its turn with this turn's orders, and the sightings; a
// fleet dump beside it may be of another turn and is not read.
TEST_F(TurnFileLoad, TheFleetsComeFromTheTurnFileAndNotFromAFleetDumpBesideIt) {
    writeBytes(turnFolder / "Game.fle",
               "Fleet Name\tX\tY\tPlanet\tDestination\tBattle Plan\tShip Cnt\tIron\tBora"
               "\tGerm\tCol\tFuel\r\nTester Old Scout #7\t1010\t1200\tAlpha\t-- \tDefault\t1"
               "\t0\t0\t0\t0\t90\r\nnot a row\r\n");
    std::unique_ptr<Load> loaded = load(turnFolder, "", (turnFolder / "Game.m1").string());
    ASSERT_TRUE(loaded->result.ok) << loaded->result.error;
    EXPECT_EQ(loaded->result.warnings, std::vector<std::string>{});
    std::vector<std::string> names;
    for (const FleetRow& fleet : loaded->window.fleets)
        names.push_back(fleet.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Tester Cotton Picker #1", "Tester Dive Miners",
                                               "Rival Smaugarian Peeping Tom #5"}));
    const FleetRow& miners = loaded->window.fleets[1];
    EXPECT_EQ(miners.destination, "Zed"); // the order of the turn
    EXPECT_EQ(miners.warp, 6);
    const FleetRow& rival = loaded->window.fleets[2];
    EXPECT_TRUE(rival.seen);
    ASSERT_GE(rival.raceIndex, 1);
    EXPECT_EQ(loaded->program.races(field::RaceName, rival.raceIndex).textValue(), "Rival");
    EXPECT_EQ(loaded->program.races(field::RaceName, miners.raceIndex).textValue(), "Tester");

    // The same folder loaded from its dumps reads the fleet dump.
    fs::copy_file(dumpFolder / "Game.pla", turnFolder / "Game.pla");
    std::unique_ptr<Load> fromDumps = load(turnFolder, std::to_string(2400 + test::SampleTurn));
    ASSERT_TRUE(fromDumps->result.ok) << fromDumps->result.error;
    ASSERT_EQ(fromDumps->window.fleets.size(), 1u);
    EXPECT_EQ(fromDumps->window.fleets[0].name, "Tester Old Scout #7");
}

// Each player's own turn file tells its fleets; a fleet seen in one and held in full in the
// other is one row.
TEST_F(TurnFileLoad, InAGameOfPerPlayerReportsEveryTurnFileReadAddsItsFleets) {
    const test::TurnGameSample rivals = test::MakeRivalTurnSample();
    writeBytes(turnFolder / "Game.m2", test::WriteTurnFile(rivals.turn));
    writeBytes(turnFolder / "Game.h2", test::WriteHistoryFile(rivals.history));
    ProgramState program;
    program.MapFilePath = (turnFolder / "Game.map").string();
    program.ReportFormat = FormatPerPlayer;
    program.OwnRace = 1;
    program.PlayerFiles[1] = PlayerFile{(turnFolder / "Game.m1").string(), "1", "", true};
    program.PlayerFiles[2] = PlayerFile{(turnFolder / "Game.m2").string(), "1", "", true};
    MainWindowState window;
    GenerationResult result = GenerateUniverse(program, window);
    ASSERT_TRUE(result.ok) << result.error;
    std::vector<std::string> fleets;
    for (const FleetRow& fleet : window.fleets)
        fleets.push_back(fleet.name + (fleet.seen ? " seen" : "") + " " + fleet.battlePlan + " " +
                         program.races(field::RaceName, fleet.raceIndex).textForm());
    EXPECT_EQ(fleets, (std::vector<std::string>{"Tester Cotton Picker #1 Default Tester",
                                                "Tester Dive Miners Default Tester",
                                                "Rival Smaugarian Peeping Tom #5 Default Rival"}));
}

TEST_F(TurnFileLoad, TheYearIsTheTurnFilesUnlessOneIsGiven) {
    std::unique_ptr<Load> untyped = load(turnFolder, "", (turnFolder / "Game.m1").string());
    ASSERT_TRUE(untyped->result.ok) << untyped->result.error;
    EXPECT_EQ(untyped->program.GameYear, 2400 + test::SampleTurn);
    EXPECT_EQ(untyped->window.loadedGame->GameYear, 2400 + test::SampleTurn);
    // A later year given: the turn's reports are that much older, as another player's older
    // dump would be.
    std::unique_ptr<Load> typed = load(turnFolder, "2460", (turnFolder / "Game.m1").string());
    ASSERT_TRUE(typed->result.ok) << typed->result.error;
    EXPECT_EQ(typed->window.loadedGame->GameYear, 2460);
    int reported = 0;
    for (std::size_t i = 0; i < typed->window.planets.size(); ++i) {
        const Cell& age = untyped->window.planets[i][col::ReportAge];
        if (!age.isSet())
            continue;
        ++reported;
        EXPECT_EQ(typed->window.planets[i][col::ReportAge].Val(), age.Val() + 10);
    }
    EXPECT_GT(reported, 0);

    // Without any year the generation itself takes the turn's.
    ProgramState program;
    program.MapFilePath = (turnFolder / "Game.map").string();
    program.ReportFormat = FormatOldReport;
    program.OwnRace = 1;
    program.PlayerFiles[1] = PlayerFile{(turnFolder / "Game.m1").string(), "1", "", true};
    MainWindowState window;
    ASSERT_TRUE(GenerateUniverse(program, window).ok);
    EXPECT_EQ(window.loadedGame->GameYear, 2400 + test::SampleTurn);
}

TEST_F(TurnFileLoad, AMapOfAnotherUniverseIsRefusedAndThePreviousGameKept) {
    std::unique_ptr<Load> loaded = load(turnFolder, "", (turnFolder / "Game.m1").string());
    ASSERT_TRUE(loaded->result.ok) << loaded->result.error;
    const std::vector<std::string> before = tablesOf(loaded->program, loaded->window);
    GameUniverse moved = sample.universe;
    moved.planets[2].x += 1;
    writeBytes(turnFolder / "Game.map", test::SampleMapText(moved));
    GenerationResult again = GenerateUniverse(loaded->program, loaded->window);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.error, "Game.map is not the universe of Game.m1");
    EXPECT_TRUE(again.refused);
    EXPECT_EQ(tablesOf(loaded->program, loaded->window), before);

    fs::remove(turnFolder / "Game.xy");
    writeBytes(turnFolder / "Game.map", test::SampleMapText(sample.universe));
    again = GenerateUniverse(loaded->program, loaded->window);
    EXPECT_FALSE(again.ok);
    EXPECT_NE(again.error.find("Game.xy"), std::string::npos) << again.error;
}

// A report row of the per-player layout: `fields` from field 1 on, the rest empty.
std::string perPlayerRow(const std::vector<std::pair<int, std::string>>& fields) {
    std::vector<std::string> row(37);
    for (const auto& [k, text] : fields)
        row[k - 1] = text;
    std::string line;
    for (std::size_t k = 0; k < row.size(); ++k)
        line += (k ? "\t" : "") + row[k];
    return line + "\r\n";
}

// In a game of per-player reports a turn file's rows know nothing of the fields beyond the
// old report's: they must not keep the values of the rows of the file read before.
TEST_F(TurnFileLoad, InAGameOfPerPlayerReportsTheTurnFilesRowsKeepNoOtherRowsFields) {
    const std::string otherPlanet =
        ReadMapFile(test::SampleMapText(sample.universe)).planets[0].name;
    writeBytes(turnFolder / "Game.p2",
               perPlayerRow({{1, "Planet Name"}}) + perPlayerRow({{1, otherPlanet},
                                                                  {2, "Others"},
                                                                  {3, "None"},
                                                                  {4, "0"},
                                                                  {5, "1000"},
                                                                  {6, "50%"},
                                                                  {20, "100"},
                                                                  {21, "5.55"},
                                                                  {22, "44"},
                                                                  {23, "33"},
                                                                  {27, "60%"}}));
    ProgramState program;
    FileDialogState dialog;
    (void)ChooseMapFile(program, dialog, turnFolder.string(), "Game.map");
    ASSERT_EQ(program.ReportFormat, FormatPerPlayer);
    TakeTurnFile(program, dialog, 1, (turnFolder / "Game.m1").string(), 2400 + test::SampleTurn);
    EXPECT_EQ(program.OwnRace, 1);
    // Player 2's dump is the own report here, so the turn file's rows come after its rows.
    SelectOwnRace(program, dialog, 2);
    ASSERT_EQ(ConfirmSelection(program, dialog), std::vector<std::string>{});
    MainWindowState window;
    GenerationResult result = GenerateUniverse(program, window);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(window.OwnRaceName, "Others");
    int fromTurn = 0;
    for (const PlanetRow& planet : window.planets) {
        if (!planet[col::ReportAge].isSet() || planet[col::Name].equals(otherPlanet))
            continue;
        ++fromTurn;
        EXPECT_EQ(planet[col::Grav].textForm(), "Unknown") << planet[col::Name].textForm();
    }
    EXPECT_GT(fromTurn, 0);
}

TEST_F(TurnFileLoad, TheTurnFilesBesideAMapAreFoundWhateverTheirCase) {
    // Through another name: a folder that ignores case keeps the old spelling on a plain rename.
    fs::rename(turnFolder / "Game.m1", turnFolder / "renamed.tmp");
    fs::rename(turnFolder / "renamed.tmp", turnFolder / "GAME.M1");
    test::TurnGameSample second = sample;
    second.turn.header.player = 2;
    second.turn.header.turn = test::SampleTurn + 1;
    writeBytes(turnFolder / "game.m3", test::WriteTurnFile(second.turn));
    writeBytes(turnFolder / "Game.m4", "not a turn file");
    writeBytes(turnFolder / "Game.m5", test::WriteHistoryFile(sample.history));
    std::vector<FoundTurnFile> found = FindTurnFiles((turnFolder / "Game.map").string());
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(fs::path(found[0].path).filename(), "GAME.M1");
    EXPECT_EQ(found[0].player, 1);
    EXPECT_EQ(found[0].year, 2400 + test::SampleTurn);
    EXPECT_EQ(found[0].problem, "");
    EXPECT_EQ(fs::path(found[1].path).filename(), "game.m3");
    EXPECT_EQ(found[1].player, 3);
    EXPECT_EQ(found[1].year, 2401 + test::SampleTurn);
    EXPECT_EQ(found[2].player, 4);
    EXPECT_EQ(found[2].problem.rfind("Game.m4 ", 0), 0u) << found[2].problem;
    EXPECT_EQ(found[3].player, 5);
    EXPECT_EQ(found[3].problem,
              "Game.m5 is not a player's turn file: it is a player's history file")
        << found[3].problem;
}

TEST_F(TurnFileLoad, TheWatchedFilesOfATurnFileAreItsUniverseHistoryAndOrderFiles) {
    std::unique_ptr<Load> loaded = load(turnFolder, "", (turnFolder / "Game.m1").string());
    ASSERT_TRUE(loaded->result.ok) << loaded->result.error;
    std::vector<std::string> files = SelectedGameFiles(loaded->program);
    std::vector<std::string> names;
    for (const std::string& file : files)
        names.push_back(fs::path(file).filename().string());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Game.map", "Game.m1", "Game.xy", "Game.h1", "Game.x1"}));
    std::vector<FileStamp> stamps = StampFiles(files);
    EXPECT_FALSE(AnyFileChanged(stamps));
    writeBytes(turnFolder / "Game.h1", "a new history");
    EXPECT_TRUE(AnyFileChanged(stamps));
    // Orders saved in the game move the fleets' destinations.
    std::vector<FileStamp> beforeOrders = StampFiles(files);
    writeBytes(turnFolder / "Game.x1", "orders saved again");
    EXPECT_TRUE(AnyFileChanged(beforeOrders));
    // A history file the game has not written yet is watched for under the game's spelling.
    fs::remove(turnFolder / "Game.h1");
    std::vector<std::string> without = TurnFileCompanions((turnFolder / "Game.m1").string());
    ASSERT_EQ(without.size(), 4u);
    EXPECT_EQ(without[2], (turnFolder / "Game.h1").string());
}

} // namespace
} // namespace halvorn
