/*
 * Stores the fleets of a turn, reads them back and compares them between two turns. A turn's
 * fleets are spread over three tables: a FleetTurns row says that they were recorded at all,
 * Fleets has one row per fleet and FleetDesigns the designs of each, tied to the fleet by its row
 * number. Writing runs inside the caller's transaction, while the comparing reads open their own.
 * ReadAllChanges joins the fleet comparison with the planet comparison of the same two years.
 */
#include "history/turn_fleets.h"

#include "history/history_errors.h"
#include "history/history_schema.h"
#include "history/sqlite_statement.h"
#include "model/encoding.h"

#include <map>
#include <sqlite3.h>

namespace halvorn {

namespace {

// The number of values bindFleet binds and fleetOf reads. A new fleet column has to be added to
// both, to FleetColumnList in the same place, and here.
constexpr int FleetColumnCount = 18;

// Game text is Windows-1252 in memory and UTF-8 in the file; gameText converts it back.
void bindGameText(SqliteStatement& statement, int index, const std::string& text) {
    statement.bindText(index, Windows1252ToUtf8(text));
}

// An absent value is bound as an empty cell, not as 0, which would be a real coordinate or speed.
// optionalInt gives a NULL back as absent.
void bindOptional(SqliteStatement& statement, int index, const std::optional<int32_t>& value) {
    if (value)
        statement.bindInt(index, *value);
    else
        statement.bindCell(index, Cell());
}

void bindFleet(SqliteStatement& insert, const FleetRow& fleet) {
    // Parameters 1 and 2 are the year and the row, bound by InsertTurnFleets, so the 18 fleet
    // values take 3 to 20.
    int k = 3;
    bindGameText(insert, k++, fleet.name);
    bindGameText(insert, k++, fleet.owner);
    for (int32_t value : {fleet.raceIndex, fleet.x, fleet.y})
        insert.bindInt(k++, value);
    bindGameText(insert, k++, fleet.planet);
    bindGameText(insert, k++, fleet.destination);
    bindOptional(insert, k++, fleet.destX);
    bindOptional(insert, k++, fleet.destY);
    bindGameText(insert, k++, fleet.battlePlan);
    for (int32_t value :
         {fleet.ships, fleet.iron, fleet.bora, fleet.germ, fleet.colonists, fleet.fuel})
        insert.bindInt(k++, value);
    bindOptional(insert, k++, fleet.warp);
    insert.bindInt(k, fleet.seen ? 1 : 0);
}

// Slots count from 1 again for each fleet and keep the order of its designs. The first failure
// ends the work, and the rows already written are left for the caller's rollback.
int insertDesigns(SqliteStatement& insert, int year, int64_t row, const FleetRow& fleet) {
    int64_t slot = 0;
    for (const DesignCount& design : fleet.designs) {
        insert.bindInt(1, year);
        insert.bindInt(2, row);
        insert.bindInt(3, ++slot);
        bindGameText(insert, 4, design.design);
        insert.bindInt(5, design.ships);
        if (int result = insert.run(); result != SQLITE_OK)
            return result;
    }
    return SQLITE_OK;
}

std::string gameText(const SqliteStatement& query, int index) {
    return Utf8ToWindows1252(query.columnText(index));
}

std::optional<int32_t> optionalInt(const SqliteStatement& query, int index) {
    if (query.columnIsNull(index))
        return std::nullopt;
    return static_cast<int32_t>(query.columnInt(index));
}

// The mirror of bindFleet, in the same order, but counting from 0 because the query selects
// neither year nor row. The designs stay empty until readDesigns fills them.
FleetRow fleetOf(const SqliteStatement& query) {
    FleetRow fleet;
    int k = 0;
    fleet.name = gameText(query, k++);
    fleet.owner = gameText(query, k++);
    for (int32_t* value : {&fleet.raceIndex, &fleet.x, &fleet.y})
        *value = static_cast<int32_t>(query.columnInt(k++));
    fleet.planet = gameText(query, k++);
    fleet.destination = gameText(query, k++);
    fleet.destX = optionalInt(query, k++);
    fleet.destY = optionalInt(query, k++);
    fleet.battlePlan = gameText(query, k++);
    for (int32_t* value :
         {&fleet.ships, &fleet.iron, &fleet.bora, &fleet.germ, &fleet.colonists, &fleet.fuel})
        *value = static_cast<int32_t>(query.columnInt(k++));
    fleet.warp = optionalInt(query, k++);
    fleet.seen = query.columnInt(k) != 0;
    return fleet;
}

// Whether the file has the fleet tables: a history of the first layout has not.
Result<bool> hasFleetTables(HistoryFile& file) {
    SqliteStatement query(file.db(), "SELECT count(*) FROM sqlite_master"
                                     " WHERE type = 'table' AND name = 'FleetTurns'");
    // A count always yields one row, even when it is 0, so anything else is a failed read.
    if (query.step() != SQLITE_ROW)
        return HistoryReadFailure(file);
    return query.columnInt(0) > 0;
}

Result<bool> fleetsRecorded(HistoryFile& file, int year) {
    Result<bool> tables = hasFleetTables(file);
    // Passes on a failure and a plain "no" alike. Querying FleetTurns without this check would
    // turn a history lacking the table into a read error.
    if (!tables || !*tables)
        return tables;
    SqliteStatement query(file.db(), "SELECT 1 FROM FleetTurns WHERE Year = ?");
    query.bindInt(1, year);
    int result = query.step();
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        return HistoryReadFailure(file);
    return result == SQLITE_ROW;
}

Result<bool> readDesigns(HistoryFile& file, int year, FleetTable& fleets) {
    SqliteStatement query(file.db(), "SELECT Row, Design, Ships FROM FleetDesigns"
                                     " WHERE Year = ? ORDER BY Row, Slot");
    query.bindInt(1, year);
    int result = SQLITE_OK;
    while ((result = query.step()) == SQLITE_ROW) {
        // InsertTurnFleets numbers rows from 1 without gaps, so row 3 is the fleet at index 2.
        // With three fleets, a design of row 4 belongs to none of them and is skipped, which keeps
        // the index in range.
        int64_t row = query.columnInt(0);
        if (row >= 1 && row <= static_cast<int64_t>(fleets.size()))
            fleets[static_cast<std::size_t>(row - 1)].designs.push_back(
                DesignCount{gameText(query, 1), static_cast<int32_t>(query.columnInt(2))});
    }
    if (result != SQLITE_DONE)
        return HistoryReadFailure(file);
    return true;
}

// The fleets of `from` that `to` lacks, as changes of `kind`: of several of one name, those
// after as many as `to` has.
void surplus(std::vector<FleetChange>& changes, const FleetTable& from, const FleetTable& to,
             FleetChangeKind kind) {
    // Counts names on both sides instead of pairing fleets. If `from` has three fleets of one name
    // and `to` has one, matched is 1: the first is passed over, and the second and third are
    // reported.
    std::map<std::string, int> inOther;
    for (const FleetRow& fleet : to)
        ++inOther[fleet.name];
    std::map<std::string, int> seen;
    for (const FleetRow& fleet : from) {
        auto other = inOther.find(fleet.name);
        int matched = other == inOther.end() ? 0 : other->second;
        if (++seen[fleet.name] > matched)
            changes.push_back(FleetChange{kind, fleet});
    }
}

} // namespace

// Runs at every recording, before the turn's old rows are deleted, so the script must also work on
// a file that has the tables already. The condition on Version leaves an equal or higher version
// as it is.
int UpgradeHistoryLayout(sqlite3* db) {
    int result = ExecuteSql(db, FleetSchemaScript().c_str());
    if (result != SQLITE_OK)
        return result;
    SqliteStatement update(db, "UPDATE SchemaVersion SET Version = ? WHERE Version < ?");
    update.bindInt(1, HistorySchemaVersion);
    update.bindInt(2, HistorySchemaVersion);
    return update.run();
}

int InsertTurnFleets(sqlite3* db, int year, const FleetTable& fleets) {
    // Written even for an empty table: this row alone tells a turn without fleets from one whose
    // fleets were not recorded.
    SqliteStatement turn(db, "INSERT INTO FleetTurns (Year, FleetCount) VALUES (?, ?)");
    turn.bindInt(1, year);
    turn.bindInt(2, static_cast<int64_t>(fleets.size()));
    int result = turn.run();
    if (result != SQLITE_OK)
        return result;
    SqliteStatement insert(db, "INSERT INTO Fleets (Year, Row, " + FleetColumnList() +
                                   ") VALUES (" + ParameterList(FleetColumnCount + 2) + ")");
    SqliteStatement designs(db, "INSERT INTO FleetDesigns (Year, Row, Slot, Design, Ships)"
                                " VALUES (?, ?, ?, ?, ?)");
    int64_t row = 0;
    for (const FleetRow& fleet : fleets) {
        insert.bindInt(1, year);
        insert.bindInt(2, ++row);
        bindFleet(insert, fleet);
        result = insert.run();
        if (result != SQLITE_OK)
            return result;
        // The designs share the row number just given to their fleet; readDesigns finds the fleet
        // by it.
        result = insertDesigns(designs, year, row, fleet);
        if (result != SQLITE_OK)
            return result;
    }
    return SQLITE_OK;
}

// Failure and absence are separate layers: the Result fails when the file cannot be read, and the
// optional inside is empty when the year has no FleetTurns row.
Result<std::optional<FleetTable>> ReadTurnFleets(HistoryFile& file, int year) {
    Result<bool> recorded = fleetsRecorded(file, year);
    if (!recorded)
        return Failure{recorded.reason()};
    if (!*recorded)
        return std::optional<FleetTable>();
    SqliteStatement query(file.db(), "SELECT " + FleetColumnList() +
                                         " FROM Fleets WHERE Year = ? ORDER BY Row");
    query.bindInt(1, year);
    FleetTable fleets;
    int result = SQLITE_OK;
    while ((result = query.step()) == SQLITE_ROW)
        fleets.push_back(fleetOf(query));
    if (result != SQLITE_DONE)
        return HistoryReadFailure(file);
    // Comes after the loop because the designs are placed by index and need the whole fleet table.
    if (Result<bool> read = readDesigns(file, year, fleets); !read)
        return Failure{read.reason()};
    return std::optional<FleetTable>(std::move(fleets));
}

const char* FleetChangeKindText(FleetChangeKind kind) {
    return kind == FleetChangeKind::Appeared ? "Fleet appeared" : "Fleet vanished";
}

std::vector<FleetChange> CompareFleets(const FleetTable& earlier, const FleetTable& later) {
    std::vector<FleetChange> changes;
    // The same count runs once in each direction. A fleet renamed between the turns is therefore
    // listed twice, as vanished under its old name and as appeared under the new one.
    surplus(changes, earlier, later, FleetChangeKind::Vanished);
    surplus(changes, later, earlier, FleetChangeKind::Appeared);
    return changes;
}

Result<FleetComparison> ReadFleetChanges(HistoryFile& file, int fromYear, int toYear) {
    // Both turns as they stood at one moment.
    ReadTransaction moment(file.db());
    if (!moment.began())
        return HistoryReadFailure(file);
    Result<std::optional<FleetTable>> earlier = ReadTurnFleets(file, fromYear);
    Result<std::optional<FleetTable>> later = Failure{earlier.reason()};
    // Tests whether the read worked, not whether fleets were found: an earlier year without
    // recorded fleets still lets the later one be read, which is needed to name the unrecorded
    // year.
    if (earlier)
        later = ReadTurnFleets(file, toYear);
    if (!later)
        return Failure{later.reason()};
    FleetComparison comparison;
    // With fleets for 2401 but not for 2400, nothing is compared and 2400 is named. With fleets
    // for neither, both members keep their defaults and UnrecordedFleetsText returns "".
    comparison.compared = earlier->has_value() && later->has_value();
    if (comparison.compared)
        comparison.changes = CompareFleets(**earlier, **later);
    else if (earlier->has_value() != later->has_value())
        comparison.unrecordedYear = earlier->has_value() ? toYear : fromYear;
    return comparison;
}

Result<TurnComparison> ReadAllChanges(HistoryFile& file, int fromYear, int toYear) {
    // Held across both calls below, so that no turn recorded between them can give planets and
    // fleets of different states.
    ReadTransaction moment(file.db());
    if (!moment.began())
        return HistoryReadFailure(file);
    // Goes first because it fails on a year the history lacks; the fleet reading would just take
    // such a year as one without recorded fleets.
    Result<std::vector<PlanetChange>> planets = ReadTurnChanges(file, fromYear, toYear);
    if (!planets)
        return Failure{planets.reason()};
    Result<FleetComparison> fleets = ReadFleetChanges(file, fromYear, toYear);
    if (!fleets)
        return Failure{fleets.reason()};
    return TurnComparison{*std::move(planets), *std::move(fleets)};
}

std::string UnrecordedFleetsText(const FleetComparison& comparison) {
    if (!comparison.unrecordedYear)
        return "";
    return "The fleets of " + std::to_string(*comparison.unrecordedYear) +
           " were not recorded: only the planets are compared";
}

std::string FleetPlaceText(const FleetRow& fleet) {
    if (!fleet.planet.empty())
        return fleet.planet;
    return std::to_string(fleet.x) + ", " + std::to_string(fleet.y);
}

} // namespace halvorn
