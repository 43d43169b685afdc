/*
 * Runs the tool's commands on the files of a sample game and checks exit status, output and error
 * text. The fixture writes a fresh set of files into a temporary folder for each of its tests,
 * which read the turn file directly or dump its planets, load that dump and expect the same tables
 * and picture. Other tests settle which year is used and how wrong, missing or shortened files are
 * refused. The last test repeats the comparison on real game files and is skipped where there are
 * none.
 */
#include "cli_run_helpers.h"
#include "common/temporary_folder.h"
#include "files/file_names.h"
#include "files/read_file.h"
#include "testing/game_file_writer.h"
#include "testing/turn_game_sample.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and other bytes untranslated. The stream is a temporary, so the file
// is closed by the end of the statement and a command run next sees all of it.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Uses EXPECT because ASSERT needs a function that returns void. A failed read is recorded against
// the test, which goes on with an empty string.
std::string readBytes(const fs::path& path) {
    Result<std::string> bytes = ReadWholeFile(path.string());
    EXPECT_TRUE(bytes) << path.string() << ": " << bytes.reason();
    return bytes.valueOr("");
}

// Kept as text because it serves both as the --year argument and as part of the expected output.
const std::string SampleYear = std::to_string(2400 + test::SampleTurn);

// The sample game's turn files and universe dump in `folder`.
void writeSampleTurn(const fs::path& folder, const test::TurnGameSample& sample) {
    fs::create_directories(folder);
    writeBytes(folder / "Game.xy", test::WriteUniverseFile(sample.universe));
    writeBytes(folder / "Game.m1", test::WriteTurnFile(sample.turn));
    writeBytes(folder / "Game.h1", test::WriteHistoryFile(sample.history));
    writeBytes(folder / "Game.x1", test::WriteOrderFile(sample.orders));
    writeBytes(folder / "Game.map", test::SampleMapText(sample.universe));
}

// Members are initialised in the order they are declared, so folder must stay above turn, which is
// built from its path.
class TurnFileCommands : public ::testing::Test {
  protected:
    test::TemporaryFolder folder{"halvorn-cli-turn"};
    test::TurnGameSample sample = test::MakeTurnGameSample();
    fs::path turn = folder.path() / "turn";

    void SetUp() override { writeSampleTurn(turn, sample); }
    std::string turnFile() const { return (turn / "Game.m1").string(); }
    std::string mapFile() const { return (turn / "Game.map").string(); }
};

// The planet dump the tool writes, loaded as the game's old report beside the same map, gives
// the tables the turn file gives.
TEST_F(TurnFileCommands, TheDumpOfATurnFileLoadsAsTheTurnFileItself) {
    CliRun planets = run({"dump", turnFile(), "planets"});
    ASSERT_EQ(planets.status, 0) << planets.err;
    EXPECT_EQ(planets.err, "");
    // The twelve characters include the tab, so the first heading must be exactly this and not
    // merely begin with it.
    EXPECT_EQ(planets.out.substr(0, 12), "Planet Name\t");
    const fs::path dump = folder.path() / "dump";
    fs::create_directories(dump);
    // The new folder gets the map and the planet dump and no turn file, so the second command has
    // nothing but the dump to take its planets from.
    writeBytes(dump / "Game.map", readBytes(mapFile()));
    writeBytes(dump / "Game.pla", planets.out);
    // The CSV output is compared as text. The empty string stands for the default JSON output,
    // which is parsed so that the fleets can be taken out first.
    for (const std::string& format : {std::string("--csv"), std::string()}) {
        SCOPED_TRACE(format);
        std::vector<std::string> fromTurn{"tables", mapFile(), "--turn-file", turnFile()};
        std::vector<std::string> fromDump{"tables", (dump / "Game.map").string(), "--year",
                                          SampleYear};
        if (!format.empty()) {
            fromTurn.push_back(format);
            fromDump.push_back(format);
        }
        CliRun a = run(fromTurn);
        CliRun b = run(fromDump);
        ASSERT_EQ(a.status, 0) << a.err;
        ASSERT_EQ(b.status, 0) << b.err;
        // Warnings are allowed here, as long as both ways of loading give the same ones.
        EXPECT_EQ(a.err, b.err);
        if (!format.empty()) {
            EXPECT_EQ(a.out, b.out);
            continue;
        }
        // The fleets come from the turn file, which sees other players' fleets that no planet
        // dump holds; the fleet table's own tests hold it to the fleet dump.
        nlohmann::json turnTables = nlohmann::json::parse(a.out);
        nlohmann::json dumpTables = nlohmann::json::parse(b.out);
        // Checked before the erase, so that a turn file giving no fleets at all cannot pass
        // unnoticed.
        EXPECT_FALSE(turnTables["fleets"].empty());
        turnTables.erase("fleets");
        dumpTables.erase("fleets");
        EXPECT_EQ(turnTables, dumpTables);
    }
    CliRun fleets = run({"dump", turnFile(), "fleets"});
    ASSERT_EQ(fleets.status, 0) << fleets.err;
    EXPECT_EQ(fleets.out.substr(0, 11), "Fleet Name\t");
    // More than one line break means that at least one fleet follows the heading.
    EXPECT_GT(std::count(fleets.out.begin(), fleets.out.end(), '\n'), 1);
}

