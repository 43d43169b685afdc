#include "common/outcome.h"
#include "history/turn_changes.h"
#include "history/turn_figures.h"
#include "history/turn_record.h"
#include "history_test_helpers.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// The sample game's three turns, generated once for the suite.
class RecordedTurns : public ::testing::Test {
  protected:
    // Generating the turns is shared by the suite; the tests just read them, so one copy serves
    // all.
    static void SetUpTestSuite() { game = new ThreeTurns; }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    void SetUp() override {
        path = folder.file("Game-history.sqlite");
        ASSERT_EQ(test::RecordThreeTurns(*game, path), "");
    }

    // A failed open is reported here and gives null. Callers that dereference the result directly
    // count on the open succeeding.
    std::unique_ptr<HistoryFile> open() {
        Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(path, HistoryAccess::Read);
        EXPECT_TRUE(opened.ok()) << opened.reason();
        return std::move(opened).valueOr(nullptr);
    }
    std::vector<TurnSummary> summaries() {
        // The opened file is a temporary that lives until the end of this statement, so it is
        // closed before the list is returned and leaves no connection behind for a following
        // write.
        Result<std::vector<TurnSummary>> turns = ReadTurnSummaries(*open());
        EXPECT_EQ(turns.reason(), "");
        return std::move(turns).valueOr({});
    }
    std::vector<PlanetRow> planets(int year) {
        Result<std::vector<PlanetRow>> rows = ReadTurnPlanets(*open(), year);
        EXPECT_EQ(rows.reason(), "");
        return std::move(rows).valueOr({});
    }

    // Another program's connection, holding the write lock until it commits; none when it
    // could not take it.
    sqlite3* otherWriter() {
        sqlite3* other = nullptr;
        if (sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM Turns WHERE Year = 0;", nullptr,
                         nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(other);
            return nullptr;
        }
        return other;
    }

    static ThreeTurns* game;
    test::TemporaryFolder folder{"halvorn-history"};
    std::string path;
};
ThreeTurns* RecordedTurns::game = nullptr;

// The stored turn equals the generated tables it was recorded from, cell for cell.
void ExpectTurnStored(const TurnSummary& stored, const std::vector<PlanetRow>& planets,
                      const LoadedTurn& generated, int year) {
    const ProgramState& program = generated.program;
    const MainWindowState& window = generated.window;
    EXPECT_EQ(stored.year, year);
    EXPECT_EQ(stored.mapFile, "Game.map");
    EXPECT_EQ(stored.ownRaceName, window.OwnRaceName);
    EXPECT_EQ(stored.reportFormat, program.ReportFormat);
    EXPECT_EQ(stored.planetCount, window.PlanetCount);
    // A failure here ends this helper and not the calling test. It guards the indexing below,
    // where race r is at position r - 1.
    ASSERT_EQ(static_cast<int>(stored.races.size()), window.RaceCount);
    for (int r = 1; r <= window.RaceCount; ++r) {
        const RecordedRace& race = stored.races[r - 1];
        EXPECT_EQ(race.race, r);
        for (int f = 1; f <= field::Count; ++f)
            EXPECT_EQ(race.fields[f].textForm(), program.races(f, r).textForm())
                << year << " race " << r << " " << field::name(f);
        EXPECT_EQ(race.colour, program.RaceColours[r]);
        // The score is not one of the compared fields; it is worked out again from the generated
        // planets under the race's name.
        EXPECT_EQ(race.score, RaceScore(window.planets, race.name()));
    }
    ASSERT_EQ(planets.size(), window.planets.size());
    for (std::size_t i = 0; i < planets.size(); ++i)
        for (int c :
             {col::Number, col::Name, col::Owner, col::Starbase, col::Population, col::Defenses,
              col::Mines, col::Factories, col::Resources, col::Hab, col::ReportAge, col::Score}) {
            EXPECT_EQ(planets[i][c].textForm(), window.planets[i][c].textForm())
                << year << " planet " << i + 1 << " " << col::name(c);
            // The text forms alone would not tell the number 100 from the text "100", so the type
            // of the cell is compared too.
            EXPECT_EQ(planets[i][c].isText(), window.planets[i][c].isText())
                << year << " planet " << i + 1 << " " << col::name(c);
        }
}

