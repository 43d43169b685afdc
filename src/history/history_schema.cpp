/*
 * Assembles the SQL text of the history tables as strings; nothing here touches a database. The
 * planet and race column lists come from RecordedPlanetColumns and the field table, so changing
 * either changes the layout of newly created files. HistorySchemaScript splices those lists and
 * FleetSchemaScript into one script, which createTables runs inside its own transaction once it
 * has found the file empty.
 */
#include "history/history_schema.h"

#include "history/history_file.h"

namespace halvorn {

namespace {

// The separator goes before every name but the first: "A", "B" give "A, B", and no names give "".
template <typename Names> std::string joined(const Names& names) {
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

std::array<std::string, RecordedPlanetColumns.size()> planetColumnNames() {
    std::array<std::string, RecordedPlanetColumns.size()> names;
    for (std::size_t k = 0; k < names.size(); ++k)
        names[k] = col::name(RecordedPlanetColumns[k]);
    return names;
}

std::array<std::string, field::Count> raceFieldNames() {
    std::array<std::string, field::Count> names;
    // Fields count from 1 and the array from 0, so field 1 lands in names[0].
    for (int f = 1; f <= field::Count; ++f)
        names[f - 1] = field::name(f);
    return names;
}

} // namespace

std::string PlanetColumnList() {
    return joined(planetColumnNames());
}

std::string RaceFieldList() {
    return joined(raceFieldNames());
}

// A count of 3 gives "?, ?, ?"; 0 gives "".
std::string ParameterList(std::size_t count) {
    std::string list;
    for (std::size_t k = 0; k < count; ++k)
        list += k == 0 ? "?" : ", ?";
    return list;
}

// These 18 names follow Year and Row, so a full Fleets row takes 20 values, with Name third.
std::string FleetColumnList() {
    return "Name, Owner, RaceIndex, X, Y, Planet, Destination, DestX, DestY, BattlePlan, Ships,"
           " Iron, Bora, Germ, Colonists, Fuel, Warp, Seen";
}

// FleetDesigns refers to its fleet by the same Year and Row, but no foreign key is declared, so
// SQLite neither checks the match nor deletes designs along with their fleet.
std::string FleetSchemaScript() {
    return "CREATE TABLE IF NOT EXISTS FleetTurns (Year INTEGER PRIMARY KEY,"
           " FleetCount INTEGER NOT NULL);"
           // Row: the fleet's place in the fleet table, so fleets of one name still fit.
           "CREATE TABLE IF NOT EXISTS Fleets (Year INTEGER NOT NULL, Row INTEGER NOT NULL, " +
           FleetColumnList() +
           ", PRIMARY KEY (Year, Row)) WITHOUT ROWID;"
           "CREATE TABLE IF NOT EXISTS FleetDesigns (Year INTEGER NOT NULL, Row INTEGER NOT NULL,"
           " Slot INTEGER NOT NULL, Design, Ships INTEGER NOT NULL,"
           " PRIMARY KEY (Year, Row, Slot)) WITHOUT ROWID;";
}

// Unlike the fleet tables, these lack IF NOT EXISTS, so the script fails on a file that already
// has them.
std::string HistorySchemaScript() {
    return "CREATE TABLE SchemaVersion (Version INTEGER NOT NULL);"
           "INSERT INTO SchemaVersion VALUES (" +
           std::to_string(HistorySchemaVersion) +
           ");"
           "CREATE TABLE Turns (Year INTEGER PRIMARY KEY, MapFile TEXT NOT NULL,"
           " OwnRaceName TEXT NOT NULL, ReportFormat INTEGER NOT NULL,"
           " PlanetCount INTEGER NOT NULL, RaceCount INTEGER NOT NULL);"
           // Score: the total of the race's planet scores, kept so the chart needs no planets.
           "CREATE TABLE Races (Year INTEGER NOT NULL, Race INTEGER NOT NULL, " +
           RaceFieldList() +
           ", Score, Red INTEGER NOT NULL, Green INTEGER NOT NULL, Blue INTEGER NOT NULL,"
           " PRIMARY KEY (Year, Race)) WITHOUT ROWID;"
           // Row: the planet's line in the map file, so duplicate planet numbers still fit.
           "CREATE TABLE Planets (Year INTEGER NOT NULL, Row INTEGER NOT NULL, " +
           PlanetColumnList() + ", PRIMARY KEY (Year, Row)) WITHOUT ROWID;" + FleetSchemaScript() +
           "PRAGMA application_id = " + std::to_string(HistoryApplicationId) + ";";
}

} // namespace halvorn
