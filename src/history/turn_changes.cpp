#include "history/turn_changes.h"

#include "history/history_schema.h"
#include "history/sqlite_statement.h"
#include "history/turn_record.h"

#include <map>
#include <sqlite3.h>

namespace halvorn {

namespace {

std::string readFailure(const HistoryFile& file) {
    return "Could not read the turn history " + file.path() + ": " + SqliteError(file.db());
}

// A planet some report listed: its report age is set.
bool known(const PlanetRow& planet) {
    return planet[col::ReportAge].isSet();
}

// The game writes no starbase as an empty column; older reports say "None".
bool hasStarbase(const PlanetRow& planet) {
    const Cell& starbase = planet[col::Starbase];
    return starbase.isSet() && !starbase.equals(std::string_view("None"));
}

void addChange(std::vector<PlanetChange>& changes, const PlanetRow& planet, ChangeKind kind,
               const std::string& owner, const Cell& before, const Cell& after) {
    changes.push_back(PlanetChange{static_cast<int>(planet[col::Number].Val()),
                                   planet[col::Name].textForm(), kind, owner, before, after});
}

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
    std::string owner =
        is[col::Owner].isSet() ? is[col::Owner].textForm() : was[col::Owner].textForm();
    if (!hasStarbase(was) && hasStarbase(is))
        addChange(changes, is, ChangeKind::StarbaseBuilt, owner, was[col::Starbase],
                  is[col::Starbase]);
    else if (hasStarbase(was) && !hasStarbase(is))
        addChange(changes, is, ChangeKind::StarbaseGone, owner, was[col::Starbase],
                  is[col::Starbase]);
}

void comparePopulations(std::vector<PlanetChange>& changes, const PlanetRow& was,
                        const PlanetRow& is) {
    if (!was[col::Owner].isSet() || !is[col::Owner].isSet())
        return;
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

} // namespace

std::vector<PlanetRow> ReadTurnPlanets(HistoryFile& file, int year, std::string& error) {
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
    if (result != SQLITE_DONE)
        error = readFailure(file);
    return planets;
}

std::vector<int> ReadTurnYears(HistoryFile& file, std::string& error) {
    SqliteStatement query(file.db(), "SELECT Year FROM Turns ORDER BY Year");
    std::vector<int> years;
    int result = SQLITE_OK;
    while ((result = query.step()) == SQLITE_ROW)
        years.push_back(static_cast<int>(query.columnInt(0)));
    if (result != SQLITE_DONE)
        error = readFailure(file);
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
    for (const PlanetRow& planet : earlier)
        earlierByNumber.emplace(planet[col::Number].Val(), &planet);
    std::map<double, const PlanetRow*> laterByNumber;
    for (const PlanetRow& planet : later)
        laterByNumber.emplace(planet[col::Number].Val(), &planet);
    std::vector<PlanetChange> changes;
    for (const auto& [number, is] : laterByNumber) {
        auto was = earlierByNumber.find(number);
        if (was == earlierByNumber.end() || !known(*was->second) || !known(*is))
            continue;
        compareOwners(changes, *was->second, *is);
        compareStarbases(changes, *was->second, *is);
        comparePopulations(changes, *was->second, *is);
    }
    return changes;
}

std::vector<PlanetChange> ReadTurnChanges(HistoryFile& file, int fromYear, int toYear,
                                          std::string& error) {
    // One read transaction: both turns as they stood at one moment.
    if (ExecuteSql(file.db(), "BEGIN") != SQLITE_OK) {
        error = readFailure(file);
        return {};
    }
    std::vector<PlanetRow> turns[2];
    int years[2] = {fromYear, toYear};
    for (int k = 0; k < 2 && error.empty(); ++k) {
        std::optional<bool> recorded = HasTurn(file, years[k], error);
        if (recorded && !*recorded)
            error = file.path() + " holds no turn of the year " + std::to_string(years[k]);
        if (error.empty())
            turns[k] = ReadTurnPlanets(file, years[k], error);
    }
    ExecuteSql(file.db(), "COMMIT");
    return error.empty() ? CompareTurns(turns[0], turns[1]) : std::vector<PlanetChange>{};
}

} // namespace halvorn
