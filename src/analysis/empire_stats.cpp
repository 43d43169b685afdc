/*
 * Turns one race's column of the race table into display texts: stored fields are shown as they
 * are, while averages are worked out from the totals on each call. Nothing is cached or written
 * back.
 */
#include "analysis/empire_stats.h"

#include <cmath>

namespace halvorn {

namespace {

// The order decides which average each total feeds, and the first WholeAverages entries are the
// ones rounded down, so a new field must go on the right side of that split.
constexpr std::array<int, AverageCount> averagedFields{
    field::TotalPopulation, field::TotalMines, field::TotalFactories, field::TotalResources,
    field::TotalIron,       field::TotalBora,  field::TotalGerm};

// Counts of things (population, mines, ...) are whole per planet; minerals keep 3 decimals.
constexpr int WholeAverages = 4;
constexpr int MineralDecimals = 3;

bool isRace(int race) {
    return race >= 1 && race <= MaxRaces;
}

} // namespace

std::string ShowDataText(const RaceTable& races, int race, int k) {
    if (!isRace(race) || k < FirstShownField || k > LastShownField)
        return {};
    return races(k, race).textForm();
}

std::array<std::string, AverageCount> AverageTexts(const RaceTable& races, int race) {
    std::array<std::string, AverageCount> texts;
    if (!isRace(race))
        return texts;
    double planets = races(field::TotalPlanets, race).Val();
    if (planets == 0)
        return texts;
    for (int i = 0; i < AverageCount; ++i) {
        double perPlanet = races(averagedFields[i], race).Val() / planets;
        // With 7 planets, a total of 100 mines gives 14, while a total of 100 iron gives 14.286.
        texts[i] = CStr(i < WholeAverages ? std::floor(perPlanet)
                                          : RoundHalfEvenTo(perPlanet, MineralDecimals));
    }
    return texts;
}

EmpireStatTexts EmpireStatsFor(const RaceTable& races, int race) {
    EmpireStatTexts texts;
    for (int k = FirstShownField; k <= LastShownField; ++k)
        texts.showData[k] = ShowDataText(races, race, k);
    texts.avgData = AverageTexts(races, race);
    return texts;
}

} // namespace halvorn