#ifdef HALVORN_CLI_RENDER
TEST_F(TurnFileCommands, RenderDrawsTheTurnFileAsItsPlanetDump) {
    CliRun planets = run({"dump", turnFile(), "planets"});
    ASSERT_EQ(planets.status, 0) << planets.err;
    const fs::path dump = folder.path() / "dump";
    fs::create_directories(dump);
    writeBytes(dump / "Game.map", readBytes(mapFile()));
    writeBytes(dump / "Game.pla", planets.out);
    // With - as the output, the picture arrives in the captured standard output, where the two
    // runs can be compared without files.
    const std::vector<std::string> drawing{
        "--out", "-", "--size", "200", "--overlays", "biggest,universe,owned", "--then", "names"};
    std::vector<std::string> fromTurn{"render", mapFile(), "--turn-file", turnFile()};
    std::vector<std::string> fromDump{"render", (dump / "Game.map").string(), "--year", SampleYear};
    fromTurn.insert(fromTurn.end(), drawing.begin(), drawing.end());
    fromDump.insert(fromDump.end(), drawing.begin(), drawing.end());
    CliRun a = run(fromTurn);
    CliRun b = run(fromDump);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_FALSE(a.out.empty());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both pictures' bytes on a
    // mismatch.
    EXPECT_TRUE(a.out == b.out) << "the pictures differ";
}
#endif

TEST_F(TurnFileCommands, TheYearIsTheTurnsUnlessGiven) {
    CliRun untyped = run({"tables", mapFile(), "--turn-file", turnFile()});
    ASSERT_EQ(untyped.status, 0) << untyped.err;
    EXPECT_NE(untyped.out.find("\"GameYear\": " + SampleYear), std::string::npos);
    // A typed year later than the turn's replaces it, while 2449, which is earlier than the
    // sample's turn, is refused with status 2.
    CliRun typed = run({"tables", mapFile(), "--turn-file", turnFile(), "--year", "2460"});
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_NE(typed.out.find("\"GameYear\": 2460"), std::string::npos);
    CliRun earlier = run({"tables", mapFile(), "--turn-file", turnFile(), "--year", "2449"});
    EXPECT_EQ(earlier.status, 2);
    EXPECT_EQ(earlier.err, "One or more game files has a Year higher then the Game Year\n");
}

