/*
 * Turns the 1-based column and field numbers of the planet and race tables into names, with "" for
 * a number out of range.
 */
#include "model/tables.h"

namespace halvorn {

namespace {
// Indexed directly by column number, so the order must follow col::Column, with fillers at 0 and
// 26. A name left out at the end would leave a null pointer in the array.
constexpr const char* planetColumnNames[col::Count + 1] = {
    "",          "Number",     "MapX",       "MapY",       "Name",        "Owner",
    "Starbase",  "AgeText",    "Population", "SOI",        "Hab",         "Mines",
    "Factories", "Resources",  "Defenses",   "StoredIron", "StoredBora",  "StoredGerm",
    "IronMR",    "BoraMR",     "GermMR",     "IronMC",     "BoraMC",      "GermMC",
    "ReportAge", "TerraValue", "",           "RaceIndex",  "InOwnReport", "Grav",
    "Temp",      "Rad",        "OrigGrav",   "OrigTemp",   "OrigRad",     "GateRange",
    "ScanRange", "ScanRange2", "Score"};

// Same layout for field::Field: entry 0 is a filler and RaceName is entry 1.
constexpr const char* raceFieldNames[field::Count + 1] = {
    "",           "RaceName",       "MajorPlanets",   "TotalPlanets", "TotalPopulation",
    "TotalMines", "TotalFactories", "TotalResources", "MinGrav",      "MaxGrav",
    "MinTemp",    "MaxTemp",        "MinRad",         "MaxRad",       "Territory",
    "TotalIron",  "TotalBora",      "TotalGerm"};
} // namespace

const char* col::name(int column) {
    return column >= 1 && column <= col::Count ? planetColumnNames[column] : "";
}

const char* field::name(int fieldNo) {
    return fieldNo >= 1 && fieldNo <= field::Count ? raceFieldNames[fieldNo] : "";
}

} // namespace halvorn
