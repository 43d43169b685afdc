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

// The fleet tables, which the first layout (version 1) had not: FleetTurns lists the years whose
// fleets were recorded (a turn recorded before has none, which is not the same as no fleets),
// Fleets one row per fleet and FleetDesigns its ships per design. Made only where missing, so
// it also brings a history of the first layout up to date without touching its turns.
std::string FleetSchemaScript();

// "?, ?, ..." for `count` parameters of a statement.
std::string ParameterList(std::size_t count);

// The fleet columns of the Fleets table, after Year and Row.
std::string FleetColumnList();

// "A, B, C" of the recorded planet columns and of the race fields 1 to 17.
std::string PlanetColumnList();
std::string RaceFieldList();

} // namespace halvorn