// Bad input: one line naming the file, and the status of the other commands.
TEST_F(TurnFileCommands, BadInputIsRefusedInOneLineNamingTheFile) {
    // The content is no game file, yet the cases below expect the message about the host's file
    // and not one about damage, so the refusal cannot depend on what the file holds.
    writeBytes(turn / "Game.hst", "whatever the host holds");
    writeBytes(turn / "Cut.m1", readBytes(turn / "Game.m1").substr(0, 40));
    const fs::path other = folder.path() / "other";
    // One planet moved by 3 is enough to make the map another universe. The unchanged sample is
    // written first and its map then replaced, so the map is the one file that disagrees.
    test::TurnGameSample moved = sample;
    moved.universe.planets[1].y += 3;
    writeSampleTurn(other, sample);
    writeBytes(other / "Game.map", test::SampleMapText(moved.universe));
    // This folder has the turn file and the universe file but no map, which leads to the message
    // asking for Game.map.
    const fs::path bare = folder.path() / "bare";
    fs::create_directories(bare);
    writeBytes(bare / "Game.m1", readBytes(turn / "Game.m1"));
    writeBytes(bare / "Game.xy", readBytes(turn / "Game.xy"));
    // An empty err means that some message is required but its wording is left open. Status 1
    // belongs to files that could not be read, and status 2 to wrong arguments and unsuitable
    // files.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string m1 = turnFile();
    const std::string missing = (turn / "Game.m9").string();
    // The name holds a two-byte UTF-8 letter, which the message must repeat unchanged.
    const std::string missingUtf8 = (turn / "Zo\xC3\xAB.m9").string();
    const Case cases[] = {
        {{"dump", missing, "planets"}, 1, "Could not read " + missing + ": not a file\n"},
        {{"dump", missingUtf8, "planets"}, 1, "Could not read " + missingUtf8 + ": not a file\n"},
        {{"dump", m1, "races"}, 2, ""},
        {{"dump", m1}, 2, ""},
        {{"dump", (turn / "Game.xy").string(), "planets"},
         2,
         "Game.xy is not a player's turn file: it is the game's universe file\n"},
        {{"dump", (turn / "Game.hst").string(), "fleets"},
         2,
         "Game.hst is the host's file of the whole game: Halvorn never reads it, only a player's "
         "own files\n"},
        {{"dump", (other / "Game.m1").string(), "planets"},
         2,
         "Game.map is not the universe of Game.m1\n"},
        {{"dump", (other / "Game.m1").string(), "fleets"},
         2,
         "Game.map is not the universe of Game.m1\n"},
        {{"dump", (bare / "Game.m1").string(), "planets"},
         2,
         "Game.m1 needs the universe dump Game.map beside it\n"},
        {{"tables", mapFile(), "--turn-file", missing},
         1,
         "Could not read " + missing + ": not a file\n"},
        {{"tables", mapFile(), "--turn-file", (turn / "Game.hst").string()},
         2,
         "Game.hst is the host's file of the whole game: Halvorn never reads it, only a player's "
         "own files\n"},
        {{"tables", (other / "Game.map").string(), "--turn-file", (other / "Game.m1").string()},
         2,
         "Game.map is not the universe of Game.m1\n"},
        {{"tables", mapFile(), "--turn-file"}, 2, ""},
        {{"tables", mapFile(), "--turn-file", m1, "--report-year", "1=2440"},
         2,
         "--report-year cannot be given for player 1: the turn file tells its year\n"},
    };
    for (const Case& c : cases) {
        // The third argument is guarded because one case stops after the file name.
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + (c.args.size() > 2 ? " " + c.args[2] : ""));
        CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // A refused command must leave standard output empty, so that nobody takes part of a table
        // for the whole.
        EXPECT_EQ(r.out, "");
        if (!c.err.empty())
            EXPECT_EQ(r.err, c.err);
        else
            EXPECT_NE(r.err, "");
    }
    // Kept out of the list because the reason given for a cut file is left open: the message must
    // start with the file's name and end in a single line break.
    CliRun cut = run({"dump", (turn / "Cut.m1").string(), "planets"});
    EXPECT_EQ(cut.status, 2);
    EXPECT_EQ(cut.err.rfind("Cut.m1 ", 0), 0u) << cut.err;
    EXPECT_EQ(std::count(cut.err.begin(), cut.err.end(), '\n'), 1) << cut.err;
}

// A turn file cut at any length, or one of its files cut, is refused in one line naming it.
TEST_F(TurnFileCommands, EveryCutOfTheGamesFilesIsRefusedInOneLine) {
    // The command names Game.m1 each time, so a cut in one of the other three shows that they are
    // read along with it and that the message blames the right one.
    for (const char* name : {"Game.m1", "Game.xy", "Game.h1", "Game.x1"}) {
        const std::string whole = readBytes(turn / name);
        // Lengths go up in steps of 7 and stop short of the full size: a file of 20 bytes would be
        // tried at 0, 7 and 14.
        for (std::size_t length = 0; length < whole.size(); length += 7) {
            SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(length));
            writeBytes(turn / name, whole.substr(0, length));
            CliRun r = run({"dump", turnFile(), "planets"});
            EXPECT_EQ(r.status, 2) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
        }
        // Put back before the next name, so that one file at a time is damaged and the message can
        // be held to its name.
        writeBytes(turn / name, whole);
    }
}

