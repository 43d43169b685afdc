#include "render/border_drawing.h"

#include "render/overlay_common.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace halvorn {

namespace {

constexpr int StrengthLevels = 256;

// Every race colour at every strength, race r's shade s at (r - 1) x 256 + s, so the 423801
// cells need no arithmetic of their own.
std::vector<Rgb> shadedRaceColours(const RaceColourTable& colours) {
    std::vector<Rgb> palette;
    palette.reserve(MaxRaces * StrengthLevels);
    for (int race = 1; race <= MaxRaces; ++race)
        for (int s = 0; s < StrengthLevels; ++s) {
            const Rgb& c = colours[race];
            double f = s / 100.0;
            palette.push_back({CInt(f * c.red), CInt(f * c.green), CInt(f * c.blue)});
        }
    return palette;
}

// The owned cells in their owner's shade; cells of nobody (or of no known race) stay empty.
DotLattice shadedCells(const BorderGrid& grid, const RaceColourTable& colours) {
    DotLattice lattice;
    lattice.reset(grid.side(), grid.side());
    lattice.palette = shadedRaceColours(colours);
    for (std::size_t cell = 0; cell < lattice.cells.size(); ++cell) {
        int owner = grid.owner[cell];
        int entry = (owner - 1) * StrengthLevels + grid.strength[cell] + 1;
        lattice.cells[cell] = static_cast<uint16_t>(owner > 0 && owner <= MaxRaces ? entry : 0);
    }
    return lattice;
}

// Picture position of grid lines 0..count: line k lies at k x GridCell x MapScale.
std::vector<float> gridPositions(const ViewState& view, int count) {
    std::vector<float> positions(static_cast<std::size_t>(count) + 1);
    for (int k = 0; k <= count; ++k)
        positions[k] = static_cast<float>(k * view.GridCell * view.MapScale);
    return positions;
}

void reportProgress(const RenderContext& ctx, int value, int maximum) {
    if (ctx.progress)
        ctx.progress(value, maximum);
}

} // namespace

int16_t GridPenWidth(double pictureWidthTwips, double picturePixels) {
    double byWidth = Int(pictureWidthTwips / PictureUnits) + 1;
    // Cells lie 10000 / 650 picture units apart in the full view, the only view the grid has.
    double cellPixels = std::ceil(UniverseUnits / 650 * picturePixels / PictureUnits);
    return CInt(std::max(byWidth, cellPixels));
}

void DrawSoiBorders(RenderContext& ctx) {
    Surface& surface = ctx.surface;
    surface.setOutline(OutlineStyle::Invisible);
    surface.setPenWidth(1);
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        if (!IsOwned(planet))
            return;
        double r = LengthToPicture(ctx.window.view, planet[col::SOI].Val());
        surface.setCombineMode(CombineMode::Merge);
        surface.setFill(FillStyle::Solid);
        surface.setFillColour(RaceColour(ctx.program.RaceColours, PlanetRace(planet)));
        surface.disc(at.x, at.y, r);
        surface.setCombineMode(CombineMode::Copy);
        surface.setFill(FillStyle::DiagonalCross);
        surface.setFillColour(Black);
        surface.disc(at.x, at.y, r);
    });
}

void DrawTerritoryGrid(RenderContext& ctx) {
    const BorderGrid& grid = ctx.window.borderGrid;
    const ViewState& view = ctx.window.view;
    Surface& surface = ctx.surface;
    int maximum = view.GridCount + 1;
    reportProgress(ctx, 0, maximum);
    surface.setOutline(OutlineStyle::Solid);
    surface.setPenWidth(ctx.gridPenWidth);
    surface.setCombineMode(CombineMode::Copy);
    int count = grid.GridCount;
    if (count < 0 || grid.owner.size() < grid.index(count, count) + 1)
        return;
    std::vector<float> positions = gridPositions(view, count);
    surface.dotLattice(positions, positions, shadedCells(grid, ctx.program.RaceColours));
    // One step per column, as when the columns were drawn one by one.
    for (int i = 0; i <= count; ++i)
        reportProgress(ctx, i + 1, maximum);
}

} // namespace halvorn
