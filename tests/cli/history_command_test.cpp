/*
 * Drives the history commands record, show and changes on a copy of the sample game and checks
 * exit status, both outputs and the bytes of the files involved. The fixture's SetUp makes the
 * copy, and most tests first record two turns, editing the report between them so that the years
 * differ. These runs happen in the test's own process. The last test stands apart: it generates a
 * large game, starts the real binary again and again, kills it on the way and reads the history
 * back after each kill.
 */
#include "cli/cli_main.h"
#include "cli_run_helpers.h"
#include "common/sample_game.h"
#include "common/turn_games.h"
#include "history/history_file.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string cliBinary = std::string(HALVORN_BINARY_DIR) + "/halvorn-cli";
// Generates the large game for the kill test, the one test here that the small sample would not
// serve.
const std::string makegameBinary = std::string(HALVORN_BINARY_DIR) + "/halvorn-makegame";

// Each test gets its own copy of the sample, so it may edit the map and the reports or damage the
// history without touching another test.
class HistoryCommand : public ::testing::Test {
  protected:
    test::TemporaryFolder folder{"halvorn-cli-history"};
    std::string map;
    std::string db;

    void SetUp() override {
        map = test::CopySample("sample", folder.path()).string();
        // Where the tool puts the history when no --db is given: beside the map. The tests rely on
        // this when they pass only `map` and then look at `db`.
        db = (folder.path() / "Game-history.sqlite").string();
    }
    // The sample as 2400, then 2401 with Hyenus taken by the Nucleotids.
    void recordTwoTurns() {
        CliRun first = run({"history", "record", map, "--year", "2400"});
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(first.out, "Recorded the turn of 2400 in " + db + "\n");
        // Changes the owner in the report on disk, so after this helper the game files hold the
        // state of 2401. A test that needs the figures of 2400 has to read them before calling it.
        ASSERT_EQ(test::SetReportField(folder.path(), "Hyenus", 2, "Nucleotids"), 3);
        CliRun second = run({"history", "record", map, "--year", "2401"});
        ASSERT_EQ(second.status, 0) << second.err;
    }
};

TEST_F(HistoryCommand, ShowPrintsTheFiguresOfEachYearAndRaceAsTablesHadThem) {
    // Taken before recordTwoTurns, which gives Hyenus a new owner. Tables made afterwards would
    // match the turn of 2401 and not the one of 2400 compared below.
    CliRun tables = run({"tables", map});
    ASSERT_EQ(tables.status, 0);
    Json generated = Json::parse(tables.out);
    recordTwoTurns();
    CliRun shown = run({"history", "show", map});
    ASSERT_EQ(shown.status, 0) << shown.err;
    Json doc = Json::parse(shown.out);
    EXPECT_EQ(doc["History"], db);
    // An assertion and not an expectation, because the lines below index into the array.
    ASSERT_EQ(doc["turns"].size(), 2u);
    const Json& first = doc["turns"][0];
    EXPECT_EQ(first["Year"], 2400);
    EXPECT_EQ(first["MapFile"], "Game.map");
    EXPECT_EQ(first["OwnRaceName"], "Humanoids");
    EXPECT_EQ(first["ReportFormat"], 30);
    EXPECT_EQ(first["PlanetCount"], 30);
    // Both outputs are walked with one index, so they must list the same number of races in the
    // same order. The comparison of RaceName in the loop guards the order.
    ASSERT_EQ(first["races"].size(), generated["races"].size());
    for (std::size_t r = 0; r < first["races"].size(); ++r) {
        const Json& race = first["races"][r];
        const Json& table = generated["races"][r];
        EXPECT_EQ(race["RaceName"], table["RaceName"]);
        EXPECT_EQ(race["Planets"], table["TotalPlanets"]);
        EXPECT_EQ(race["Population"], table["TotalPopulation"]);
        EXPECT_EQ(race["Resources"], table["TotalResources"]);
        EXPECT_EQ(race["Mines"], table["TotalMines"]);
        EXPECT_EQ(race["Factories"], table["TotalFactories"]);
        EXPECT_EQ(race["Territory"], table["Territory"]);
        // The score of a race is checked against the planets: the Score of each planet whose Owner
        // is the race is added up. A race without planets would have 0.
        int score = 0;
        for (const Json& planet : generated["planets"])
            if (planet["Owner"] == table["RaceName"])
                score += planet["Score"].get<int>();
        EXPECT_EQ(race["Score"], score);
    }
    // The turns come in ascending order of year, so the second recording is at index 1.
    EXPECT_EQ(doc["turns"][1]["Year"], 2401);
}

