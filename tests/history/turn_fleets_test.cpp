/*
 * Follows fleets from the comparison of two tables, through the choice whether a game has fleets
 * to record, to their storage in a history and back. Fleets and changes are turned into lines of
 * text, so that one comparison covers whole rows and a failure shows the difference. The storage
 * tests share one loaded sample game and replace its fleet pointer, while each has a history file
 * of its own. The last group starts from a history in the first layout and checks that reading
 * leaves it alone and recording extends it.
 */
#include "common/outcome.h"
#include "history/sqlite_statement.h"
#include "history/turn_changes.h"
#include "history/turn_figures.h"
#include "history/turn_fleets.h"
#include "history/turn_record.h"
#include "history_test_helpers.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// Fields not set here keep the defaults of FleetRow. A fleet made from a name alone is at 100,
// 200, which is where the expected texts below get that place.
FleetRow fleet(const std::string& name, int32_t x = 100, int32_t y = 200) {
    FleetRow row;
    row.name = name;
    row.x = x;
    row.y = y;
    return row;
}

// Every field of a fleet in one line, so that one comparison shows what differs.
std::string fleetText(const FleetRow& f) {
    // An unset value is written as none, so that it cannot pass for a stored 0.
    auto optional = [](const std::optional<int32_t>& v) {
        return v ? std::to_string(*v) : std::string("none");
    };
    std::string text = f.name + "|" + f.owner + "|" + std::to_string(f.raceIndex) + "|" +
                       std::to_string(f.x) + "," + std::to_string(f.y) + "|" + f.planet + "|" +
                       f.destination + "|" + optional(f.destX) + "," + optional(f.destY) + "|" +
                       f.battlePlan + "|" + std::to_string(f.ships) + "|" + std::to_string(f.iron) +
                       "," + std::to_string(f.bora) + "," + std::to_string(f.germ) + "," +
                       std::to_string(f.colonists) + "|" + std::to_string(f.fuel) + "|" +
                       optional(f.warp) + "|" + (f.seen ? "seen" : "own");
    // Designs are written in the order they are held, so a changed order counts as a difference
    // too. The full fleet below, for instance, ends in |450|9|seen|Scout=4 and then its second
    // design with 3 ships.
    for (const DesignCount& design : f.designs)
        text += "|" + design.design + "=" + std::to_string(design.ships);
    return text;
}

std::vector<std::string> fleetTexts(const FleetTable& fleets) {
    std::vector<std::string> texts;
    for (const FleetRow& f : fleets)
        texts.push_back(fleetText(f));
    return texts;
}

// The order of the changes is kept and therefore tested. The place is the planet for a fleet in
// orbit, as in Hyenus, and otherwise the coordinates, as in 1065, 1274.
std::vector<std::string> changeTexts(const std::vector<FleetChange>& changes) {
    std::vector<std::string> texts;
    for (const FleetChange& change : changes)
        texts.push_back(std::string(FleetChangeKindText(change.kind)) + ": " + change.fleet.name +
                        " at " + FleetPlaceText(change.fleet));
    return texts;
}

