/*
 * Draws map layers from the planet table straight onto the picture, one disc, ring or dot per
 * qualifying planet, with colours and radii worked out from population, hab or owner. Each Draw
 * function first sets the combine mode, outline, pen and fill it relies on, because the surface
 * keeps whatever the previous block left. It then walks the planets in view and draws at the
 * picture point handed to it. Within a layer the order of drawing decides what stays visible,
 * except for the hab discs, which merge where they overlap.
 */
#include "render/planet_overlays.h"

#include "render/overlay_common.h"

#include <cmath>

namespace halvorn {

namespace {

constexpr Rgb ScanRangeColour{64, 0, 0};
constexpr Rgb ScanRange2Colour{64, 64, 0};

// The pen width serves both as disc outline and as dot size. The fill colour is left as it was, so
// callers that use disc directly must set it themselves.
void setCopyOutlined(Surface& surface, int penWidth) {
    surface.setCombineMode(CombineMode::Copy);
    surface.setOutline(OutlineStyle::Solid);
    surface.setPenWidth(penWidth);
    surface.setFill(FillStyle::Solid);
}

// All discs of one scanner column, in light-years of the current view.
void drawScannerDiscs(RenderContext& ctx, int column, Rgb colour) {
    Surface& surface = ctx.surface;
    surface.setFillColour(colour);
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        double range = planet[column].Val();
        // A range of zero or less draws nothing, not even an outline.
        if (range > 0)
            surface.disc(at.x, at.y, LengthToPicture(ctx.window.view, range), colour);
    });
}

// Red grows by one step per 4878.0488 colonists, 50 more for a starbase.
Rgb difficultyColour(const PlanetRow& planet) {
    // A population of 500000 gives 102.49, floored to 102, so the disc is (102, 153, 0), or (152,
    // 103, 0) with a starbase.
    int red = CInt(Int(planet[col::Population].Val() / 4878.0488));
    if (HasStarbase(planet))
        red += 50;
    return ClampedRgb(red, 255 - red, 0);
}

// How full the planet is, in percent, floored.
double growthPercent(const PlanetRow& planet) {
    double population = planet[col::Population].Val();
    double hab = planet[col::Hab].Val();
    // Hab from 0 to 5 counts as 5 percent, a capacity of 50000, which also avoids dividing by
    // zero. A negative hab gives a negative capacity, and that sign is what marks the planet as
    // hostile for growthColour.
    double g = (hab >= 0 && hab <= 5) ? population / (5.0 / 100 * 1000000)
                                      : population / (hab / 100 * 1000000);
    // A mining outpost with a starbase counts against a fixed capacity.
    if (planet[col::IronMR].Val() > 0 && planet[col::Mines].Val() < 10 &&
        !planet[col::Starbase].equals(std::string_view("None")) && hab > 0)
        g = population / 3000000;
    // Flooring takes even a tiny negative share to -1, so a populated hostile planet never lands
    // on 0 and turns green.
    return Int(g * 100);
}

// Green when empty to red when full; violet to blue, bluer the more hostile, when g < 0.
Rgb growthColour(const PlanetRow& planet) {
    double g = growthPercent(planet);
    // Hab -20 gives 20 x 5.65 = 113 and so (142, 0, 255).
    if (g < 0)
        return ClampedRgb(255 - CInt(std::abs(planet[col::Hab].Val()) * 5.65), 0, 255);
    // With hab 50 and 100000 colonists the planet is 20 percent full, giving (51, 204, 0).
    int red = CInt(std::abs(g) / 100 * 255);
    return ClampedRgb(red, 255 - red, 0);
}

bool isOwnGrowingPlanet(const RenderContext& ctx, const PlanetRow& planet) {
    return planet[col::Population].Val() > 0 && planet[col::Resources].Val() > 0 &&
           planet[col::Owner].equals(std::string_view(ctx.window.OwnRaceName));
}

} // namespace