TEST_F(RecordedTurns, EachTurnKeepsItsTablesAsGenerated) {
    std::vector<TurnSummary> turns = summaries();
    ASSERT_EQ(turns.size(), 3u);
    for (int k = 0; k < 3; ++k)
        ExpectTurnStored(turns[k], planets(ThreeTurns::Years[k]), game->turn(k),
                         ThreeTurns::Years[k]);
}

TEST_F(RecordedTurns, TheGameTextsComeBackAsTheyWere) {
    // The planet "Ærø" is written in Windows-1252: bytes C6 72 F8.
    bool found = false;
    // The rows read back must hold the single byte encoding of the game again, not the UTF-8 of
    // the file.
    for (const PlanetRow& planet : planets(2400))
        found = found || planet[col::Name].equals(std::string_view("\xC6r\xF8"));
    EXPECT_TRUE(found);
    // The file holds it as UTF-8, so other tools show it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM Planets WHERE Name = 'Ærø'", -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    // The planet has one row in each of the three recorded turns.
    EXPECT_EQ(sqlite3_column_int(query, 0), 3);
    sqlite3_finalize(query);
    sqlite3_close(db);
}

TEST_F(RecordedTurns, TheTakenPlanetMovesBetweenTheRacesTotals) {
    std::vector<TurnSummary> turns = summaries();
    auto planetsOf = [](const TurnSummary& turn, const std::string& name) {
        for (const RecordedRace& race : turn.races)
            if (race.name() == name)
                return race.fields[field::TotalPlanets].Val();
        // Stands for a race that is not in the turn. It is written as a double because the returns
        // of the lambda must agree in type.
        return -1.0;
    };
    // One planet changes hands between the first two turns, so one total falls by 1 and the other
    // rises by 1.
    EXPECT_EQ(planetsOf(turns[1], "Humanoids"), planetsOf(turns[0], "Humanoids") - 1);
    EXPECT_EQ(planetsOf(turns[1], "Nucleotids"), planetsOf(turns[0], "Nucleotids") + 1);
}

TEST_F(RecordedTurns, RecordingAYearAgainReplacesIt) {
    // The year 2401 now holds the tables of the third turn.
    ASSERT_EQ(RecordInto(path, game->turn(2), 2401), "");
    std::vector<TurnSummary> turns = summaries();
    ASSERT_EQ(turns.size(), 3u);
    // The neighbouring years are compared as well, so a replacement that touched more than its own
    // year would show.
    ExpectTurnStored(turns[0], planets(2400), game->turn(0), 2400);
    ExpectTurnStored(turns[1], planets(2401), game->turn(2), 2401);
    ExpectTurnStored(turns[2], planets(2402), game->turn(2), 2402);
    // And nothing of the replaced turn stayed behind.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT (SELECT count(*) FROM Planets WHERE Year = 2401),"
                       " (SELECT count(*) FROM Races WHERE Year = 2401)",
                       -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    // Rows left from the old 2401 would push these counts above those of the third turn, even if
    // the readers happened to pass over them.
    EXPECT_EQ(sqlite3_column_int(query, 0), game->turn(2).window.PlanetCount);
    EXPECT_EQ(sqlite3_column_int(query, 1), game->turn(2).window.RaceCount);
    sqlite3_finalize(query);
    sqlite3_close(db);
}

TEST_F(RecordedTurns, AYearOutsideTheGamesYearsIsRefusedAndNothingWritten) {
    std::string before = FileBytes(path);
    // Both ends of the range are tried from just outside: 0 below the first valid year 1, and
    // 32768 above the last, 32767.
    for (int year : {0, -1, 32768}) {
        std::string error = RecordInto(path, game->turn(0), year);
        EXPECT_EQ(error, "A turn needs its game year, a whole number from 1 to 32767") << year;
    }
    // Comparing the bytes shows more than the three turns below could: not even a change that was
    // undone or left no row has altered the file.
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(summaries().size(), 3u);
}

