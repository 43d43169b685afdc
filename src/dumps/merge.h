#pragma once

#include "dumps/report_file.h"
#include "model/tables.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace halvorn {

// Hashes names as text, so that a name can be looked up from a view without a copy.
struct PlanetNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

// Planets by trimmed name: the table indices (0-based) of every planet of that name, in
// planet order.
using PlanetNameIndex =
    std::unordered_map<std::string, std::vector<int>, PlanetNameHash, std::equal_to<>>;
PlanetNameIndex BuildPlanetNameIndex(const PlanetTable& planets);

// What the merge rules read and write besides the row and the planet table.
struct MergeContext {
    PlanetTable& planets;
    // The planets of each name, built by BuildPlanetNameIndex over `planets`.
    const PlanetNameIndex& index;
    std::string& OwnRaceName;
    int16_t ReportFormat = FormatPerPlayer;
    // Years between the report's year and the current game year.
    double fileAge = 0;
};

// File age of a report: game year minus Val of the report's year.
double FileAge(int16_t gameYear, const std::string& reportYear);

// Applies one row of the user's own report to every planet of its name.
void MergeOwnRow(ReportRow& row, MergeContext& ctx);
// Applies one row of another player's report where it is current or more recent than what
// is stored, unless the row names the user's own race as owner.
void MergeOtherRow(ReportRow& row, MergeContext& ctx);

// A starbase over a population of exactly 0 stands for a nominal population (field 5).
void EstimatePopulation(ReportRow& row, const PlanetRow& planet);
// The planet's sphere-of-influence radius from its population, starbase and defences.
void ComputeSOI(const ReportRow& row, PlanetRow& planet);

} // namespace halvorn
