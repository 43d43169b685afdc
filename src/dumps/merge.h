#pragma once

#include "dumps/report_file.h"
#include "model/tables.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// The planets by trimmed name, in flat tables: built without an allocation per planet and
// looked up without one. The planet table's names must stay as they are while it is in use.
class PlanetNameTable {
  public:
    explicit PlanetNameTable(const PlanetTable& planets);
    // The names of only the planets `which` (table indices, in planet order): a lookup that
    // finds just those.
    PlanetNameTable(const PlanetTable& planets, std::vector<int> which);
    // The table indices (0-based) of every planet of that trimmed name, in planet order.
    std::span<const int> planetsNamed(std::string_view name) const;

  private:
    // One name: the place in m_names of its first planet (-1 for a free slot) and its run in
    // m_byName.
    struct Slot {
        int firstPlanet = -1;
        int start = 0;
        int count = 0;
    };
    // The slot that holds the name, or the free one where it would go.
    std::size_t slotOf(std::string_view name) const;

    std::vector<int> m_planets;             // the table index of each planet named here
    std::vector<std::string> m_numberNames; // the text forms of names that are numbers
    std::vector<std::string_view> m_names;  // each of those planets' trimmed name
    std::vector<Slot> m_slots;              // a power of two, at most half of them used
    std::vector<int> m_byName;              // planet indices, grouped by name
};

// The rows of one report whose planet is on no line of the map, as a report of another game
// has them: how many, and the first few of their names.
struct UnknownPlanets {
    static constexpr std::size_t NamesKept = 3;
    std::size_t rows = 0;
    std::vector<std::string> names; // trimmed, each once, at most NamesKept
    void note(std::string_view name);
};

// What the merge rules read and write besides the row and the planet table.
struct MergeContext {
    PlanetTable& planets;
    // The planets of each name, built over `planets`.
    const PlanetNameTable& names;
    std::string& OwnRaceName;
    int16_t ReportFormat = FormatPerPlayer;
    // Years between the report's year and the current game year.
    double fileAge = 0;
    // Where the rows that match no planet are noted, when anywhere.
    UnknownPlanets* unknown = nullptr;
};

// File age of a report: game year minus Val of the report's year.
double FileAge(int16_t gameYear, const std::string& reportYear);

// Applies one row of the user's own report to every planet of its name (a row that names
// none is noted in ctx.unknown).
void MergeOwnRow(ReportRow& row, MergeContext& ctx);
// Applies one row of another player's report where it is current or more recent than what
// is stored, unless the row names the user's own race as owner.
void MergeOtherRow(ReportRow& row, MergeContext& ctx);

// A starbase over a population of exactly 0 stands for a nominal population (field 5).
void EstimatePopulation(ReportRow& row, const PlanetRow& planet);
// The planet's sphere-of-influence radius from its population, starbase and defences.
void ComputeSOI(const ReportRow& row, PlanetRow& planet);

} // namespace halvorn
