/*
 * Checks how the tables command turns a game's map, player reports and fleet dump into JSON or
 * CSV. Each test calls run with a command line and looks at the exit status, standard output and
 * standard error it returns. Bad arguments and unusable files must be refused with a set message
 * and no output, while lesser faults only give warnings and the rest still loads. Tests that only
 * read use one shared sample copy; those that change files work in a temporary folder of their
 * own. Some tests are compiled only on Windows or only without Qt.
 */
#include "cli/cli_main.h"
#include "cli_run_helpers.h"
#include "common/generated_game.h"
#include "common/sample_game.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// One copy of the sample game for the whole run.
const test::TemporaryFolder sampleFolder("halvorn-cli-tables");
// Shared by many tests and also copied file by file further down, so no test may write into this
// folder.
const std::string sampleMap = test::CopySample("sample", sampleFolder.path()).string();

TEST(TablesCommand, SampleGameAsJson) {
    CliRun r = run({"tables", sampleMap, "--year", "2420"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["ReportFormat"], 30);
    EXPECT_EQ(doc["OwnRace"], 1);
    EXPECT_EQ(doc["GameYear"], 2420);
    EXPECT_EQ(doc["OwnRaceName"], "Humanoids");
    EXPECT_EQ(doc["MapExtent"], 1400);
    EXPECT_EQ(doc["MapScale"], 25);
    EXPECT_EQ(doc["GridCount"], 650);
    EXPECT_EQ(doc["PlanetCount"], 30);
    // Asserted rather than expected: indexing a non-const json array past its end adds null
    // elements instead of failing, which would blur the checks below.
    ASSERT_EQ(doc["planets"].size(), 30u);
    ASSERT_EQ(doc["races"].size(), 4u);
    const auto& first = doc["planets"][0];
    EXPECT_EQ(first.size(), 38u); // 37 columns and EstHab
    EXPECT_FALSE(first.contains(""));
    // Never-reported planet 29: only the map columns, the race index and the score.
    const auto& unseen = doc["planets"][28];
    EXPECT_EQ(unseen["Name"], "Irenon");
    // What is not known comes out as null, so it cannot be mistaken for a real 0 or an empty name.
    // RaceIndex differs: it is 0 for a planet without a known owner.
    EXPECT_TRUE(unseen["Owner"].is_null());
    EXPECT_TRUE(unseen["SOI"].is_null());
    EXPECT_EQ(unseen["RaceIndex"], 0);
    EXPECT_EQ(unseen["Score"], 3);
    EXPECT_TRUE(unseen["EstHab"].is_null());
    // Windows-1252 names arrive as UTF-8.
    EXPECT_EQ(doc["planets"][15]["Name"], "\xC3\x86r\xC3\xB8");
    EXPECT_EQ(doc["planets"][8]["Name"], "Nova, Minor");
    const auto& home = doc["planets"][6];
    EXPECT_EQ(home["Owner"], "Humanoids");
    EXPECT_EQ(home["GateRange"], 10000);
    ASSERT_TRUE(home["EstHab"].is_array());
    // As many entries as the game has races.
    EXPECT_EQ(home["EstHab"].size(), 4u);
    EXPECT_EQ(doc["races"][0]["RaceName"], "Humanoids");
    EXPECT_TRUE(doc["races"][0]["Territory"].is_number_integer());
    // The sample's fleet dump: two fleets of each player, one of the Humanoids' in deep space
    // bound for Ærø (planet 16).
    ASSERT_EQ(doc["fleets"].size(), 8u);
    const auto& bound = doc["fleets"][1];
    EXPECT_EQ(bound["Name"], "Humanoids Stalwart Defender #2");
    EXPECT_TRUE(bound["Planet"].is_null());
    EXPECT_EQ(bound["Destination"], "\xC3\x86r\xC3\xB8");
    // Fleet coordinates are the game's own, while MapX counts from the map's edge at 1000: a
    // planet at X 1065 has MapX 65.
    EXPECT_EQ(bound["DestX"], doc["planets"][15]["MapX"].get<int>() + 1000);
    for (const auto& fleet : doc["fleets"])
        EXPECT_TRUE(fleet["RaceIndex"].is_number_integer()) << fleet["Name"];
}

TEST(TablesCommand, CsvHasAHeaderAndQuotesCommas) {
    CliRun r = run({"tables", sampleMap, "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string header;
    std::getline(lines, header);
    // Only the first columns are pinned here, in their order; the rest of the header may follow.
    EXPECT_EQ(header.rfind("Number,MapX,MapY,Name,Owner,Starbase,AgeText,Population,", 0), 0u);
    EXPECT_NE(r.out.find("\"Nova, Minor\""), std::string::npos);
    int rows = 0;
    // The header is already taken, so this counts planets. The line end after the last row adds
    // nothing, because getline fails when no characters are left.
    for (std::string line; std::getline(lines, line);)
        ++rows;
    EXPECT_EQ(rows, 30);
}

// Each case breaks one rule. Skipping report 1 clashes with the own race, which is player 1 unless
// --own says otherwise; a report year of 2412 lies after the game year 2410; -32769 is one below
// the lowest year allowed. Status 2 marks a refused argument or selection, status 1 a map that
// cannot be read.
TEST(TablesCommand, SelectionChecksExitWithTheirMessage) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"tables", sampleMap, "--skip", "1"},
         2,
         "You have not included the datafile you have selected as your race"},
        {{"tables", sampleMap, "--report-year", "2=2412", "--year", "2410"},
         2,
         "One or more game files has a Year higher then the Game Year"},
        {{"tables", sampleMap, "--report-year", "2=2400"},
         2,
         "You have entered Years for player files but not for the Game"},
        {{"tables", sampleMap, "--own", "9"}, 2, "No report file of player 9"},
        {{"tables", sampleMap, "--own", "x"}, 2, "--own takes a player number"},
        {{"tables", sampleMap, "--frobnicate"}, 2, "Unknown argument: --frobnicate"},
        {{"tables", sampleMap, "--year", "abc"}, 2, "--year takes a whole number"},
        {{"tables", sampleMap, "--year", "2420.5"}, 2, "--year takes a whole number"},
        {{"tables", sampleMap, "--year", ""}, 2, "--year takes a whole number"},
        {{"tables", sampleMap, "--year", "2420", "--report-year", "2=abc"},
         2,
         "--report-year takes P=YEAR"},
        {{"tables", sampleMap, "--year", "2420", "--report-year", "2=2419.5"},
         2,
         "--report-year takes P=YEAR"},
        {{"tables", sampleMap, "--year", "99999"},
         2,
         "The Game Year must be between -32768 and 32767"},
        {{"tables", sampleMap, "--year", "2420", "--report-year", "2=-32769"},
         2,
         "The Year of every game file must be between -32768 and 32767"},
        {{"tables", sampleMap, "--csv", "--fleets-csv"},
         2,
         "--csv and --fleets-csv cannot be given together"},
        {{"tables"}, 2, "No map file given"},
        {{"tables", "/nonexistent/Game.map"}, 1, "Could not read /nonexistent/Game.map"},
    };
    for (const Case& c : cases) {
        CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.message;
        // rfind with position 0 tests whether the text starts with the message, so further lines
        // such as usage help may follow it.
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(TablesCommand, OwnRaceAndSkippedReportsChangeTheMerge) {
    CliRun all = run({"tables", sampleMap, "--own", "2"});
    ASSERT_EQ(all.status, 0) << all.err;
    auto doc = nlohmann::json::parse(all.out);
    EXPECT_EQ(doc["OwnRace"], 2);
    EXPECT_EQ(doc["OwnRaceName"], "Rabbitoids");
    // --skip may be repeated. Both runs have the same own race, so a difference can only come from
    // the reports left out. Player 2 must not be among them, as the own race's report cannot be
    // skipped.
    CliRun skipped =
        run({"tables", sampleMap, "--own", "2", "--skip", "1", "--skip", "3", "--skip", "4"});
    ASSERT_EQ(skipped.status, 0) << skipped.err;
    EXPECT_NE(all.out, skipped.out);
}

// A player number is a whole number from 1 to 16 for each option that takes one: both ends
// are taken in a game of 16 players, 0, 17 and a fraction are refused before the game is read.
TEST(TablesCommand, PlayerNumbersRunFromOneToSixteen) {
    test::TemporaryFolder folder("halvorn-cli-players");
    // Sixteen players are needed to accept the upper end: in the sample, a number in range but
    // without a report is refused for that reason instead.
    const std::string map =
        test::WriteGeneratedGame(folder.path(), {.planets = 64, .players = 16, .width = 600});
    const std::string own = "--own takes a player number from 1 to 16\n";
    const std::string skip = "--skip takes a player number from 1 to 16\n";
    const std::string reportYear = "--report-year takes P=YEAR with a player number from 1 to 16 "
                                   "and a whole-number year\n";
    // In a refused case `ownRace` is not looked at. Skipping player 1 is accepted only together
    // with --own 16, because the own race is otherwise player 1.
    struct Case {
        std::vector<std::string> args;
        std::string refusal; // the first line of the message; "" when accepted
        int ownRace;         // when accepted
    } cases[] = {
        {{"--own", "0"}, own, 0},
        {{"--own", "1"}, "", 1},
        {{"--own", "16"}, "", 16},
        {{"--own", "17"}, own, 0},
        {{"--own", "1.5"}, own, 0},
        {{"--own", "16", "--skip", "0"}, skip, 0},
        {{"--own", "16", "--skip", "1"}, "", 16},
        {{"--skip", "16"}, "", 1},
        {{"--skip", "17"}, skip, 0},
        {{"--skip", "1.5"}, skip, 0},
        {{"--report-year", "0=2400"}, reportYear, 0},
        {{"--report-year", "1=2400"}, "", 1},
        {{"--report-year", "16=2400"}, "", 1},
        {{"--report-year", "17=2400"}, reportYear, 0},
        {{"--report-year", "1.5=2400"}, reportYear, 0},
    };
    for (const Case& c : cases) {
        // The game year is given every time, since --report-year without it is refused with a
        // different message. The report years of 2400 are accepted because they are not higher
        // than it.
        std::vector<std::string> args{"tables", map, "--year", "2400"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun r = run(args);
        // The last two arguments are the option under test and its value; every case has at least
        // these two.
        const std::string what = c.args[c.args.size() - 2] + " " + c.args.back();
        if (!c.refusal.empty()) {
            EXPECT_EQ(r.status, 2) << what;
            // Compares the first line with its line end. If there is no line end, npos + 1 wraps
            // to 0 and the empty text fails the comparison.
            EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.refusal) << what;
            continue;
        }
        EXPECT_EQ(r.status, 0) << what;
        EXPECT_EQ(r.err, "") << what;
        // After a failed run the output need not be JSON, and parsing it would throw and end the
        // test before the remaining cases.
        if (r.status != 0)
            continue;
        EXPECT_EQ(nlohmann::json::parse(r.out)["OwnRace"], c.ownRace) << what;
    }
}

TEST(TablesCommand, AGameWithoutReportsIsRefused) {
    test::TemporaryFolder folder("halvorn-cli-no-reports");
    // The map itself is in order and lists one planet, so only the missing reports can cause the
    // refusal.
    std::ofstream(folder.path() / "Game.map") << "#\tX\tY\tName\r\n1\t1100\t1100\tKent\r\n";
    CliRun r = run({"tables", folder.file("Game.map")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "No Player files found for this map\n");
}

// The wrong file given as MAPFILE, or a map the game has not written yet, prints nothing on
// standard output and exits 2 with one line naming the file.
TEST(TablesCommand, AFileThatIsNoMapWithPlanetsIsRefused) {
    test::TemporaryFolder folder("halvorn-cli-no-map");
    // Supplies Game.pla, a real file of the game that is not its map, for the first case.
    test::CopySample("sample-old", folder.path());
    const fs::path& at = folder.path();
    std::ofstream(at / "Empty.map", std::ios::binary) << "";
    std::ofstream(at / "Header.map", std::ios::binary) << "#\tX\tY\tName\r\n";
    const struct {
        fs::path map;
        const char* refusal;
    } cases[] = {
        {at / "Game.pla",
         " is not a universe map: its first line is not the map's header (#, X, Y, Name)\n"},
        {at / "Empty.map", " is empty\n"},
        {at / "Header.map", " lists no planets: it holds no line after its header\n"},
    };
    for (const auto& c : cases) {
        // Tries both output forms: --csv, and JSON through --year, which needs a value of its own.
        // The refusal must be the same for both.
        for (const char* format : {"--csv", "--year"}) {
            std::vector<std::string> args{"tables", c.map.string(), format};
            if (std::string(format) == "--year")
                args.push_back("2420");
            CliRun r = run(args);
            EXPECT_EQ(r.status, 2) << c.map;
            EXPECT_EQ(r.out, "") << c.map;
            EXPECT_EQ(r.err, c.map.string() + c.refusal);
        }
    }
}

// What goes wrong without stopping the load is said on standard error, once for each file.
TEST(TablesCommand, ACutMapAndAReportOfAnotherGameAreWarnedOf) {
    test::TemporaryFolder folder("halvorn-cli-warnings");
    std::string map = test::CopySample("sample", folder.path()).string();
    // The appended line for planet 31 has no line end, which is how a half-written map looks. The
    // stream is a temporary, so the file is closed before the command reads it.
    std::ofstream(map, std::ios::binary | std::ios::app) << "31\t1390\t1390\tHalf";
    // Opening without `app` replaces the whole report of player 4, leaving one row whose planet is
    // not on the map.
    std::ofstream(folder.path() / "Game.p4", std::ios::binary)
        << "Planet Name\tOwner\r\nElsewhere\tElves\t\t0\t1000\t\t\r\n";
    CliRun r = run({"tables", map});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Warning: Game.map ends inside a line: the game may still be writing it\n"
                     "Warning: Game.p4 names 1 planet that is on no line of the map (Elsewhere); "
                     "those rows were left out, as the map ends inside a line\n");
    // The cut line still counts as a planet: the sample's 30 and this one.
    EXPECT_EQ(nlohmann::json::parse(r.out)["PlanetCount"], 31);
}

// The entry is named as the system spells it: a name in UTF-8 (the system's names outside
// Windows) is printed as it is, not read as game text.
TEST(TablesCommand, AReportThatIsNoRegularFileIsNamedAndTheRestLoads) {
#ifdef _WIN32
    const std::string bases[] = {"Game"};
#else
    const std::string bases[] = {"Game", "Zo\xC3\xAB"};
#endif
    for (const std::string& base : bases) {
        SCOPED_TRACE(base);
        test::TemporaryFolder folder("halvorn-cli-left-out");
        test::CopySample("sample", folder.path());
        // Reports are found by the map's base name, so all files are renamed together and keep
        // their extensions. Renaming a file to its own name does nothing, which covers the base
        // "Game" as well as an entry the iterator meets twice.
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::rename(entry.path(), folder.path() / (base + entry.path().extension().string()));
        fs::remove(folder.path() / (base + ".p3"));
        // A folder now stands where the report of player 3 was: the name exists, but there is no
        // file to read.
        fs::create_directory(folder.path() / (base + ".p3"));
        CliRun r = run({"tables", (folder.path() / (base + ".map")).string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "Warning: " + base + ".p3 is not a regular file and was left out\n");
        // Leaving out a report does not take its race out of the game, so the count stays at 4.
        EXPECT_EQ(nlohmann::json::parse(r.out)["RaceCount"], 4);
    }
}

#ifndef HALVORN_CLI_RENDER
// Built without Qt, the batch tool has no render command and says why.
TEST(TablesCommand, WithoutQtRenderIsRefused) {
    CliRun r = run({"render", sampleMap, "--out", "map.png"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "render draws through Qt, which this halvorn-cli was built without\n");
    EXPECT_EQ(r.out, "");
    // The help must not offer a command that this build refuses.
    EXPECT_EQ(run({"--help"}).out.find("render"), std::string::npos);
}
#endif

#ifdef _WIN32

// Binary mode keeps every CR LF as it is on disk, which the comparisons below depend on. A file
// that cannot be opened gives an empty string.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs halvorn-cli.exe itself through the Windows shell, its standard output sent to a file.
int runProgram(const std::vector<std::string>& args, const fs::path& outFile) {
    fs::path program = fs::absolute(fs::path(HALVORN_BINARY_DIR) / "halvorn-cli.exe");
    // std::system hands the line to cmd.exe, which strips the outermost pair of quotes. The extra
    // pair around the whole command is there to be stripped, so that the program, the arguments
    // and the output file keep theirs. Arguments are quoted but not escaped and so must not
    // contain quotes.
    std::string command = "\"\"" + program.make_preferred().string() + "\"";
    for (const std::string& arg : args)
        command += " \"" + arg + "\"";
    command += " > \"" + outFile.string() + "\"\"";
    return std::system(command.c_str());
}

// Standard output is no text-mode stream: the CSV's CR LF must not become CR CR LF.
TEST(TablesCommandOnWindows, CsvOnStandardOutputKeepsItsLineEnds) {
    test::TemporaryFolder folder("halvorn-cli-stdout");
    std::string map = test::CopySample("sample", folder.path()).string();
    fs::path csv = folder.path() / "planets.csv";
    ASSERT_EQ(runProgram({"tables", map, "--csv"}, csv), 0);
    std::string bytes = fileBytes(csv);
    EXPECT_EQ(bytes.find("\r\r\n"), std::string::npos);
    // Comparing with the in-process run checks the whole content, not just the line ends.
    EXPECT_EQ(bytes, run({"tables", map, "--csv"}).out);
}

// A game whose files a Windows program wrote line by line in the C library's text mode, which
// ends every line with CR LF, reads as the game's own files do.
TEST(TablesCommandOnWindows, FilesWrittenInTextModeReadAsTheGamesOwn) {
    test::TemporaryFolder folder("halvorn-cli-text-mode");
    for (const auto& entry : fs::directory_iterator(sampleFolder.path())) {
        std::string text = fileBytes(entry.path());
        // Erasing the CR leaves `at` on the LF, from where the search goes on. The text then has
        // bare LFs, which text mode writes as CR LF again.
        for (std::size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", at))
            text.erase(at, 1);
        std::ofstream(folder.path() / entry.path().filename()) << text; // text mode
    }
    // Shows first that the round trip gives the map's original bytes, so that a difference in the
    // tables below would not be put down to the wrong cause.
    EXPECT_EQ(fileBytes(folder.path() / "Game.map"), fileBytes(sampleMap));
    CliRun copy = run({"tables", (folder.path() / "Game.map").string(), "--year", "2420"});
    ASSERT_EQ(copy.status, 0) << copy.err;
    EXPECT_EQ(copy.out, run({"tables", sampleMap, "--year", "2420"}).out);
}

#endif

// The sample game with a fleet dump of three fleets and a row that does not fit.
class TablesCommandFleets : public testing::Test {
  protected:
    void SetUp() override {
        test::CopySample("sample", folder.path());
        // Has to come before the new dump is written: where file names ignore case, Game.fle and
        // game.FLE are the same file, and removing it later would delete the new one.
        fs::remove(folder.path() / "Game.fle"); // the sample's own
        // The rows cover a fleet in orbit with no destination ("-- "), one in deep space bound for
        // another fleet, with a comma and a Windows-1252 letter in its name, one cut after two
        // fields, and one whose owner is no race of the game. Binary mode keeps the CR LF ends.
        std::ofstream(folder.path() / "game.FLE", std::ios::binary)
            << "Fleet Name\tX\tY\tPlanet\tDestination\tBattle Plan\tShip Cnt\tIron\tBora\tGerm"
               "\tCol\tFuel\r\n"
               "Humanoids Scout #1\t1065\t1274\tHyenus\t-- \tDefault\t1\t0\t0\t0\t0\t90\r\n"
               "Humanoids \xC6r, Freighter\t1200\t1300\t\tScout #1\tDefault\t3\t5\t6\t7\t800"
               "\t250\r\n"
               "Humanoids Lost #3\t1200\r\n"
               "Ghosts Probe #4\t1019\t1218\tPraaren\tHyenus\tDefault\t1\t0\t0\t0\t0\t5\r\n";
    }
    std::string map() const { return folder.file("Game.map"); }
    test::TemporaryFolder folder{"halvorn-cli-fleets"};
};

TEST_F(TablesCommandFleets, JsonHasOneObjectPerFleetWithNullWhereUnknown) {
    CliRun r = run({"tables", map()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Warning: game.FLE has 1 row that does not fit a fleet dump (line 4: 2 "
                     "fields where 12 are wanted); those rows were left out\n");
    auto fleets = nlohmann::json::parse(r.out)["fleets"];
    ASSERT_EQ(fleets.size(), 3u);
    // The whole object is compared, so an added, missing or renamed key fails too. Warp is null
    // because the dump has no such column, and the three destination fields are null together.
    const nlohmann::json scout = {{"Name", "Humanoids Scout #1"},
                                  {"Owner", "Humanoids"},
                                  {"RaceIndex", 1},
                                  {"X", 1065},
                                  {"Y", 1274},
                                  {"Planet", "Hyenus"},
                                  {"Destination", nullptr},
                                  {"DestX", nullptr},
                                  {"DestY", nullptr},
                                  {"BattlePlan", "Default"},
                                  {"Ships", 1},
                                  {"Iron", 0},
                                  {"Bora", 0},
                                  {"Germ", 0},
                                  {"Colonists", 0},
                                  {"Fuel", 90},
                                  {"Warp", nullptr}};
    EXPECT_EQ(fleets[0], scout);
    EXPECT_EQ(fleets[1]["Name"], "Humanoids \xC3\x86r, Freighter");
    EXPECT_TRUE(fleets[1]["Planet"].is_null());
    EXPECT_EQ(fleets[1]["Destination"], "Scout #1");
    // The destination is a fleet given without its race name, and the coordinates are that fleet's
    // own position, 1065,1274.
    EXPECT_EQ(fleets[1]["DestX"], 1065);
    EXPECT_EQ(fleets[1]["DestY"], 1274);
    EXPECT_EQ(fleets[1]["Colonists"], 800);
    // No race of the game is called "Ghosts".
    EXPECT_TRUE(fleets[2]["Owner"].is_null());
    EXPECT_TRUE(fleets[2]["RaceIndex"].is_null());
    // A destination is looked up even when the fleet's owner is unknown; here it is the planet
    // Hyenus.
    EXPECT_EQ(fleets[2]["DestX"], 1065);
}

TEST_F(TablesCommandFleets, FleetsCsvHasTheSameColumns) {
    CliRun r = run({"tables", map(), "--fleets-csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Null becomes an empty field, so a row ends in a comma because Warp is unknown. Only the name
    // that holds a comma is quoted, and the row that did not fit is missing here as well.
    EXPECT_EQ(
        r.out,
        "Name,Owner,RaceIndex,X,Y,Planet,Destination,DestX,DestY,BattlePlan,Ships,Iron,Bora,"
        "Germ,Colonists,Fuel,Warp\r\n"
        "Humanoids Scout #1,Humanoids,1,1065,1274,Hyenus,,,,Default,1,0,0,0,0,90,\r\n"
        "\"Humanoids \xC3\x86r, Freighter\",Humanoids,1,1200,1300,,Scout #1,1065,1274,Default,"
        "3,5,6,7,800,250,\r\n"
        "Ghosts Probe #4,,,1019,1218,Praaren,Hyenus,1065,1274,Default,1,0,0,0,0,5,\r\n");
}

TEST(TablesCommand, AGameWithoutFleetDumpHasAnEmptyFleetList) {
    test::TemporaryFolder folder("halvorn-cli-no-fleets");
    std::string map = test::CopySample("sample-old", folder.path()).string();
    CliRun json = run({"tables", map});
    ASSERT_EQ(json.status, 0) << json.err;
    // The key is present with an empty array, so a reader can loop over the fleets without a
    // special case. The CSV likewise keeps its header.
    EXPECT_EQ(nlohmann::json::parse(json.out)["fleets"], nlohmann::json::array());
    CliRun csv = run({"tables", map, "--fleets-csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, "Name,Owner,RaceIndex,X,Y,Planet,Destination,DestX,DestY,BattlePlan,Ships,"
                       "Iron,Bora,Germ,Colonists,Fuel,Warp\r\n");
}

TEST(TablesCommand, HelpAndVersion) {
    // --help is answered although no map is given, which is otherwise refused.
    CliRun help = run({"tables", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--report-year P=Y"), std::string::npos);
    EXPECT_NE(help.out.find("--fleets-csv"), std::string::npos);
    CliRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // Only the program's name is checked, so a new version number does not break the test.
    EXPECT_EQ(version.out.rfind("halvorn-cli ", 0), 0u);
}

} // namespace
} // namespace halvorn
