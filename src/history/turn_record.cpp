/*
 * Writes a game turn into the history, replacing the turn of the same year if there is one, and
 * helps choose the year to record it under. TurnTablesOf gathers pointers to the loaded game's
 * tables, and RecordTurn writes them in a single transaction: lock, damage check, layout upgrade,
 * removal of the old year, inserts, commit. The steps inside pass SQLite result codes along, and
 * the first that is not SQLITE_OK leads to a rollback, leaving the history as it was. HasTurn,
 * TurnUnchanged and ProposeTurnYear answer questions about what is already recorded.
 */
#include "history/turn_record.h"

#include "history/history_errors.h"
#include "history/history_schema.h"
#include "history/sqlite_statement.h"
#include "history/turn_changes.h"
#include "history/turn_fleets.h"
#include "model/cell.h"

#include <algorithm>
#include <filesystem>
#include <sqlite3.h>

namespace halvorn {

namespace {

// Removes the turn of `year`; `removed` tells whether there was one.
int removeYear(sqlite3* db, int year, bool& removed) {
    // The rows that belong to a turn go before the Turns row itself. The fleet tables must exist
    // by now, which the upgrade in writeTurn sees to.
    removed = false;
    for (const char* sql :
         {"DELETE FROM FleetDesigns WHERE Year = ?", "DELETE FROM Fleets WHERE Year = ?",
          "DELETE FROM FleetTurns WHERE Year = ?", "DELETE FROM Planets WHERE Year = ?",
          "DELETE FROM Races WHERE Year = ?", "DELETE FROM Turns WHERE Year = ?"}) {
        SqliteStatement remove(db, sql);
        remove.bindInt(1, year);
        if (int result = remove.run(); result != SQLITE_OK)
            return result;
        // sqlite3_changes speaks of the latest completed delete, so it is read right after each
        // one. A row in any of the tables is enough to count the year as replaced.
        removed = removed || sqlite3_changes(db) > 0;
    }
    return SQLITE_OK;
}

int insertTurn(sqlite3* db, const TurnTables& turn) {
    SqliteStatement insert(db, "INSERT INTO Turns (Year, MapFile, OwnRaceName, ReportFormat,"
                               " PlanetCount, RaceCount) VALUES (?, ?, ?, ?, ?, ?)");
    insert.bindInt(1, turn.year);
    insert.bindText(2, turn.mapFile);
    // Bound as a cell because readTurns reads it back as one.
    insert.bindCell(3, Cell::text(turn.ownRaceName));
    insert.bindInt(4, turn.reportFormat);
    insert.bindInt(5, static_cast<int64_t>(turn.planets->size()));
    insert.bindInt(6, turn.raceCount);
    return insert.run();
}

// With 17 race fields there are 23 parameters: year and race, the fields at 3 to 19, the score at
// 20 and the colour at 21 to 23. readRaces selects the same columns in the same order.
int insertRaces(sqlite3* db, const TurnTables& turn) {
    SqliteStatement insert(db, "INSERT INTO Races (Year, Race, " + RaceFieldList() +
                                   ", Score, Red, Green, Blue) VALUES (" +
                                   ParameterList(field::Count + 6) + ")");
    for (int r = 1; r <= turn.raceCount && r <= MaxRaces; ++r) {
        insert.bindInt(1, turn.year);
        insert.bindInt(2, r);
        for (int f = 1; f <= field::Count; ++f)
            insert.bindCell(2 + f, (*turn.races)(f, r));
        const std::string name = (*turn.races)(field::RaceName, r).textForm();
        // The score is not in the race table, so it is added up from the planets whose owner bears
        // this race's name.
        insert.bindDouble(field::Count + 3, RaceScore(*turn.planets, name));
        const Rgb& colour = (*turn.colours)[r];
        insert.bindInt(field::Count + 4, colour.red);
        insert.bindInt(field::Count + 5, colour.green);
        insert.bindInt(field::Count + 6, colour.blue);
        if (int result = insert.run(); result != SQLITE_OK)
            return result;
    }
    return SQLITE_OK;
}

// Rows are numbered from 1 in table order, which ReadTurnPlanets uses to restore that order. Year
// and Row take the first two parameters, so recorded column k goes to k + 3.
int insertPlanets(sqlite3* db, const TurnTables& turn) {
    SqliteStatement insert(db, "INSERT INTO Planets (Year, Row, " + PlanetColumnList() +
                                   ") VALUES (" + ParameterList(RecordedPlanetColumns.size() + 2) +
                                   ")");
    int64_t row = 0;
    for (const PlanetRow& planet : *turn.planets) {
        insert.bindInt(1, turn.year);
        insert.bindInt(2, ++row);
        for (std::size_t k = 0; k < RecordedPlanetColumns.size(); ++k)
            insert.bindCell(static_cast<int>(k) + 3, planet[RecordedPlanetColumns[k]]);
        if (int result = insert.run(); result != SQLITE_OK)
            return result;
    }
    return SQLITE_OK;
}

// The order matters: the upgrade creates the tables that removeYear deletes from, and the old rows
// must be gone before the new ones of that year go in. With no fleets given, a replaced turn also
// loses the fleets it had and counts as not recorded with fleets.
int writeTurn(sqlite3* db, const TurnTables& turn, bool& replaced) {
    int result = UpgradeHistoryLayout(db);
    if (result == SQLITE_OK)
        result = removeYear(db, turn.year, replaced);
    if (result == SQLITE_OK)
        result = insertTurn(db, turn);
    if (result == SQLITE_OK)
        result = insertRaces(db, turn);
    if (result == SQLITE_OK)
        result = insertPlanets(db, turn);
    if (result == SQLITE_OK && turn.fleets != nullptr)
        result = InsertTurnFleets(db, turn.year, *turn.fleets);
    return result;
}

Failure recordFailure(const HistoryFile& file, int result) {
    return {HistoryFailureText(file.path(), HistoryTask::Record, TakeFailure(file.db(), result))};
}

// SQLite notices damage only on the pages a statement reads: a turn added beside a damaged page
// would be recorded without a word. "" when the check finds none.
std::string damage(sqlite3* db, int& result) {
    // The argument 1 ends the check at the first problem, as one is enough to refuse. If the check
    // itself cannot run, the text is also "" and `result` holds the error code, so the caller has
    // to look at both.
    SqliteStatement check(db, "PRAGMA quick_check(1)");
    result = check.step();
    if (result != SQLITE_ROW)
        return "";
    result = SQLITE_OK;
    std::string found = check.columnText(0);
    return found == "ok" ? "" : found;
}

} // namespace

std::optional<int> ParseTurnYear(const std::string& text) {
    double value = 0;
    // The range is tested before the cast, so the conversion to int cannot overflow. A fraction
    // such as 2400.5 differs from its Int and is refused.
    if (!IsPlainNumber(text, &value) || value != Int(value) || value < LowestTurnYear ||
        value > HighestTurnYear)
        return std::nullopt;
    return static_cast<int>(value);
}

std::string TurnYearRange() {
    return std::to_string(LowestTurnYear) + " to " + std::to_string(HighestTurnYear);
}

std::string TurnYearRule() {
    return "A turn needs its game year, a whole number from " + TurnYearRange();
}

// The tables are pointed to, not copied: program and window must outlive the result and keep their
// tables unchanged until RecordTurn is done. The fleets are pointed to only if the game has them,
// and writeTurn tests that pointer for null.
TurnTables TurnTablesOf(const ProgramState& program, const MainWindowState& window, int year) {
    TurnTables turn;
    turn.year = year;
    turn.mapFile = std::filesystem::path(program.MapFilePath).filename().string();
    turn.ownRaceName = window.OwnRaceName;
    turn.reportFormat = program.ReportFormat;
    turn.planets = &window.planets;
    turn.races = &program.races;
    turn.raceCount = window.RaceCount;
    turn.colours = &program.RaceColours;
    if (LoadedGameHasFleets(program, window))
        turn.fleets = &window.fleets;
    return turn;
}

bool LoadedGameHasFleets(const ProgramState& program, const MainWindowState& window) {
    // Without a loaded game nothing says that the fleets are unknown, so the selected files alone
    // decide.
    return SelectionHasFleets(program) && !(window.loadedGame && window.loadedGame->fleetsUnknown);
}

bool SelectionHasFleets(const ProgramState& program) {
    const int own = program.OwnRace;
    // The range test comes first and keeps an own race outside 1 to MaxPlayers from indexing
    // PlayerFiles.
    const bool ownTurnFile = own >= 1 && own <= MaxPlayers && program.PlayerFiles[own].turnFile;
    return !program.FleetFilePath.empty() || ownTurnFile;
}

double RaceScore(const PlanetTable& planets, const std::string& raceName) {
    double total = 0;
    for (const PlanetRow& planet : planets)
        if (planet[col::Owner].equals(raceName))
            total += planet[col::Score].Val();
    return total;
}

Result<Recorded> RecordTurn(HistoryFile& file, const TurnTables& turn,
                            const std::function<void()>& beforeCommit) {
    // Checked before the lock is taken, so a bad year never touches the file.
    if (turn.year < LowestTurnYear || turn.year > HighestTurnYear)
        return Failure{TurnYearRule()};
    sqlite3* db = file.db();
    // IMMEDIATE takes the write lock at once, so a second writer waits here, not half-way.
    int result = ExecuteSql(db, "BEGIN IMMEDIATE");
    if (result != SQLITE_OK)
        return recordFailure(file, result);
    std::string damaged = damage(db, result);
    if (!damaged.empty()) {
        // This path ends the transaction itself, as its message comes from the check and not from
        // an SQLite error code.
        ExecuteSql(db, "ROLLBACK");
        return Failure{"Could not record the turn in " + file.path() +
                       ": it is a damaged turn history (" + damaged + ")"};
    }
    bool replaced = false;
    // Tested again because an empty damage text can also mean that the check did not run.
    if (result == SQLITE_OK)
        result = writeTurn(db, turn, replaced);
    // Called with the rows written but not yet committed and the write lock still held. The
    // callback may be empty.
    if (result == SQLITE_OK && beforeCommit)
        beforeCommit();
    // A commit can fail as well; it then goes through the same failure and rollback as a failed
    // insert.
    if (result == SQLITE_OK)
        result = ExecuteSql(db, "COMMIT");
    if (result == SQLITE_OK)
        return replaced ? Recorded::Replaced : Recorded::Added;
    // Built before the ROLLBACK, which would overwrite the connection's error.
    Failure failed = recordFailure(file, result);
    ExecuteSql(db, "ROLLBACK");
    return failed;
}

Result<bool> HasTurn(HistoryFile& file, int year) {
    SqliteStatement query(file.db(), "SELECT 1 FROM Turns WHERE Year = ?");
    query.bindInt(1, year);
    int result = query.step();
    // SQLITE_DONE is a proper answer here, meaning no such year; other codes are failures.
    if (result == SQLITE_ROW || result == SQLITE_DONE)
        return result == SQLITE_ROW;
    return HistoryReadFailure(file);
}

Result<bool> TurnUnchanged(HistoryFile& file, int year, const PlanetTable& planets) {
    Result<std::vector<PlanetRow>> recorded = ReadTurnPlanets(file, year);
    if (!recorded)
        return Failure{recorded.reason()};
    // An unrecorded year gives an empty list and so counts as changed, even against an empty
    // planet table.
    if (recorded->empty() || recorded->size() != planets.size())
        return false;
    for (std::size_t i = 0; i < planets.size(); ++i)
        for (int column : RecordedPlanetColumns) {
            const Cell& was = (*recorded)[i][column];
            const Cell& is = planets[i][column];
            // Kind and text must both agree: a text "5" and a number 5 read the same but count as
            // a change. Columns that are not recorded are left out, since they would come back
            // empty and always differ.
            if (was.isText() != is.isText() || was.textForm() != is.textForm())
                return false;
        }
    return true;
}

std::optional<int> ProposeTurnYear(int loadedYear, const std::vector<int>& recordedYears,
                                   bool loadedYearUnchanged) {
    bool loadedRecorded =
        std::find(recordedYears.begin(), recordedYears.end(), loadedYear) != recordedYears.end();
    // With 2400 and 2401 recorded, a loaded 2402 is proposed as it is, and so is 2401 if its
    // planets are unchanged. A changed 2401 moves on to 2402, so that the recorded turn is not
    // proposed for replacement.
    if (loadedYear >= LowestTurnYear && (!loadedRecorded || loadedYearUnchanged))
        return loadedYear;
    // Guards the dereference below, as an empty list has no largest year. The cap keeps the
    // proposal within the years RecordTurn accepts, at the price of proposing the highest year
    // again once it is recorded.
    if (!recordedYears.empty())
        return std::min(*std::max_element(recordedYears.begin(), recordedYears.end()) + 1,
                        HighestTurnYear);
    return std::nullopt;
}

} // namespace halvorn