#ifdef HALVORN_CLI_HISTORY
TEST_F(TurnFileCommands, HistoryRecordTakesTheTurnsYear) {
    const std::string db = folder.file("turns.sqlite");
    CliRun recorded = run({"history", "record", mapFile(), "--turn-file", turnFile(), "--db", db});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    EXPECT_EQ(recorded.out, "Recorded the turn of " + SampleYear + " in " + db + "\n");
    // The same turn file is recorded again under a typed year, which gives the database a second
    // turn to compare with the first.
    CliRun later = run(
        {"history", "record", mapFile(), "--turn-file", turnFile(), "--db", db, "--year", "2455"});
    ASSERT_EQ(later.status, 0) << later.err;
    EXPECT_EQ(later.out, "Recorded the turn of 2455 in " + db + "\n");
    // With neither --turn-file nor --year the command must fail, so the year of the first run came
    // from the turn file.
    CliRun without = run({"history", "record", mapFile(), "--db", db});
    EXPECT_EQ(without.status, 2);
    // The turn file's fleets were recorded with both turns, though no fleet dump lies beside
    // the map: the same fleets both years, so none came or went.
    CliRun changes = run({"history", "changes", "--db", db});
    ASSERT_EQ(changes.status, 0) << changes.err;
    EXPECT_EQ(changes.err, "");
    nlohmann::json fleets = nlohmann::json::parse(changes.out)["fleets"];
    // is_array is needed beside empty because a missing "fleets" member would read as null, and
    // the library calls null empty too.
    EXPECT_TRUE(fleets.is_array() && fleets.empty()) << fleets.dump();
}
#endif

// The game's own files, where they lie beside the repository (never copied into it): for each
// year with the game's dumps, the dumps made from the turn files are the game's byte for byte,
// and the tables of the turn file are those of the game's dump.
TEST(RealTurnFileCommands, DumpsAndTablesOfTheTurnFilesAreThoseOfTheGamesDumps) {
    // The path is set when the tests are built. A machine without these files skips the test and
    // does not fail it.
    const fs::path real = HALVORN_REAL_TURN_FILES_DIR;
    if (!fs::is_directory(real))
        GTEST_SKIP() << "the game's own files are not at " << real.string();
    int years = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
        const fs::path folder = entry.path();
        const std::string pla = FindFileIgnoringCase((folder / "Game.pla").string());
        const std::string turnFile = FindFileIgnoringCase((folder / "Game.m1").string());
        // An empty path means that no such file was found. Entries that are not folders, or that
        // lack the planet dump or the turn file, are passed over and not counted.
        if (!entry.is_directory() || pla.empty() || turnFile.empty())
            continue;
        SCOPED_TRACE(folder.filename().string());
        ++years;
        CliRun planets = run({"dump", turnFile, "planets"});
        ASSERT_EQ(planets.status, 0) << planets.err;
        // The whole text is compared, headings and line ends included; on a mismatch the paths are
        // printed and not the two dumps.
        EXPECT_TRUE(planets.out == readBytes(pla)) << "dump planets differs from " << pla;
        CliRun fleets = run({"dump", turnFile, "fleets"});
        ASSERT_EQ(fleets.status, 0) << fleets.err;
        const std::string fle = FindFileIgnoringCase((folder / "Game.fle").string());
        EXPECT_TRUE(fleets.out == readBytes(fle)) << "dump fleets differs from " << fle;
        const std::string map = FindFileIgnoringCase((folder / "Game.map").string());
        // The year for the second run is cut out of this output: "GameYear": with its quotes,
        // colon and space is 12 characters long, and the four after it are the year.
        CliRun fromTurn = run({"tables", map, "--turn-file", turnFile});
        ASSERT_EQ(fromTurn.status, 0) << fromTurn.err;
        // The game's dump is of the turn's year, which the turn file tells.
        const std::string year = fromTurn.out.substr(fromTurn.out.find("\"GameYear\": ") + 12, 4);
        CliRun fromDump = run({"tables", map, "--year", year});
        ASSERT_EQ(fromDump.status, 0) << fromDump.err;
        EXPECT_EQ(fromTurn.err, fromDump.err);
        // The turn file tells each fleet's warp, which the fleet dump does not: all else is the
        // same.
        nlohmann::json turnTables = nlohmann::json::parse(fromTurn.out);
        const nlohmann::json dumpTables = nlohmann::json::parse(fromDump.out);
        // The loop below uses one index for both lists, so it must not run when their sizes
        // differ. Fleets are paired by position, which makes their order part of the check.
        ASSERT_EQ(turnTables["fleets"].size(), dumpTables["fleets"].size());
        for (std::size_t f = 0; f < dumpTables["fleets"].size(); ++f) {
            // The dump's Warp has to be null already, because the turn's is set to null next and
            // the two are then compared as a whole.
            EXPECT_TRUE(dumpTables["fleets"][f]["Warp"].is_null());
            turnTables["fleets"][f]["Warp"] = nullptr;
        }
        EXPECT_TRUE(turnTables == dumpTables) << "tables differ in " << year;
    }
    // Without this, a folder in which no year qualified would count as passed although nothing was
    // compared.
    if (years == 0)
        GTEST_SKIP() << "no year with the game's own dumps at " << real.string();
}

} // namespace
} // namespace halvorn
