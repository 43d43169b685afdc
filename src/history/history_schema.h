#pragma once

#include "model/tables.h"

#include <array>
#include <string>

namespace halvorn {

// The planet columns a turn keeps, in the order of the planets table of the history file.
inline constexpr std::array<int, 12> RecordedPlanetColumns{
    col::Number, col::Name,      col::Owner,     col::Starbase, col::Population, col::Defenses,
    col::Mines,  col::Factories, col::Resources, col::Hab,      col::ReportAge,  col::Score};

// The statements that make the tables of an empty history file, as one script. Columns that
// hold table cells have no declared type, so each value keeps the kind it was stored with.
std::string HistorySchemaScript();

// "A, B, C" of the recorded planet columns and of the race fields 1 to 17.
std::string PlanetColumnList();
std::string RaceFieldList();

} // namespace halvorn