void DrawScannedPlanets(RenderContext& ctx) {
    Surface& surface = ctx.surface;
    setCopyOutlined(surface, 4);
    if (LoadedReportFormat(ctx.window) == FormatPerPlayer) {
        drawScannerDiscs(ctx, col::ScanRange, ScanRangeColour);
        drawScannerDiscs(ctx, col::ScanRange2, ScanRange2Colour);
    }
    // Drawn after the discs, which would otherwise cover the dots in copy mode.
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        if (planet[col::AgeText].equals(std::string_view("Current")))
            surface.dot(at.x, at.y, Yellow);
    });
}

void DrawUniverseStars(RenderContext& ctx) {
    Surface& surface = ctx.surface;
    setCopyOutlined(surface, 2);
    surface.setFillColour(Black);
    ForEachPlanetInView(ctx, [&](const PlanetRow&, PicturePoint at) {
        surface.disc(at.x, at.y, 30, Black);
        surface.dot(at.x, at.y, White);
    });
}

// The tests run upwards and each relies on the earlier ones having failed: -10 itself is magenta,
// 0 and 10 are yellow.
Rgb HabColour(double hab) {
    if (hab < -10)
        return {255, 0, 0};
    if (hab < 0)
        return {255, 0, 255};
    if (hab <= 10)
        return {255, 255, 0};
    return {0, 255, 0};
}

// Reported values of -45, 10 and 100 all give 150, while -11 gives 37. An unreported -20 is not
// scaled and ends at the minimum of 30.
int32_t HabDiscRadius(int32_t r, bool reported) {
    // In double precision: |INT32_MIN| and the scaled bands do not fit 32 bits.
    double radius = r;
    if (reported) {
        if (r < -10)
            radius = RoundHalfEven(r * 3.33);
        else if (r <= 10)
            radius = std::abs(r * 12.0) + 30;
        else
            radius = RoundHalfEven(r * 1.5);
    }
    radius = std::abs(radius);
    return radius < 30 ? 30 : CLng(radius);
}

void DrawHabValues(RenderContext& ctx) {
    Surface& surface = ctx.surface;
    // Overlapping discs are ORed together, so red over green shows yellow and no disc hides
    // another.
    surface.setCombineMode(CombineMode::Merge);
    surface.setFill(FillStyle::Solid);
    surface.setOutline(OutlineStyle::Invisible);
    surface.setPenWidth(1);
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        // An unset hab is skipped, whereas a hab of 0 still gets a disc.
        if (!planet[col::Hab].isSet())
            return;
        double hab = planet[col::Hab].Val();
        // Only the radius uses the whole number; the colour bands test the unrounded value.
        int32_t r = CLng(hab);
        bool reported = !NeverReported(planet);
        // Listed by the user's report but never explored.
        Rgb colour = !reported && r == 0 ? UnexploredGrey : HabColour(hab);
        ColouredDisc(surface, at, HabDiscRadius(r, reported), colour);
    });
}

void DrawOwnedPlanetSymbols(RenderContext& ctx) {
    Surface& surface = ctx.surface;
    setCopyOutlined(surface, 1);
    surface.setFillColour(Black);
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        if (IsOwned(planet))
            surface.disc(at.x, at.y, 90, Black);
    });
    // A second pass, so that no halo covers a neighbour's disc.
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        if (!IsOwned(planet))
            return;
        // Set again for each planet, since the previous one left the fill transparent.
        surface.setFill(FillStyle::Solid);
        surface.setFillColour(RaceColour(ctx.program.RaceColours, PlanetRace(planet)));
        surface.disc(at.x, at.y, 30, Black);
        // Without this the starbase disc of radius 70 would paint over the race colour instead of
        // ringing it.
        surface.setFill(FillStyle::Transparent);
        if (HasStarbase(planet))
            surface.disc(at.x, at.y, 70, Yellow);
    });
}

void DrawDifficultyOfAttack(RenderContext& ctx) {
    setCopyOutlined(ctx.surface, 1);
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        if (planet[col::Population].Val() > 0)
            ColouredDisc(ctx.surface, at, 50, difficultyColour(planet));
    });
}

void DrawGrowth(RenderContext& ctx) {
    setCopyOutlined(ctx.surface, 1);
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        // The filter demands a population above 0, so the sign of the growth figure depends on hab
        // alone.
        if (isOwnGrowingPlanet(ctx, planet))
            ColouredDisc(ctx.surface, at, 50, growthColour(planet));
    });
}

} // namespace halvorn