TEST_F(HistoryCommand, ShowAsCsvHasOneRowPerYearAndRace) {
    recordTwoTurns();
    // Reads by --db instead of by the map, the other way to name the history.
    CliRun shown = run({"history", "show", "--db", db, "--csv"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    std::istringstream lines(shown.out);
    std::vector<std::string> rows;
    // getline splits at LF only, so the CR of each CR LF stays at the end of the row. That is why
    // the expected header below ends in \r.
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    // One header and two years of four races: 1 + 2 x 4 = 9. The rows of 2400 are 1 to 4, and 2401
    // starts at row 5.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], "Year,Race,Planets,Population,Resources,Mines,Factories,Territory,Score\r");
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // same idiom is used in the tests below.
    EXPECT_EQ(rows[1].rfind("2400,Humanoids,4,", 0), 0u) << rows[1];
    EXPECT_EQ(rows[5].rfind("2401,", 0), 0u) << rows[5];
}

TEST_F(HistoryCommand, ChangesComparesTheLastTwoYearsByDefault) {
    recordTwoTurns();
    // With neither --from nor --to the last two recorded years are taken, here 2400 and 2401.
    CliRun changes = run({"history", "changes", map});
    ASSERT_EQ(changes.status, 0) << changes.err;
    Json doc = Json::parse(changes.out);
    EXPECT_EQ(doc["From"], 2400);
    EXPECT_EQ(doc["To"], 2401);
    // Exactly one change: Hyenus is the only planet edited between the recordings, so planets that
    // stayed the same must not be listed.
    ASSERT_EQ(doc["changes"].size(), 1u);
    const Json& taken = doc["changes"][0];
    EXPECT_EQ(taken["Name"], "Hyenus");
    EXPECT_EQ(taken["Change"], "Taken");
    EXPECT_EQ(taken["Owner"], "Nucleotids");
    EXPECT_EQ(taken["Before"], "Humanoids");
    EXPECT_EQ(taken["After"], "Nucleotids");

    // The years the wrong way round are refused, with the reason.
    CliRun back =
        run({"history", "changes", "--db", db, "--from", "2401", "--to", "2400", "--csv"});
    // Status 2 stands for a request that cannot be met as given. Nothing may reach standard output
    // then, not even the CSV header.
    EXPECT_EQ(back.status, 2);
    EXPECT_EQ(back.out, "");
    // Only the first line is compared, so the tool is free to add further lines below the reason.
    EXPECT_EQ(back.err.substr(0, back.err.find('\n')),
              "2401 comes after 2400: the changes run from the earlier year to the later one");
    // --to alone compares with the year recorded before it.
    EXPECT_EQ(Json::parse(run({"history", "changes", map, "--to", "2401"}).out)["From"], 2400);
}

// Each turn with the fleet dump the game wrote beside it, and one turn without: the fleets that
// came and went are listed, and a turn whose fleets are unknown is said to be so.
TEST_F(HistoryCommand, ChangesListTheFleetsThatAppearedOrVanished) {
    // The columns of the fleet dump. There is no owner among them: the Owner expected further down
    // is the race name that begins the fleet's name.
    const std::string header = "Fleet Name\tX\tY\tPlanet\tDestination\tBattle Plan\tShip Cnt"
                               "\tIron\tBora\tGerm\tCol\tFuel\r\n";
    // The only fleet at a planet. Its change should therefore name Hyenus, where the others have
    // an empty Planet field.
    const std::string scout = "Humanoids Scout #1\t1065\t1274\tHyenus\t-- \tDefault\t1\t0\t0\t0"
                              "\t0\t90\r\n";
    // Present in both years with the same row, so it must not appear among the changes.
    const std::string miner = "Humanoids Miner #2\t1200\t1300\t\t-- \tDefault\t2\t0\t0\t0\t0"
                              "\t80\r\n";
    // \xF6 is an o with diaeresis in the single-byte encoding of the game's files. The literal is
    // split because the b and e that follow are hex digits and would be taken into the escape.
    const std::string probe = "Insectoids Pr\xF6"
                              "be #3\t1019\t1218\t\t-- \tDefault\t1\t0\t0\t0\t0\t5\r\n";
    const fs::path dump = folder.path() / "Game.fle";
    for (const auto& [year, rows] :
         {std::pair<const char*, std::string>{"2400", scout + miner}, {"2401", miner + probe}}) {
        // The dump is overwritten before each recording: 2400 has scout and miner, 2401 has miner
        // and probe. Between the two the scout vanished and the probe appeared.
        test::WriteBytes(dump, header + rows);
        CliRun recorded = run({"history", "record", map, "--year", year});
        ASSERT_EQ(recorded.status, 0) << recorded.err;
    }
    CliRun changes = run({"history", "changes", map});
    ASSERT_EQ(changes.status, 0) << changes.err;
    EXPECT_EQ(changes.err, "");
    // Compared as whole JSON, so an extra fleet, an extra field or another order fails. The single
    // byte F6 has to come out as the character U+00F6, and a fleet in open space has null for its
    // planet.
    EXPECT_EQ(Json::parse(changes.out)["fleets"],
              Json::parse(R"([{"Name": "Humanoids Scout #1", "Change": "Fleet vanished",
                               "Owner": "Humanoids", "X": 1065, "Y": 1274, "Planet": "Hyenus",
                               "Ships": 1},
                              {"Name": "Insectoids Pr\u00f6be #3", "Change": "Fleet appeared",
                               "Owner": "Insectoids", "X": 1019, "Y": 1218, "Planet": null,
                               "Ships": 1}])"));
    CliRun csv = run({"history", "changes", map, "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // Fleets leave Number empty. Before or After holds the place: the planet's name if there is
    // one, else the coordinates, quoted because they contain a comma. The name is UTF-8 here, so
    // the one byte F6 has become C3 B6.
    EXPECT_EQ(csv.out, "Number,Name,Change,Owner,Before,After\r\n"
                       ",Humanoids Scout #1,Fleet vanished,Humanoids,Hyenus,\r\n"
                       ",Insectoids Pr\xC3\xB6"
                       "be #3,Fleet appeared,Insectoids,,\"1019, 1218\"\r\n");

    // Without a fleet dump, or with one that is none, the turn's fleets are not known: not
    // recorded, rather than recorded as none.
    const struct {
        const char* year;
        const char* dump; // nullptr: no fleet dump
    } withoutFleets[] = {{"2402", nullptr}, {"2403", ""}, {"2404", "#\tX\tY\tName\r\n"}};
    // Three turns without usable fleets: no dump at all, an empty dump, and a dump that has the
    // header of a map file.
    for (const auto& c : withoutFleets) {
        SCOPED_TRACE(c.year);
        // Removed first in every round, so the case without a dump does not find the one of 2401
        // still lying there.
        fs::remove(dump);
        if (c.dump)
            test::WriteBytes(dump, c.dump);
        ASSERT_EQ(run({"history", "record", map, "--year", c.year}).status, 0);
        // --from is fixed at 2401, the last turn with known fleets. By default the second round
        // would compare 2403 with 2402, and two turns without fleets would no longer show which
        // one the message names.
        CliRun unknown = run({"history", "changes", map, "--from", "2401", "--to", c.year});
        ASSERT_EQ(unknown.status, 0) << unknown.err;
        // Null and not an empty list: an empty list would claim that no fleet came or went.
        EXPECT_TRUE(Json::parse(unknown.out)["fleets"].is_null());
        EXPECT_EQ(unknown.err, "The fleets of " + std::string(c.year) +
                                   " were not recorded: only the planets are compared\n");
    }
}

// A table of requests that fail, and one for help, each with its status and the start of its
// message. Afterwards the files are checked for any trace the commands left.
TEST_F(HistoryCommand, ExitStatuses) {
    recordTwoTurns();
    // An existing file that is no database, to be given as --db. It must be refused for reading
    // and for writing alike.
    std::string text = (folder.path() / "notes.txt").string();
    std::ofstream(text, std::ios::binary) << "not a database\r\n";
    std::string missing = (folder.path() / "missing-history.sqlite").string();
    // Two missing folders deep, so recording could succeed only by creating folders, which the
    // last check of this test forbids.
    std::string noFolder = (folder.path() / "no" / "such" / "h.sqlite").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message; // the start of the first line on standard error
    };
    // Status 2 answers a request that is wrong or cannot be met by the turns held, status 1 a file
    // that cannot be read, opened or understood. With --to 2400 there is no turn before the first
    // one, hence "fewer than two turns" although two are recorded. A --year of 0 gets the same
    // answer as no --year.
    const Case cases[] = {
        {{"history"}, 2, "history needs record, show or changes"},
        {{"history", "forget"}, 2, "Unknown history command: forget"},
        {{"history", "record", map}, 2, "history record needs --year"},
        {{"history", "record", map, "--year", "0"}, 2, "history record needs --year"},
        {{"history", "record", map, "--year", "2400.5"}, 2, "--year takes a whole number"},
        {{"history", "record", "--year", "2400"}, 2, "No map file given"},
        {{"history", "record", map, "--year", "2400", "--own", "9"},
         2,
         "No report file of player 9"},
        {{"history", "record", map, "--year", "2400", "--csv"}, 2, "Unknown argument: --csv"},
        {{"history", "record", (folder.path() / "Nope.map").string(), "--year", "2400"},
         1,
         "Could not read"},
        {{"history", "record", map, "--year", "2402", "--db", text},
         1,
         text + " is not a turn history"},
        {{"history", "record", map, "--year", "2402", "--db", noFolder},
         1,
         "Could not open the turn history " + noFolder},
        {{"history", "show"},
         2,
         "history show needs the history file (--db FILE) or the game's MAPFILE"},
        {{"history", "changes", "--csv"},
         2,
         "history changes needs the history file (--db FILE) or the game's MAPFILE"},
        {{"history", "show", map, "--db", db}, 2, "Give the history file"},
        {{"history", "show", "--db", db, "--from", "2400"}, 2, "Unknown argument: --from"},
        {{"history", "show", "--db", missing}, 1, "There is no turn history at " + missing},
        {{"history", "show", "--db", text}, 1, text + " is not a turn history"},
        {{"history", "changes", "--db", db, "--from", "1999"},
         2,
         db + " holds no turn of the year 1999"},
        {{"history", "changes", "--db", db, "--to", "2400"}, 2, db + " holds fewer than two turns"},
        // A year after the last is not recorded, before it is the wrong way round.
        {{"history", "changes", "--db", db, "--from", "2405"},
         2,
         db + " holds no turn of the year 2405"},
        {{"history", "changes", "--db", db, "--from", "soon"}, 2, "--from takes a whole-number"},
        {{"history", "changes", "--db", db, "--to"}, 2, "--to needs a value"},
        {{"history", "changes", "--db", missing}, 1, "There is no turn history"},
        {{"history", "show", "--help"}, 0, ""},
    };
    // Both copies are taken after recordTwoTurns and before the first case, so a write by any of
    // the commands below would show.
    std::string textBefore = test::FileBytes(text);
    std::string dbBefore = test::FileBytes(db);
    for (const Case& c : cases) {
        CliRun r = run(c.args);
        // The subcommand is put before the message because several cases share one. The bare
        // "history" case has no second argument to show.
        std::string label = c.args.size() > 1 ? c.args[1] + " " + c.message : c.message;
        EXPECT_EQ(r.status, c.status) << label << "\n" << r.err;
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << label << "\n" << r.err;
    }
    EXPECT_EQ(test::FileBytes(text), textBefore);
    EXPECT_EQ(test::FileBytes(db), dbBefore);
    // Asking for a history that does not exist must not create it, as opening a database for
    // writing easily would.
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(folder.path() / "no"));
}

// A map cut inside a line lacks the planets after the cut, and a report's cut last row takes
// the previous row's values for the fields it lacks: such a turn is not recorded, and the
// history is not even created.
TEST_F(HistoryCommand, AMapOrReportThatEndsInsideALineIsNotRecorded) {
    // The two kinds of game file, each with the words the refusal uses for the damage: a cut map
    // loses planets, a cut report gives wrong values.
    const struct {
        std::string name;
        std::string harm;
    } cases[] = {{"Game.map", "lack planets"}, {"Game.p1", "hold wrong figures"}};
    for (const auto& c : cases) {
        const std::string path = (folder.path() / c.name).string();
        std::string whole = test::FileBytes(path);
        // Two bytes fewer are enough. The last line then has no line end, and that is the sign of
        // a file still being written, even if all its figures are there.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << whole.substr(0, whole.size() - 2);
        CliRun r = run({"history", "record", map, "--year", "2400"});
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        // The warning comes from loading the game and the refusal from recording. The full text is
        // compared, so it also shows that there is just one warning, for the file that was cut.
        EXPECT_EQ(r.err, "Warning: " + c.name +
                             " ends inside a line: the game may still be writing it\n"
                             "The turn was not recorded: " +
                             path +
                             " ended inside a line when the game was loaded, so the turn "
                             "may " +
                             c.harm +
                             ". Load the game again once the game has written the file whole\n");
        EXPECT_FALSE(fs::exists(db)) << c.name;
        // Put back whole, so the next round has only its own file cut and the recording after the
        // loop can succeed.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << whole;
    }
    // The same command works once the files are whole, which shows that the cut alone was the
    // reason for the refusals.
    CliRun again = run({"history", "record", map, "--year", "2400"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(fs::exists(db));
}

TEST_F(HistoryCommand, ANewerHistoryIsNeitherReadNorWritten) {
    recordTwoTurns();
    // A newer program's file: its version row says one more than this program's.
    const std::string newer = std::to_string(HistorySchemaVersion + 1);
    sqlite3* raw = nullptr;
    // SQLite is used directly here, because the program itself has no way to write a version it
    // does not know.
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, ("UPDATE SchemaVersion SET Version = " + newer).c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // Closed before the bytes are copied on the next line, so the copy has the changed version and
    // no connection of the test is open while the tool runs.
    sqlite3_close(raw);
    std::string before = test::FileBytes(db);
    // One command that reads and one that writes. Both must stop at the version with the same
    // message.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"history", "show", "--db", db},
          std::vector<std::string>{"history", "record", map, "--year", "2405"}}) {
        CliRun r = run(args);
        EXPECT_EQ(r.status, 1) << args[1];
        EXPECT_EQ(r.err, db + " is a turn history of a newer version (" + newer +
                             ") than this program reads (" + std::to_string(HistorySchemaVersion) +
                             ")\n");
    }
    EXPECT_EQ(test::FileBytes(db), before);
}

TEST_F(HistoryCommand, RecordingAYearAgainSaysItReplacedIt) {
    recordTwoTurns();
    CliRun again = run({"history", "record", map, "--year", "2400"});
    EXPECT_EQ(again.status, 0) << again.err;
    // The message differs from the "Recorded" of a first recording, so a user sees that an earlier
    // turn was overwritten. The year is the key: 2400 is replaced although 2401 is the latest.
    EXPECT_EQ(again.out, "Replaced the turn of 2400 in " + db + "\n");
}

// As the other writers do, recording refuses what it would harm or put where no one chose.
TEST_F(HistoryCommand, RecordingRefusesADamagedHistoryAndALinkToNothing) {
    recordTwoTurns();
    ASSERT_EQ(test::DamageFirstPlanetsPage(db), "");
    std::string damaged = test::FileBytes(db);
    CliRun intoDamaged = run({"history", "record", map, "--year", "2402"});
    EXPECT_EQ(intoDamaged.status, 1);
    // Compared only up to the opening bracket, since the detail inside it depends on what the
    // check of the database reports.
    EXPECT_EQ(intoDamaged.err.rfind(
                  "Could not record the turn in " + db + ": it is a damaged turn history (", 0),
              0u)
        << intoDamaged.err;
    // A refused recording must leave even a damaged file as it was, byte for byte, so that
    // whatever can still be read from it is kept.
    EXPECT_EQ(test::FileBytes(db), damaged);

    std::string link = (folder.path() / "link-history.sqlite").string();
    fs::path target = folder.path() / "elsewhere.sqlite";
    // The target is never created, so the link points to nothing. Opening a database through it
    // for writing would make a new file at the target, a place the user did not name.
    fs::create_symlink(target, link);
    CliRun throughLink = run({"history", "record", map, "--year", "2402", "--db", link});
    EXPECT_EQ(throughLink.status, 1);
    EXPECT_EQ(throughLink.err, "Could not open the turn history " + link +
                                   ": it is a link to a file that does not exist\n");
    EXPECT_FALSE(fs::exists(target));
}

// The real batch tool on a 945-planet game, killed at moments spread over its run: every time
// the file opens afterwards and the turns recorded before are as they were.
TEST(HistoryCommandKilled, TheFileOpensAndTheOldTurnsAreWhole) {
    ASSERT_TRUE(fs::exists(cliBinary)) << cliBinary;
    ASSERT_TRUE(fs::exists(makegameBinary)) << makegameBinary;
    test::TemporaryFolder folder("halvorn-cli-history-kill");
    fs::path game = folder.path() / "game";
    // The generator's chatter goes to /dev/null. The size matters: a recording of 945 planets
    // lasts long enough for kills to land inside it.
    ASSERT_EQ(std::system((makegameBinary + " " + game.string() +
                           " --planets 945 --players 16 --width 1600 > /dev/null")
                              .c_str()),
              0);
    std::string map = (game / "Game.map").string();
    std::string db = (folder.path() / "h.sqlite").string();
    // Recorded in this process, so the history is complete and closed before the first child is
    // started.
    for (const char* year : {"2400", "2401"})
        ASSERT_EQ(run({"history", "record", map, "--year", year, "--db", db}).status, 0);
    // What every later reading must equal, taken from the two undisturbed recordings.
    std::string before = run({"history", "show", "--db", db}).out;

    fs::path runtime = folder.path() / "runtime";
    fs::create_directories(runtime);
    // Returns the process id without waiting, unlike RunProgram, because the caller has to kill
    // the child while it runs.
    auto spawn = [&] {
        pid_t child = fork();
        if (child == 0) {
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            if (freopen("/dev/null", "w", stdout) == nullptr) {
                _exit(127);
            }
            // Records 2401 again from unchanged game files. The content is therefore the same
            // whether a kill falls before or after the commit, so one expected text serves for
            // every moment, and only a half-written turn can differ from it.
            execl(cliBinary.c_str(), cliBinary.c_str(), "history", "record", map.c_str(), "--year",
                  "2401", "--db", db.c_str(), nullptr);
            _exit(127);
        }
        return child;
    };
    // How long one whole recording takes, to spread the kills over it.
    auto start = std::chrono::steady_clock::now();
    int status = 0;
    // One run left alone to its end. It gives the time to spread the kills over and shows that the
    // command succeeds when nobody interrupts it.
    waitpid(spawn(), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto whole = std::chrono::steady_clock::now() - start;

    int cutShort = 0;
    constexpr int Kills = 48;
    for (int k = 0; k < Kills; ++k) {
        pid_t child = spawn();
        // The wait grows by 1/48 of a whole run each round: none for k = 0, half for k = 24 and
        // 47/48 for k = 47. If a run takes 480 ms, the kills come 10 ms apart, the last after 470
        // ms.
        std::this_thread::sleep_for(whole * k / Kills);
        // The child may have finished already. It has not been waited for yet, so its process id
        // is still its own and the signal cannot hit another process.
        kill(child, SIGKILL);
        // Only after this is the child surely gone, so nothing writes to the file while it is
        // inspected.
        waitpid(child, &status, 0);
        // Has to come before the reading below: SQLite rolls a left journal back when the database
        // is next opened and read, and the journal file is then gone.
        cutShort += fs::exists(db + "-journal") ? 1 : 0;
        CliRun shown = run({"history", "show", "--db", db});
        ASSERT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.out, before) << "kill " << k;
    }
    // How many kills landed inside a transaction, for the record; the checks hold either way.
    RecordProperty("KillsInsideATransaction", cutShort);
    std::cout << cutShort << " of " << Kills << " kills left a journal to roll back\n";
}

} // namespace
} // namespace halvorn
