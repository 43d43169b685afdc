/*
 * Reads recorded turns back from the history's SQLite file and lists what changed between two of
 * them. ReadTurnChanges checks that both years exist, loads their planet rows inside one read
 * transaction and hands them to CompareTurns. That pairs the rows by planet number and passes each
 * pair to the owner, starbase and population comparisons, which append to one shared list. Reads
 * that fail travel up as a Result holding the reason, so a partly read turn is never compared.
 */
#include "history/turn_changes.h"

#include "history/history_errors.h"
#include "history/history_schema.h"
#include "history/sqlite_statement.h"
#include "history/turn_record.h"

#include <map>
#include <sqlite3.h>

namespace halvorn {

namespace {

// A planet some report listed: its report age is set.
bool known(const PlanetRow& planet) {
    return planet[col::ReportAge].isSet();
}

// The game writes no starbase as an empty column; older reports say "None".
bool hasStarbase(const PlanetRow& planet) {
    const Cell& starbase = planet[col::Starbase];
    return starbase.isSet() && !starbase.equals(std::string_view("None"));
}

// The comparisons pass the later row as the planet, so a change carries the number and name the
// planet has in the later turn.
void addChange(std::vector<PlanetChange>& changes, const PlanetRow& planet, ChangeKind kind,
               const std::string& owner, const Cell& before, const Cell& after) {
    changes.push_back(PlanetChange{static_cast<int>(planet[col::Number].Val()),
                                   planet[col::Name].textForm(), kind, owner, before, after});
}

// Adds at most one change. The third branch is reached with both owners set, because the first two
// have dealt with a single empty side; two empty owners match no branch.
void compareOwners(std::vector<PlanetChange>& changes, const PlanetRow& was, const PlanetRow& is) {
    const Cell& before = was[col::Owner];
    const Cell& after = is[col::Owner];
    if (!before.isSet() && after.isSet())
        addChange(changes, is, ChangeKind::Colonised, after.textForm(), before, after);
    else if (before.isSet() && !after.isSet())
        addChange(changes, is, ChangeKind::Lost, before.textForm(), before, after);
    else if (before.isSet() && !after.equals(before.textForm()))
        addChange(changes, is, ChangeKind::Taken, after.textForm(), before, after);
}

void compareStarbases(std::vector<PlanetChange>& changes, const PlanetRow& was,
                      const PlanetRow& is) {
    // A planet that lost its owner together with its starbase is still credited to somebody: the
    // earlier owner stands in when the later one is empty.
    std::string owner =
        is[col::Owner].isSet() ? is[col::Owner].textForm() : was[col::Owner].textForm();
    // Only presence counts. A starbase that gives way to one of another design is present both
    // times and yields no change.
    if (!hasStarbase(was) && hasStarbase(is))
        addChange(changes, is, ChangeKind::StarbaseBuilt, owner, was[col::Starbase],
                  is[col::Starbase]);
    else if (hasStarbase(was) && !hasStarbase(is))
        addChange(changes, is, ChangeKind::StarbaseGone, owner, was[col::Starbase],
                  is[col::Starbase]);
}

void comparePopulations(std::vector<PlanetChange>& changes, const PlanetRow& was,
                        const PlanetRow& is) {
    // Without this, a planet just colonised or lost would also be listed for its population. A
    // planet that passed from one owner to another is still compared, so it can be both Taken and
    // PopulationFell.
    if (!was[col::Owner].isSet() || !is[col::Owner].isSet())
        return;
    // From 100000, a later 120000 gives 600000 against 600000 and is no change, while 120001 has
    // grown; 80000 is no change and 79999 has fallen. Multiplying instead of dividing lets an
    // earlier population of 0 through: one later colonist gives 5 > 0, which is growth.
    double before = was[col::Population].Val();
    double after = is[col::Population].Val();
    // More than a fifth: strictly beyond 6/5 or below 4/5 of the earlier population.
    if (after * 5 > before * 6)
        addChange(changes, is, ChangeKind::PopulationGrew, is[col::Owner].textForm(),
                  was[col::Population], is[col::Population]);
    else if (after * 5 < before * 4)
        addChange(changes, is, ChangeKind::PopulationFell, is[col::Owner].textForm(),
                  was[col::Population], is[col::Population]);
}

// The planets of the turn of `year`, or why there are none: the file cannot be read or holds no
// such turn.
Result<std::vector<PlanetRow>> readRecordedTurn(HistoryFile& file, int year) {
    // Asked first because ReadTurnPlanets gives an empty list both for a missing year and for a
    // turn without planets.
    Result<bool> recorded = HasTurn(file, year);
    if (!recorded)
        return Failure{recorded.reason()};
    if (!*recorded)
        return Failure{file.path() + " holds no turn of the year " + std::to_string(year)};
    return ReadTurnPlanets(file, year);
}

} // namespace

Result<std::vector<PlanetRow>> ReadTurnPlanets(HistoryFile& file, int year) {
    // Cells are fetched by position, so PlanetColumnList must name the columns in the order of
    // RecordedPlanetColumns.
    SqliteStatement query(file.db(), "SELECT " + PlanetColumnList() +
                                         " FROM Planets WHERE Year = ? ORDER BY Row");
    query.bindInt(1, year);
    std::vector<PlanetRow> planets;
    int result = SQLITE_OK;
    while ((result = query.step()) == SQLITE_ROW) {
        PlanetRow& planet = planets.emplace_back();
        for (std::size_t k = 0; k < RecordedPlanetColumns.size(); ++k)
            planet[RecordedPlanetColumns[k]] = query.columnCell(static_cast<int>(k));
    }
    // The loop ends on any code but SQLITE_ROW. Only SQLITE_DONE means all rows were read;
    // otherwise the rows gathered so far are dropped.
    if (result != SQLITE_DONE)
        return HistoryReadFailure(file);
    return planets;
}

Result<std::vector<int>> ReadTurnYears(HistoryFile& file) {
    SqliteStatement query(file.db(), "SELECT Year FROM Turns ORDER BY Year");
    std::vector<int> years;
    int result = SQLITE_OK;
    while ((result = query.step()) == SQLITE_ROW)
        years.push_back(static_cast<int>(query.columnInt(0)));
    if (result != SQLITE_DONE)
        return HistoryReadFailure(file);
    return years;
}

const char* ChangeKindText(ChangeKind kind) {
    switch (kind) {
    case ChangeKind::Colonised:
        return "Colonised";
    case ChangeKind::Lost:
        return "Lost";
    case ChangeKind::Taken:
        return "Taken";
    case ChangeKind::StarbaseBuilt:
        return "Starbase built";
    case ChangeKind::StarbaseGone:
        return "Starbase gone";
    case ChangeKind::PopulationGrew:
        return "Population grew";
    case ChangeKind::PopulationFell:
        return "Population fell";
    }
    return "";
}

std::vector<PlanetChange> CompareTurns(const std::vector<PlanetRow>& earlier,
                                       const std::vector<PlanetRow>& later) {
    // The first row of each number, should a map repeat one.
    std::map<double, const PlanetRow*> earlierByNumber;
    // The maps hold pointers into the caller's vectors, which must stay unchanged until the
    // comparison ends. emplace leaves an existing key alone, which is what keeps the first row.
    for (const PlanetRow& planet : earlier)
        earlierByNumber.emplace(planet[col::Number].Val(), &planet);
    std::map<double, const PlanetRow*> laterByNumber;
    for (const PlanetRow& planet : later)
        laterByNumber.emplace(planet[col::Number].Val(), &planet);
    std::vector<PlanetChange> changes;
    for (const auto& [number, is] : laterByNumber) {
        auto was = earlierByNumber.find(number);
        // A planet missing from the earlier turn is skipped here, and one missing from the later
        // turn never comes up in this loop.
        if (was == earlierByNumber.end() || !known(*was->second) || !known(*is))
            continue;
        compareOwners(changes, *was->second, *is);
        compareStarbases(changes, *was->second, *is);
        comparePopulations(changes, *was->second, *is);
    }
    return changes;
}

std::string YearOrderProblem(int fromYear, int toYear) {
    // Equal years pass, since a turn may be compared with itself and then shows no changes.
    if (fromYear <= toYear)
        return "";
    return std::to_string(fromYear) + " comes after " + std::to_string(toYear) +
           ": the changes run from the earlier year to the later one";
}

Result<std::vector<PlanetChange>> ReadTurnChanges(HistoryFile& file, int fromYear, int toYear) {
    // Both turns as they stood at one moment.
    ReadTransaction moment(file.db());
    // The transaction object lives until the function returns, so it spans both reads.
    // ReadAllChanges calls in here with a ReadTransaction of its own already open, so began() has
    // to hold in that case too.
    if (!moment.began())
        return HistoryReadFailure(file);
    Result<std::vector<PlanetRow>> earlier = readRecordedTurn(file, fromYear);
    // The later turn is not looked for once the earlier one failed: its reason is the one given.
    Result<std::vector<PlanetRow>> later = Failure{earlier.reason()};
    if (earlier)
        later = readRecordedTurn(file, toYear);
    if (!later)
        return Failure{later.reason()};
    return CompareTurns(*earlier, *later);
}

} // namespace halvorn
