#pragma once

#include "history/history_file.h"
#include "model/outcome.h"
#include "model/tables.h"

#include <string>
#include <vector>

namespace halvorn {

// The recorded planets of the turn of `year`, in map file order, with the recorded columns
// set (the others empty); none for a year not recorded. The reason when the file cannot be
// read.
Result<std::vector<PlanetRow>> ReadTurnPlanets(HistoryFile& file, int year);

// The recorded years in order, or why the file cannot be read.
Result<std::vector<int>> ReadTurnYears(HistoryFile& file);

enum class ChangeKind {
    Colonised,      // no owner, then an owner
    Lost,           // an owner, then none
    Taken,          // one owner, then another
    StarbaseBuilt,  // no starbase, then one
    StarbaseGone,   // a starbase, then none
    PopulationGrew, // owned both times, more than a fifth more people
    PopulationFell, // owned both times, more than a fifth fewer people
};

// "Colonised", "Lost", "Taken", "Starbase built", "Starbase gone", "Population grew",
// "Population fell".
const char* ChangeKindText(ChangeKind kind);

// One thing that changed on a planet between two turns. Texts are game text.
struct PlanetChange {
    int number = 0;
    std::string name;
    ChangeKind kind = ChangeKind::Colonised;
    std::string owner; // the owner in the later turn, or the one that lost the planet
    Cell before;       // the owner, starbase or population in the earlier turn
    Cell after;        // and in the later one
};

// What changed from `earlier` to `later`, planet by planet in planet-number order (planets
// matched by number). Only planets that some report listed in both turns are compared: a
// planet nobody knew tells nothing. A planet can show several changes.
std::vector<PlanetChange> CompareTurns(const std::vector<PlanetRow>& earlier,
                                       const std::vector<PlanetRow>& later);

// Why the window and the batch tool list no changes from `fromYear` to `toYear`: "" unless the
// later year is given first ("2402 comes after 2400: the changes run from the earlier year to
// the later one").
std::string YearOrderProblem(int fromYear, int toYear);

// The changes from the turn of `fromYear` to the turn of `toYear`, both read at one moment;
// the reason when the file cannot be read or lacks one of the years. From a later year to an
// earlier one every change comes out reversed; the window and the batch tool refuse that order
// (YearOrderProblem).
Result<std::vector<PlanetChange>> ReadTurnChanges(HistoryFile& file, int fromYear, int toYear);

} // namespace halvorn
