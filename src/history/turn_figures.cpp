/*
 * Loads the turns of a history with their races, without planets, and turns them into chart lines
 * per race. ReadTurnSummaries runs two queries in one transaction, first the turns and then the
 * races, which are merged into the turns by year. BuildFigureSeries works on that result alone,
 * without the file, and picks one figure per race through TurnFigureValue. Both the merge and the
 * series rely on the turns being in year order.
 */
#include "history/turn_figures.h"

#include "history/history_errors.h"
#include "history/history_schema.h"
#include "history/sqlite_statement.h"

#include <map>
#include <sqlite3.h>

namespace halvorn {

namespace {

// False means a step failed; the caller then builds the reason from the connection. Turns already
// appended stay in the vector, which the caller discards.
bool readTurns(HistoryFile& file, std::vector<TurnSummary>& turns) {
    SqliteStatement query(file.db(), "SELECT Year, MapFile, OwnRaceName, ReportFormat,"
                                     " PlanetCount FROM Turns ORDER BY Year");
    int result = SQLITE_OK;
    while ((result = query.step()) == SQLITE_ROW) {
        TurnSummary turn;
        turn.year = static_cast<int>(query.columnInt(0));
        turn.mapFile = query.columnText(1);
        // insertTurn binds this name as a cell and the map file as plain text, so each is read
        // back the way it was written.
        turn.ownRaceName = query.columnCell(2).textForm();
        turn.reportFormat = static_cast<int>(query.columnInt(3));
        turn.planetCount = static_cast<int>(query.columnInt(4));
        turns.push_back(std::move(turn));
    }
    return result == SQLITE_DONE;
}

// Positions follow the SELECT in readRaces: Year is 0, Race is 1 and field f sits at 1 + f. With
// 17 fields these fill columns 2 to 18, the score is column 19 and the colour columns 20 to 22.
// Entry 0 of the fields stays empty.
RecordedRace raceFrom(const SqliteStatement& query) {
    RecordedRace race;
    race.race = static_cast<int>(query.columnInt(1));
    for (int f = 1; f <= field::Count; ++f)
        race.fields[f] = query.columnCell(1 + f);
    race.score = query.columnDouble(field::Count + 2);
    race.colour = Rgb{static_cast<int>(query.columnInt(field::Count + 3)),
                      static_cast<int>(query.columnInt(field::Count + 4)),
                      static_cast<int>(query.columnInt(field::Count + 5))};
    return race;
}

// The races, read in the order of the turns, are handed to their turns as they come.
bool readRaces(HistoryFile& file, std::vector<TurnSummary>& turns) {
    SqliteStatement query(file.db(), "SELECT Year, Race, " + RaceFieldList() +
                                         ", Score, Red, Green, Blue FROM Races"
                                         " ORDER BY Year, Race");
    std::size_t turn = 0;
    int result = SQLITE_OK;
    while ((result = query.step()) == SQLITE_ROW) {
        int year = static_cast<int>(query.columnInt(0));
        // Both lists rise by year, so one forward pass is enough. With turns 2400 and 2402, a race
        // row of 2401 moves on to 2402, matches nothing and is dropped; a following row of 2402
        // still finds its turn.
        while (turn < turns.size() && turns[turn].year < year)
            ++turn;
        if (turn < turns.size() && turns[turn].year == year)
            turns[turn].races.push_back(raceFrom(query));
    }
    return result == SQLITE_DONE;
}

} // namespace

Result<std::vector<TurnSummary>> ReadTurnSummaries(HistoryFile& file) {
    std::vector<TurnSummary> turns;
    // One read transaction: a turn recorded meanwhile is seen whole or not at all.
    if (ExecuteSql(file.db(), "BEGIN") != SQLITE_OK || !readTurns(file, turns) ||
        !readRaces(file, turns)) {
        // Taken before the ROLLBACK, because another statement on the connection would replace the
        // error it reports.
        Failure failed = HistoryReadFailure(file);
        ExecuteSql(file.db(), "ROLLBACK");
        return failed;
    }
    ExecuteSql(file.db(), "COMMIT");
    return turns;
}

const char* TurnFigureName(TurnFigure figure) {
    switch (figure) {
    case TurnFigure::Planets:
        return "Planets";
    case TurnFigure::Population:
        return "Population";
    case TurnFigure::Resources:
        return "Resources";
    case TurnFigure::Mines:
        return "Mines";
    case TurnFigure::Factories:
        return "Factories";
    case TurnFigure::Territory:
        return "Territory";
    case TurnFigure::Score:
        return "Score";
    }
    return "";
}

// The score is a member of its own because it is no race table field; the other figures are read
// from the recorded fields.
double TurnFigureValue(const RecordedRace& race, TurnFigure figure) {
    switch (figure) {
    case TurnFigure::Planets:
        return race.fields[field::TotalPlanets].Val();
    case TurnFigure::Population:
        return race.fields[field::TotalPopulation].Val();
    case TurnFigure::Resources:
        return race.fields[field::TotalResources].Val();
    case TurnFigure::Mines:
        return race.fields[field::TotalMines].Val();
    case TurnFigure::Factories:
        return race.fields[field::TotalFactories].Val();
    case TurnFigure::Territory:
        return race.fields[field::Territory].Val();
    case TurnFigure::Score:
        return race.score;
    }
    return 0;
}

std::vector<RaceSeries> BuildFigureSeries(const std::vector<TurnSummary>& turns,
                                          TurnFigure figure) {
    std::vector<RaceSeries> series;
    // Holds positions rather than pointers, since the series vector may move its elements as it
    // grows. Races are matched by name, so one whose number differs between turns keeps a single
    // line.
    std::map<std::string, std::size_t> byName;
    for (const TurnSummary& turn : turns)
        for (const RecordedRace& race : turn.races) {
            // The size before the push is the index a new series will get. With A and B in the
            // first turn and B and C in the next, A gets 0, B gets 1 and is found again, and C
            // gets 2.
            auto [at, added] = byName.emplace(race.name(), series.size());
            if (added)
                series.push_back(RaceSeries{race.name(), {}, false, {}});
            RaceSeries& line = series[at->second];
            // Overwritten at each turn, so the colour of the last one remains.
            line.colour = race.colour;
            line.points.emplace_back(turn.year, TurnFigureValue(race, figure));
        }
    // back() needs at least one turn. A race that matches an own race name of earlier turns only
    // is not marked.
    if (!turns.empty())
        for (RaceSeries& line : series)
            line.ownRace = line.name == turns.back().ownRaceName;
    return series;
}

} // namespace halvorn
