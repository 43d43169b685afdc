#pragma once

#include "history/history_file.h"
#include "history/turn_changes.h"
#include "model/fleets.h"
#include "model/outcome.h"

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace halvorn {

// Brings a history of an earlier layout up to date inside the caller's write transaction: the
// fleet tables where they are missing, then the version. Stored turns are left as they are.
// The SQLite result code.
int UpgradeHistoryLayout(sqlite3* db);

// Writes `fleets` as the fleets of the turn of `year`, inside the caller's transaction, after
// the year's earlier fleets were removed. The SQLite result code.
int InsertTurnFleets(sqlite3* db, int year, const FleetTable& fleets);

// The recorded fleets of the turn of `year` in the order of its fleet table; none when that
// turn's fleets were not recorded (no fleet dump, or recorded before fleets were kept), which
// is not the same as an empty table. The reason when the file cannot be read.
Result<std::optional<FleetTable>> ReadTurnFleets(HistoryFile& file, int year);

enum class FleetChangeKind {
    Appeared, // a fleet of this name in the later turn only
    Vanished, // in the earlier turn only
};

// "Fleet appeared", "Fleet vanished".
const char* FleetChangeKindText(FleetChangeKind kind);

// A fleet that appeared or vanished between two turns, as the turn that has it holds it.
struct FleetChange {
    FleetChangeKind kind = FleetChangeKind::Appeared;
    FleetRow fleet;
};

// The fleets of one turn and not the other, matched by their whole names (the owner's race is
// part of the name): the vanished in the earlier turn's order, then the appeared in the later
// one's. Of several fleets of one name, those after as many as the other turn has count.
std::vector<FleetChange> CompareFleets(const FleetTable& earlier, const FleetTable& later);

// The fleet changes between two recorded years. Fleets are compared only when both years'
// fleets were recorded; when just one year's were, the other is named, as the list is then
// incomplete. A game never recorded with fleets has no fleets to compare, and nothing to say.
struct FleetComparison {
    bool compared = false;
    std::vector<FleetChange> changes;
    std::optional<int> unrecordedYear;
};

// The fleet changes from the turn of `fromYear` to that of `toYear`, both read at one moment;
// the reason when the file cannot be read.
Result<FleetComparison> ReadFleetChanges(HistoryFile& file, int fromYear, int toYear);

// The planet and the fleet changes from the turn of `fromYear` to that of `toYear`, all read
// at one moment; the reason when the file cannot be read or lacks one of the years.
struct TurnComparison {
    std::vector<PlanetChange> planets;
    FleetComparison fleets;
};
Result<TurnComparison> ReadAllChanges(HistoryFile& file, int fromYear, int toYear);

// Why the fleets are not compared although one year's were recorded ("The fleets of 2400 were
// not recorded: only the planets are compared"); "" when there is no such year.
std::string UnrecordedFleetsText(const FleetComparison& comparison);

// Where a fleet is: the planet it orbits, else its position ("1234, 987"). Game text.
std::string FleetPlaceText(const FleetRow& fleet);

} // namespace halvorn
