#pragma once

#include "model/state.h"

#include <functional>
#include <string>
#include <vector>

namespace halvorn {

// Progress of the territory computation: value and maximum.
using ProgressFn = std::function<void(int value, int maximum)>;

// Everything one generation builds; committed to the program's state only when complete, so
// a failed generation keeps the previous game.
struct GeneratedUniverse {
    PlanetTable planets;
    FleetTable fleets;
    // The fleets come from the turn files read rather than from a fleet dump.
    bool fleetsFromTurnFiles = false;
    // The fleet dump could not be read or is none: the table is empty for want of it.
    bool fleetsUnknown = false;
    RaceTable races;
    int32_t RaceCount = 0;
    std::string OwnRaceName;
    ViewState sizes; // MapExtent, MapScale, GridCell, GridCount and the full view
    BorderGrid borderGrid;
    std::string PlotBox;
    // Why the map file read is no map to load ("" when it is one), and whether its text
    // stopped inside a line.
    std::string mapProblem;
    bool mapEndsInsideLine = false;
    // The planet reports whose text stopped inside a line.
    std::vector<std::string> cutReportFiles;
    // The year of the game loaded: the selection's, or without one the own turn file's.
    int16_t gameYear = 0;
    // The own turn file's year, 0 when the own report is a planet dump.
    int16_t turnYear = 0;
};

struct [[nodiscard]] GenerationResult {
    bool ok = false;
    // Why the generation failed, naming the file ("" on success).
    std::string error;
    // Things the user should know about a successful generation.
    std::vector<std::string> warnings;
    // The failure is a file that was read and refused (a turn file of another universe or
    // game, or cut short), not one that could not be read.
    bool refused = false;
};

// Reads the map file and merges the chosen reports into `out` (planet table, view sizes, own
// race name, what is wrong with the map), and reads the fleet dump beside the map when there is
// one. Warns of a map or report that ends inside a line (the reports listed in `out`), of
// each report whose rows name planets the map has not, and of a fleet dump that cannot be
// read, has rows that do not fit or names orbited planets the map has not; such a dump costs only
// its own rows. A report that is a turn file is read with the game's files beside it and refused
// when the map is not its universe; its rows are the planet dump the game would write for that
// turn. When the own report is a turn file the fleets come from the turn files read (their own
// fleets in full, the others' fleets they saw) and the fleet dump is not read.
GenerationResult ReadGameTables(const ProgramState& program, GeneratedUniverse& out);

// Reads the chosen map and reports and derives every table into `out`. A map file that is
// empty, no universe map or without planets is refused.
GenerationResult BuildUniverse(const ProgramState& program, GeneratedUniverse& out,
                               const ProgressFn& progress = {});

// Puts a built universe in place: the tables, the view sizes (the zoom state is left alone),
// the grid, the annotation buffer, the default race colours, and the description of the loaded
// game taken from the selection it was built from.
void CommitUniverse(GeneratedUniverse&& universe, ProgramState& program, MainWindowState& window);

// BuildUniverse, then CommitUniverse when it succeeded.
GenerationResult GenerateUniverse(ProgramState& program, MainWindowState& window,
                                  const ProgressFn& progress = {});

// Why the loaded game's turn must not be recorded, in a message for the user; "" when it may
// be: a map file that ended inside a line lacks the planets after the cut, and the last row
// of a report that did took the fields it lacks from the row before. Names every such file.
std::string UnrecordableTurnReason(const MainWindowState& window);

// Race list, race index and race totals over a merged planet table. Owners beyond the
// sixteenth distinct one get RaceIndex 0; their names are returned.
std::vector<std::string> ListRaces(PlanetTable& planets, RaceTable& races, int32_t& raceCount);
void ComputeRaceTotals(const PlanetTable& planets, RaceTable& races, int32_t raceCount);
// The planet's score shown beside "Stars! Score:".
int32_t PlanetScore(const PlanetRow& planet);

} // namespace halvorn