TEST(CompareFleets, ListsTheFleetsOfOneTurnOnly) {
    FleetRow orbiting = fleet("Humanoids Scout #1");
    orbiting.planet = "Hyenus";
    struct Case {
        const char* what;
        FleetTable earlier;
        FleetTable later;
        std::vector<std::string> changes;
    };
    // Fleets are matched by exact name, letter case included, and position plays no part. Where
    // several share a name their number decides: with three probes earlier and one later, the
    // first counts as still there, though it is now at 9, 9, and those at 2, 2 and 3, 3 vanished.
    // The vanished are expected before the appeared.
    const Case cases[] = {
        {"no fleets", {}, {}, {}},
        {"a fleet that moved is no change",
         {fleet("Humanoids Scout #1", 1, 2)},
         {fleet("Humanoids Scout #1", 30, 40)},
         {}},
        {"a new fleet in orbit",
         {fleet("Humanoids Miner #2")},
         {fleet("Humanoids Miner #2"), orbiting},
         {"Fleet appeared: Humanoids Scout #1 at Hyenus"}},
        {"one gone in deep space, one new",
         {fleet("Humanoids Scout #1", 1065, 1274), fleet("Humanoids Miner #2")},
         {fleet("Humanoids Miner #2"), fleet("Humanoids Freighter #3", 7, 8)},
         {"Fleet vanished: Humanoids Scout #1 at 1065, 1274",
          "Fleet appeared: Humanoids Freighter #3 at 7, 8"}},
        {"names differ in letter case",
         {fleet("Humanoids scout")},
         {fleet("Humanoids Scout")},
         {"Fleet vanished: Humanoids scout at 100, 200",
          "Fleet appeared: Humanoids Scout at 100, 200"}},
        {"of three of one name, the last of them went",
         {fleet("Insectoids Probe", 1, 1), fleet("Insectoids Probe", 2, 2),
          fleet("Insectoids Probe", 3, 3)},
         {fleet("Insectoids Probe", 9, 9)},
         {"Fleet vanished: Insectoids Probe at 2, 2", "Fleet vanished: Insectoids Probe at 3, 3"}},
        {"a second of one name came",
         {fleet("Insectoids Probe", 1, 1)},
         {fleet("Insectoids Probe", 1, 1), fleet("Insectoids Probe", 5, 5)},
         {"Fleet appeared: Insectoids Probe at 5, 5"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(changeTexts(CompareFleets(c.earlier, c.later)), c.changes) << c.what;
}

// Only a game with a fleet table of its own records fleets: an empty table of a game without one
// would make every fleet of the next turn look new.
TEST(SelectionHasFleets, AFleetDumpOrTheOwnReportFromATurnFile) {
    struct Case {
        const char* what;
        const char* fleetFile;
        int ownRace;
        int turnFilePlayer;
        bool fleets;
    };
    // A fleet dump is enough by itself. Without one, the turn file must belong to the chosen race:
    // with own race 1 and a turn file for player 2 there are no fleets, while 2 and 2 gives them.
    const Case cases[] = {
        {"planet dumps only", "", 1, 0, false},
        {"a fleet dump beside the map", "/g/Game.fle", 1, 0, true},
        {"the own report a turn file", "", 2, 2, true},
        {"another player's report a turn file", "", 1, 2, false},
        {"no own race chosen", "", 0, 0, false},
    };
    for (const Case& c : cases) {
        ProgramState program;
        program.FleetFilePath = c.fleetFile;
        program.OwnRace = static_cast<int16_t>(c.ownRace);
        if (c.turnFilePlayer > 0)
            program.PlayerFiles[c.turnFilePlayer].turnFile = true;
        EXPECT_EQ(SelectionHasFleets(program), c.fleets) << c.what;
        MainWindowState window;
        // No game is loaded in this window yet, so the selection alone decides. The pointer must
        // be to the window's own table and not to a copy, so the window has to outlive the
        // TurnTables.
        EXPECT_EQ(TurnTablesOf(program, window, 2400).fleets, c.fleets ? &window.fleets : nullptr)
            << c.what;
        // A loaded game whose fleet dump could not be read has no fleet table either.
        for (bool unknown : {false, true}) {
            // A new LoadedGame each time, so that only the flag differs between the two rounds.
            // Fleets count as known when the selection has them and the flag is off; a selection
            // without fleets stays without them either way.
            window.loadedGame = LoadedGame{};
            window.loadedGame->fleetsUnknown = unknown;
            const bool known = c.fleets && !unknown;
            EXPECT_EQ(LoadedGameHasFleets(program, window), known) << c.what << unknown;
            EXPECT_EQ(TurnTablesOf(program, window, 2400).fleets, known ? &window.fleets : nullptr)
                << c.what << unknown;
        }
    }
}

// The sample game, loaded once, recorded with fleets of the test's making.
class RecordedFleets : public ::testing::Test {
  protected:
    // Runs once for each suite built on this fixture, so FirstLayoutHistory loads the sample again
    // after the first suite has freed it. The suite owns both raw pointers until
    // TearDownTestSuite.
    static void SetUpTestSuite() {
        gameFolder = new test::TemporaryFolder("halvorn-fleet-turn");
        test::CopySample("sample", gameFolder->path());
        game = test::LoadTurn(gameFolder->path()).release();
    }
    static void TearDownTestSuite() {
        delete game;
        delete gameFolder;
    }

    // Records the sample's planets as the given year, with the fleets put in by pointer: null
    // means that the fleets are not known, an empty table that there were none. The table must
    // live until the call returns. Gives "" on success, otherwise the reason of the opening or the
    // recording that failed.
    std::string record(int year, const FleetTable* fleets) {
        Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(path, HistoryAccess::Record);
        if (!opened)
            return opened.reason();
        TurnTables turn = TurnTablesOf(game->program, game->window, year);
        turn.fleets = fleets;
        return RecordTurn(**opened, turn).status().reason();
    }
    std::unique_ptr<HistoryFile> open() {
        Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(path, HistoryAccess::Read);
        EXPECT_TRUE(opened.ok()) << opened.reason();
        return std::move(opened).valueOr(nullptr);
    }
    // There are two layers to look through: the Result tells whether the reading worked, and the
    // optional inside it whether that year's fleets were recorded. A failed reading also gives
    // nullopt, but the expectation has then already failed the test.
    std::optional<std::vector<std::string>> fleetsOf(int year) {
        Result<std::optional<FleetTable>> read = ReadTurnFleets(*open(), year);
        EXPECT_TRUE(read.ok()) << read.reason();
        if (!read || !*read)
            return std::nullopt;
        return fleetTexts(**read);
    }

    static test::TemporaryFolder* gameFolder;
    static LoadedTurn* game;
    test::TemporaryFolder folder{"halvorn-fleet-history"};
    // Initialised after folder, which it is made from, so the two must stay in this order. Every
    // test gets a new fixture object and so starts without a history file.
    std::string path = folder.file("Game-history.sqlite");
};
test::TemporaryFolder* RecordedFleets::gameFolder = nullptr;
LoadedTurn* RecordedFleets::game = nullptr;

TEST_F(RecordedFleets, EveryFieldComesBackAsRecorded) {
    // The literal is split because a hex escape takes as many hex digits as follow: the d of the
    // next part would be read as one of them. The byte E9 in these places is not valid UTF-8, so
    // the test also shows that names come back byte for byte.
    FleetRow full = fleet("Insectoids Dr\xE9"
                          "dge #12",
                          1019, 1218);
    full.owner = "Insectoids";
    full.raceIndex = 3;
    full.planet = "Praaren";
    full.destination = "Space (5, 6)";
    full.destX = 5;
    full.destY = 6;
    full.battlePlan = "Sneak \xE9";
    full.ships = 7;
    full.iron = 1;
    full.bora = 2;
    full.germ = 3;
    full.colonists = 1200;
    full.fuel = 450;
    full.warp = 9;
    full.designs = {{"Scout", 4},
                    {"Dr\xE9"
                     "dger",
                     3}};
    full.seen = true;
    // Stands beside the full fleet so that unset values are stored and read as unset, and so that
    // the designs of one fleet do not turn up in the other.
    FleetRow bare = fleet("Humanoids Scout #1"); // no destination, warp or designs
    const FleetTable fleets{full, bare};
    ASSERT_EQ(record(2400, &fleets), "");
    EXPECT_EQ(fleetsOf(2400), fleetTexts(fleets));
}

// Replacing a turn replaces its fleets; a turn recorded without fleets has none recorded, which
// is not the same as an empty table, and then no fleets are compared.
TEST_F(RecordedFleets, AReplacedTurnKeepsOnlyItsNewFleetsAndUnknownFleetsAreNotCompared) {
    const FleetTable first{fleet("Humanoids Scout #1"), fleet("Humanoids Miner #2")};
    const FleetTable second{fleet("Humanoids Miner #2")};
    const FleetTable none;
    ASSERT_EQ(record(2400, &first), "");
    // The second recording of 2400 leaves out the scout, which must then be gone from the stored
    // turn and not merged with the new table.
    ASSERT_EQ(record(2400, &second), "");
    EXPECT_EQ(fleetsOf(2400), fleetTexts(second));
    ASSERT_EQ(record(2401, nullptr), "");
    EXPECT_EQ(fleetsOf(2401), std::nullopt);
    ASSERT_EQ(record(2402, &none), "");
    EXPECT_EQ(fleetsOf(2402), std::vector<std::string>{});

    // The missing year is named whether it is the later one, as here, or the earlier one, as in
    // the comparison of 2401 with 2402.
    Result<FleetComparison> unknown = ReadFleetChanges(*open(), 2400, 2401);
    ASSERT_TRUE(unknown.ok()) << unknown.reason();
    EXPECT_FALSE(unknown->compared);
    EXPECT_EQ(unknown->unrecordedYear, 2401);
    EXPECT_EQ(UnrecordedFleetsText(*unknown),
              "The fleets of 2401 were not recorded: only the planets are compared");
    EXPECT_TRUE(unknown->changes.empty());
    Result<FleetComparison> unknownFirst = ReadFleetChanges(*open(), 2401, 2402);
    ASSERT_TRUE(unknownFirst.ok()) << unknownFirst.reason();
    EXPECT_EQ(unknownFirst->unrecordedYear, 2401);
    // An empty table does take part in a comparison: 2402 was recorded with no fleets, so the
    // miner of 2400 vanished. The scout is not listed, because replacing 2400 had already removed
    // it.
    Result<FleetComparison> gone = ReadFleetChanges(*open(), 2400, 2402);
    ASSERT_TRUE(gone.ok()) << gone.reason();
    EXPECT_TRUE(gone->compared);
    EXPECT_EQ(UnrecordedFleetsText(*gone), "");
    EXPECT_EQ(changeTexts(gone->changes),
              std::vector<std::string>{"Fleet vanished: Humanoids Miner #2 at 100, 200"});
}

// A history as the program's first layout wrote it, without fleet tables.
class FirstLayoutHistory : public RecordedFleets {
  protected:
    // The empty file has to be there first, since RunSql opens without creating. An empty script
    // is ruled out because it would succeed and leave a file with no tables.
    void SetUp() override {
        std::string script =
            test::FileBytes(fs::path(HALVORN_TEST_DATA_DIR) / "history" / "version1.sql");
        ASSERT_FALSE(script.empty());
        test::WriteBytes(path, "");
        ASSERT_EQ(RunSql(path, script), "");
    }
    // Every stored row of the first layout's tables, as text, read past the history layer.
    std::string storedTurns() {
        sqlite3* db = nullptr;
        std::string rows;
        // SQLite calls this for each row. It captures nothing, so it converts to the plain
        // function pointer that sqlite3_exec takes, and the text comes in through the void
        // pointer. A null column arrives as a null pointer, and any return other than 0 would stop
        // the query.
        auto addRow = [](void* text, int count, char** values, char**) {
            for (int k = 0; k < count; ++k)
                *static_cast<std::string*>(text) +=
                    std::string(values[k] ? values[k] : "NULL") + (k + 1 < count ? "|" : "\n");
            return 0;
        };
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // Years from 2402 on are left out, so a turn added by a test does not count as a change to
        // the stored ones. Sorting by the first two columns keeps the text from depending on how
        // the rows lie in the file.
        for (const char* table : {"Turns", "Races", "Planets"})
            EXPECT_EQ(sqlite3_exec(db,
                                   (std::string("SELECT * FROM ") + table +
                                    " WHERE Year < 2402 ORDER BY 1, 2")
                                       .c_str(),
                                   addRow, &rows, nullptr),
                      SQLITE_OK);
        sqlite3_close(db);
        return rows;
    }
    int64_t version() {
        std::unique_ptr<HistoryFile> file = open();
        // max gives a single row whether the table has one version row or several. The query is
        // declared after the file and so is destroyed before it, while the connection still
        // exists.
        SqliteStatement query(file->db(), "SELECT max(Version) FROM SchemaVersion");
        query.step();
        return query.columnInt(0);
    }
};

TEST_F(FirstLayoutHistory, OpensAndReadsAsItIsWithoutWritingAWord) {
    std::string before = test::FileBytes(path);
    {
        std::unique_ptr<HistoryFile> file = open();
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(test::ValueOf(ReadTurnYears(*file)), (std::vector<int>{2400, 2401}));
        Result<std::vector<PlanetRow>> planets = ReadTurnPlanets(*file, 2401);
        ASSERT_TRUE(planets.ok()) << planets.reason();
        ASSERT_EQ(planets->size(), 30u);
        EXPECT_EQ((*planets)[29][col::Name].textForm(), "Galanax");
        Result<std::vector<TurnSummary>> summaries = ReadTurnSummaries(*file);
        ASSERT_TRUE(summaries.ok()) << summaries.reason();
        EXPECT_EQ(summaries->size(), 2u);
        Result<std::vector<PlanetChange>> planetChanges = ReadTurnChanges(*file, 2400, 2401);
        ASSERT_TRUE(planetChanges.ok()) << planetChanges.reason();
        EXPECT_TRUE(planetChanges->empty()); // the same game recorded twice
        Result<FleetComparison> fleets = ReadFleetChanges(*file, 2400, 2401);
        ASSERT_TRUE(fleets.ok()) << fleets.reason();
        // Neither year's fleets: nothing to compare and nothing missing to tell of.
        EXPECT_FALSE(fleets->compared);
        // A year is named only when the other one has fleets. Here both lack them, so there is
        // none to name.
        EXPECT_EQ(fleets->unrecordedYear, std::nullopt);
        EXPECT_EQ(fleetsOf(2400), std::nullopt);
    }
    // Compared once the block has destroyed its HistoryFile, so a write made on closing would show
    // as well. The version below is still 1: opening for reading does not bring the layout up to
    // date.
    EXPECT_EQ(test::FileBytes(path), before);
    EXPECT_EQ(version(), 1);
}

TEST_F(FirstLayoutHistory, RecordingAddsTheFleetTablesAndKeepsTheStoredTurns) {
    // Taken before the recording that changes the layout, and compared after it, while 2400 and
    // 2401 are still the turns that the script stored. Replacing 2401 further down comes after
    // that comparison.
    std::string turnsBefore = storedTurns();
    ASSERT_FALSE(turnsBefore.empty());
    const FleetTable fleets{fleet("Humanoids Scout #1")};
    ASSERT_EQ(record(2402, &fleets), "");
    EXPECT_EQ(version(), HistorySchemaVersion);
    EXPECT_EQ(storedTurns(), turnsBefore);
    EXPECT_EQ(test::ValueOf(ReadTurnYears(*open())), (std::vector<int>{2400, 2401, 2402}));
    EXPECT_EQ(fleetsOf(2402), fleetTexts(fleets));
    // The new tables do not make old turns look recorded: 2401 still has unknown fleets and not an
    // empty table, so comparing it with 2402 names 2401 instead of listing the scout as new.
    EXPECT_EQ(fleetsOf(2401), std::nullopt);
    Result<FleetComparison> halfKnown = ReadFleetChanges(*open(), 2401, 2402);
    ASSERT_TRUE(halfKnown.ok()) << halfKnown.reason();
    EXPECT_EQ(halfKnown->unrecordedYear, 2401);

    // Replacing a turn of the first layout, and recording again once the file is up to date.
    ASSERT_EQ(record(2401, &fleets), "");
    const FleetTable later{fleet("Humanoids Miner #2")};
    ASSERT_EQ(record(2403, &later), "");
    Result<FleetComparison> changes = ReadFleetChanges(*open(), 2402, 2403);
    ASSERT_TRUE(changes.ok()) << changes.reason();
    EXPECT_EQ(changeTexts(changes->changes),
              (std::vector<std::string>{"Fleet vanished: Humanoids Scout #1 at 100, 200",
                                        "Fleet appeared: Humanoids Miner #2 at 100, 200"}));
    EXPECT_EQ(fleetsOf(2401), fleetTexts(fleets));
    // The planets of 2400 outlast the change of layout and the replacement of the year next to it.
    Result<std::vector<PlanetRow>> kept = ReadTurnPlanets(*open(), 2400);
    ASSERT_TRUE(kept.ok()) << kept.reason();
    EXPECT_EQ(kept->size(), 30u);
}

} // namespace
} // namespace halvorn
