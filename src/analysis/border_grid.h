#pragma once

#include "model/border_grid.h"
#include "model/tables.h"
#include "view/map_coordinates.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace halvorn {

// Influence reaches this many light-years from a planet, on each axis and in distance.
constexpr int InfluenceReach = 150;

// One planet that claims territory: MapX, MapY, SOI and RaceIndex, each rounded to the
// nearest whole number (halves to even) into 16 bits.
struct InfluenceSource {
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Weight = 0;
    int16_t Race = 0;
    friend bool operator==(const InfluenceSource&, const InfluenceSource&) = default;
};

// Summed influence of races 1..16 at one cell (element r is race r, element 0 unused).
using RaceScore = std::array<int32_t, MaxRaces + 1>;

// Reports the progress of the grid computation: value out of maximum.
using GridProgress = std::function<void(int value, int maximum)>;

// Planets 1..PlanetCount with SOI above 0 and a race 1..16, in planet order. An unowned planet
// with a population has an SOI but claims nothing. At most 32767 sources (a 16-bit count), which
// also keeps every summed score within 32 bits.
std::vector<InfluenceSource> BuildInfluenceSources(const PlanetTable& planets, int32_t PlanetCount);
// How many planets that claim territory BuildInfluenceSources leaves out beyond its 32767.
std::size_t InfluenceSourcesLeftOut(const PlanetTable& planets, int32_t PlanetCount);

// Influence of one source of `weight` at rounded distance d (1..150, 0 counted as 1): weight x
// 100 (16-bit, clamped) divided by d up to 100 ly, beyond that by d x (1 + (d - 100) x 0.12)
// rounded halves to even; whole-number division.
int32_t InfluenceContribution(int16_t weight, int32_t d);

// Fills `grid` with the winning race and its strength (capped at 100) for every cell (i, j),
// 0..GridCount, evaluated at the map point (i x GridCell, j x GridCell) rounded halves to even,
// and adds each race's won cells to its Territory. Races above RaceCount claim nothing. Progress:
// (0, GridCount + 1) first, then value i after column i, always on the calling thread. An empty
// grid and no territory when GridCount < 0 or GridCell is not above 0.
void ComputeBorderGrid(const PlanetTable& planets, int32_t PlanetCount, int32_t RaceCount,
                       const ViewState& view, BorderGrid& grid, RaceTable& races,
                       const GridProgress& progress = {});

// The CPUs this process may run on (its affinity where the system tells it), at least 1.
unsigned UsableCpuCount();

// ComputeBorderGrid on `threadCount` threads in all (0: as many as the work is worth, at most one
// per usable CPU; with one, no thread is started); the result does not depend on the count. It
// returns once every cell is written and every helper thread has ended.
void ComputeBorderGridThreaded(const PlanetTable& planets, int32_t PlanetCount, int32_t RaceCount,
                               const ViewState& view, BorderGrid& grid, RaceTable& races,
                               unsigned threadCount, const GridProgress& progress = {});

// Turns the won-cell counts of races 1..RaceCount into areas in square light-years:
// Int(count / GridCount^2 * MapExtent^2) in doubles; an empty count gives 0, and so does every
// race when GridCount is not above 0.
void ScaleTerritory(RaceTable& races, int32_t RaceCount, const ViewState& view);

} // namespace halvorn