TEST_F(RecordedTurns, HasTurnNamesTheRecordedYears) {
    std::unique_ptr<HistoryFile> file = open();
    EXPECT_EQ(test::ValueOf(HasTurn(*file, 2401)), true);
    EXPECT_EQ(test::ValueOf(HasTurn(*file, 2403)), false);
    EXPECT_EQ(test::ValueOf(ReadTurnYears(*file)), (std::vector<int>{2400, 2401, 2402}));
}

TEST_F(RecordedTurns, ATurnIsUnchangedOnlyWhileItsPlanetsAreAsRecorded) {
    std::unique_ptr<HistoryFile> file = open();
    const PlanetTable& first = game->turn(0).window.planets;
    EXPECT_EQ(test::ValueOf(TurnUnchanged(*file, 2400, first)), true);
    // The next turn's files differ from what 2400 recorded.
    EXPECT_EQ(test::ValueOf(TurnUnchanged(*file, 2400, game->turn(1).window.planets)), false);
    EXPECT_EQ(test::ValueOf(TurnUnchanged(*file, 2403, first)), false);
    // One cell is enough, and a number written as text is another cell.
    PlanetTable edited = first;
    edited.back()[col::Mines] = Cell::text(edited.back()[col::Mines].textForm());
    EXPECT_EQ(test::ValueOf(TurnUnchanged(*file, 2400, edited)), false);
}

TEST(ProposeTurnYear, TheLoadedYearUnlessTheGameChangedSinceItWasRecorded) {
    struct Case {
        int loaded;
        std::vector<int> recorded;
        bool unchanged;
        std::optional<int> proposed;
    };
    const Case cases[] = {
        {2483, {}, false, 2483},
        {0, {}, false, std::nullopt},
        {2484, {2482, 2483}, false, 2484},       // a new year typed
        {2483, {2482, 2483}, true, 2483},        // the same files again: replacing is asked
        {2483, {2482, 2483}, false, 2484},       // reloaded after the game moved on
        {2482, {2482, 2483, 2490}, false, 2491}, // after the last, not after the loaded year
        {0, {2482, 2483}, false, 2484},
        {32767, {32767}, false, 32767}, // no year after the last one
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposeTurnYear(c.loaded, c.recorded, c.unchanged), c.proposed)
            << c.loaded << " unchanged " << c.unchanged;
}

TEST(ParseTurnYear, AWholeNumberInTheGamesYears) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"2483", 2483},           {"1", 1},
        {"32767", 32767},         {"0", std::nullopt},
        {"-5", std::nullopt},     {"32768", std::nullopt},
        {"2483.5", std::nullopt}, {"soon", std::nullopt},
        {"", std::nullopt}};
    for (const auto& [text, year] : cases)
        EXPECT_EQ(ParseTurnYear(text), year) << text;
}

