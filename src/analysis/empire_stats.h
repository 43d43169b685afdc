#pragma once

#include "model/tables.h"

#include <array>
#include <string>

namespace halvorn {

// The first and last race field the statistics window shows as a value (MajorPlanets to
// TotalGerm); ShowData element k shows field k.
constexpr int FirstShownField = field::MajorPlanets;
constexpr int LastShownField = field::TotalGerm;
// The seven averages per planet: population, mines, factories, resources, then the three
// minerals in thousands.
constexpr int AverageCount = 7;

// What the statistics window shows for one race.
struct EmpireStatTexts {
    // Element k (2..17) is RaceTable field k as text, numbers in their shortest decimal form;
    // elements 0 and 1 stay empty.
    std::array<std::string, LastShownField + 1> showData;
    // AvgData 0..6: fields 4..7 over TotalPlanets rounded down, fields 15..17 over
    // TotalPlanets to 3 decimals (halves to even); all blank when there is no race or the
    // race has no planets.
    std::array<std::string, AverageCount> avgData;
};

// The text of ShowData element k (2..17) for race `race` (1..16); "" for any other k or race.
std::string ShowDataText(const RaceTable& races, int race, int k);

// The seven averages of race `race` (1..16); blank texts for race 0 or a race whose
// TotalPlanets is 0, so nothing is divided by zero.
std::array<std::string, AverageCount> AverageTexts(const RaceTable& races, int race);

// ShowData and AvgData together for race `race`; all blank for race 0.
EmpireStatTexts EmpireStatsFor(const RaceTable& races, int race);

} // namespace halvorn
