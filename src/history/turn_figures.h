#pragma once

#include "history/history_file.h"
#include "model/outcome.h"
#include "model/tables.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace halvorn {

// One race's row of a recorded turn.
struct RecordedRace {
    int race = 0;                              // its number in that turn's race table
    std::array<Cell, field::Count + 1> fields; // race table fields 1..17 as generated
    double score = 0;                          // the total of its planets' scores
    Rgb colour;                                // its colour in that turn
    std::string name() const { return fields[field::RaceName].textForm(); }
};

// What a turn keeps besides its planets.
struct TurnSummary {
    int year = 0;
    std::string mapFile;
    std::string ownRaceName; // game text
    int reportFormat = 0;
    int planetCount = 0;
    std::vector<RecordedRace> races; // in race number order
};

// Every turn of the history in year order, without planets, or why the file cannot be read.
Result<std::vector<TurnSummary>> ReadTurnSummaries(HistoryFile& file);

// The figures the history charts per race.
enum class TurnFigure { Planets, Population, Resources, Mines, Factories, Territory, Score };
inline constexpr std::array<TurnFigure, 7> TurnFigures{
    TurnFigure::Planets,   TurnFigure::Population, TurnFigure::Resources, TurnFigure::Mines,
    TurnFigure::Factories, TurnFigure::Territory,  TurnFigure::Score};

// "Planets", "Population", "Resources", "Mines", "Factories", "Territory", "Score".
const char* TurnFigureName(TurnFigure figure);
// The figure of a recorded race: the race table's totals and territory, or the score total.
double TurnFigureValue(const RecordedRace& race, TurnFigure figure);

// One line of the chart: a race's figure over the years it was recorded in.
struct RaceSeries {
    std::string name;                           // game text
    Rgb colour;                                 // its colour in the last turn it appears in
    bool ownRace = false;                       // the user's race of the last turn
    std::vector<std::pair<int, double>> points; // (year, value) in year order
};

// One series per race name, in the order the races first appear (by year, then race number).
// A race has a point only for the years it was recorded in.
std::vector<RaceSeries> BuildFigureSeries(const std::vector<TurnSummary>& turns, TurnFigure figure);

} // namespace halvorn