// A history whose table has gone (another tool dropped it): every reader that needs the table
// fails, naming the file and giving SQLite's words for the cause.
TEST_F(RecordedTurns, AReaderThatCannotReadNamesTheFileAndTheCause) {
    using Reader = std::function<Status(HistoryFile&)>;
    const Reader hasTurn = [](HistoryFile& file) { return HasTurn(file, 2401).status(); };
    const Reader years = [](HistoryFile& file) { return ReadTurnYears(file).status(); };
    const Reader summaries = [](HistoryFile& file) { return ReadTurnSummaries(file).status(); };
    const Reader planets = [](HistoryFile& file) { return ReadTurnPlanets(file, 2401).status(); };
    const Reader changes = [](HistoryFile& file) {
        return ReadTurnChanges(file, 2400, 2401).status();
    };
    struct Case {
        const char* dropped;
        const char* reader;
        const Reader& read;
    };
    // A reader is listed once for each table dropped from under it. `ReadTurnChanges` stands here
    // with both Turns and Planets, and must name whichever is gone.
    const Case cases[] = {
        {"Turns", "HasTurn", hasTurn},
        {"Turns", "ReadTurnYears", years},
        {"Turns", "ReadTurnSummaries", summaries},
        {"Races", "ReadTurnSummaries", summaries},
        {"Planets", "ReadTurnPlanets", planets},
        {"Turns", "ReadTurnChanges", changes},
        {"Planets", "ReadTurnChanges", changes},
    };
    for (const Case& c : cases) {
        // Each case damages a copy named after it, such as "ReadTurnChanges-Planets.sqlite", so
        // the drops do not add up and the name in the message belongs to one case.
        std::string damaged = folder.file(std::string(c.reader) + "-" + c.dropped + ".sqlite");
        WriteBytes(damaged, FileBytes(path));
        ASSERT_EQ(RunSql(damaged, std::string("DROP TABLE ") + c.dropped), "");
        Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(damaged, HistoryAccess::Read);
        // Opening must still work without the table; the failure is expected from the reader, not
        // from here.
        ASSERT_TRUE(opened.ok()) << opened.reason();
        EXPECT_EQ(test::FailureOf(c.read(**opened)),
                  "Could not read the turn history " + damaged + ": no such table: " + c.dropped)
            << c.reader << " without " << c.dropped;
    }
}

// Another program holds the write lock for a while: the recording waits for it and succeeds.
TEST_F(RecordedTurns, ASecondWriterWaitsForTheFirst) {
    sqlite3* other = otherWriter();
    ASSERT_NE(other, nullptr);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    std::string error = RecordInto(path, game->turn(0), 2403);
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(error, "");
    EXPECT_EQ(summaries().size(), 4u);
}

// The waiter's hook runs while another program holds the lock: here it ends that program's
// write, and the recording goes on. Without the hook's help it gives up after its time.
TEST_F(RecordedTurns, AWaitCallsItsHookUntilTheLockIsFreedOrItsTimeIsUp) {
    sqlite3* other = otherWriter();
    ASSERT_NE(other, nullptr);
    Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(path, HistoryAccess::Record);
    ASSERT_TRUE(opened.ok()) << opened.reason();
    int calls = 0;
    (*opened)->setWait(HistoryWait{100, [&calls] { ++calls; }});
    TurnTables turn = TurnTablesOf(game->turn(0).program, game->turn(0).window, 2403);
    EXPECT_EQ(RecordTurn(**opened, turn).status().reason(),
              path + " is in use by another program: try again when it has finished");
    EXPECT_GT(calls, 0);
    (*opened)->setWait(HistoryWait{HistoryBusyMilliseconds, [other] {
                                       sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
                                   }});
    EXPECT_EQ(test::ValueOf(RecordTurn(**opened, turn)), Recorded::Added);
    sqlite3_close(other);
    EXPECT_EQ(summaries().size(), 4u);
}

#ifndef _WIN32
// A writer killed inside its transaction: the file opens, the turn being replaced is the old
// one still, and the other turns are whole.
TEST_F(RecordedTurns, AKillDuringRecordingLeavesTheOldTurnsWhole) {
    // Replaces 2401 with the third turn's tables and is killed before committing.
    ASSERT_EQ(KillDuringRecording(path, game->turn(2), 2401), "");
    // The rows of the new 2401 are in the file or its journal, uncommitted.
    EXPECT_TRUE(fs::exists(path + "-journal"));

    std::vector<TurnSummary> turns = summaries();
    ASSERT_EQ(turns.size(), 3u);
    for (int k = 0; k < 3; ++k)
        ExpectTurnStored(turns[k], planets(ThreeTurns::Years[k]), game->turn(k),
                         ThreeTurns::Years[k]);
    // The next recording goes ahead as usual.
    EXPECT_EQ(RecordInto(path, game->turn(2), 2401), "");
    ExpectTurnStored(summaries()[1], planets(2401), game->turn(2), 2401);
}
#endif

} // namespace
} // namespace halvorn
