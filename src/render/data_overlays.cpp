/*
 * Draws values from the planet table over the present picture, as names or coloured discs. The
 * drawing functions set up the surface first, then walk the planets in view and turn table columns
 * into positions, radii and colours. Surface state outlives a call, so a drawing that leaves the
 * combine mode alone inherits the one set before it. The estimated habitability drawing first
 * resolves a race name to a number and builds its estimator from that race's ranges.
 */
#include "render/data_overlays.h"

#include "analysis/habitability.h"
#include "render/overlay_common.h"
#include "render/planet_overlays.h"

#include <cmath>

namespace halvorn {

namespace {

struct MineralColumn {
    int column;
    Rgb colour;
};

MineralColumn mineralColumn(Mineral mineral) {
    switch (mineral) {
    case Mineral::Ironium:
        return {col::IronMC, {0, 0, 255}};
    case Mineral::Boranium:
        return {col::BoraMC, {0, 255, 0}};
    case Mineral::Germanium:
        return {col::GermMC, {255, 255, 0}};
    }
    // Reached only by a value outside the three enumerators; it falls back to the Ironium entry so
    // that a column is still returned.
    return {col::IronMC, {0, 0, 255}};
}

// Concentration as a whole number; a text that is no plain number counts like "Unknown".
int32_t concentrationRadius(const Cell& cell) {
    if (cell.isText()) {
        double value = 0;
        return IsPlainNumber(cell.textValue(), &value) ? CLng(value) : 0;
    }
    return CLng(cell.Val());
}

// Leaves the combine mode alone, so callers that depend on one must set it themselves.
void setFilledDiscs(Surface& surface, OutlineStyle outline) {
    surface.setFill(FillStyle::Solid);
    surface.setOutline(outline);
    surface.setPenWidth(1);
}

// A mineral's share of the average colour, before it is held to 0..255.
int mineralShade(const Cell& concentration) {
    // The factor takes 100 to 255, so 40 gives 102. A concentration of 120 gives 306, which is why
    // the caller passes the result through ClampedRgb.
    return CInt(concentration.Val() * 2.55);
}

} // namespace

int RaceNamed(const RaceTable& races, const std::string& name) {
    int found = 0;
    for (int race = 1; race <= MaxRaces; ++race) {
        const Cell& raceName = races(field::RaceName, race);
        // There is no early exit, so a later race of the same name replaces an earlier match. The
        // isSet test keeps a slot without a name from being compared at all.
        if (raceName.isSet() && raceName.equals(std::string_view(name)))
            found = race;
    }
    return found;
}

namespace {

using TerraformTest = bool (*)(double value);
// Strict like isPositive, so a value of 0 is in neither pass and keeps only its grey disc.
bool isNegative(double value) {
    return value < 0;
}
bool isPositive(double value) {
    return value > 0;
}

// One pass of the terraforming overlay: discs of radius |value x factor| (nearest, halves to
// even) for the planets whose value passes the test.
void terraformPass(RenderContext& ctx, TerraformTest selects, double factor, Rgb colour) {
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        double value = planet[col::TerraValue].Val();
        if (selects(value))
            ColouredDisc(ctx.surface, at, CLng(std::abs(value * factor)), colour);
    });
}

void estimatedHabDisc(Surface& surface, const PlanetRow& planet, PicturePoint at,
                      const HabEstimator& estimate) {
    double gravity = planet[col::Grav].Val();
    if (NeverReported(planet) || !(gravity > 0)) {
        ColouredDisc(surface, at, 30, UnexploredGrey);
        return;
    }
    // The radius is scaled by band but the colour comes from the unscaled value: 5 and 60 both
    // give radius 90, the first yellow, the second green.
    int32_t hab = estimate(gravity, planet[col::Temp].Val(), planet[col::Rad].Val());
    ColouredDisc(surface, at, HabDiscRadius(hab, /*reported=*/true), HabColour(hab));
}

} // namespace

void DrawNames(RenderContext& ctx) {
    Surface& surface = ctx.surface;
    // The font size must be set before the loop, because textWidth measures with it to centre the
    // name.
    surface.setFontSize(6);
    surface.setTextColour(White);
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        std::string name = planet[col::Name].textForm();
        double width = surface.textWidth(name);
        surface.text(at.x - width / 2, at.y + 50.0, name);
    });
}

void DrawConcentration(RenderContext& ctx, Mineral mineral) {
    MineralColumn mc = mineralColumn(mineral);
    setFilledDiscs(ctx.surface, OutlineStyle::Invisible);
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        int32_t r = concentrationRadius(planet[mc.column]);
        Rgb colour = mc.colour;
        // Both conditions are needed: a reported planet at 0 keeps the mineral's colour and radius
        // 0, and a never-reported one with a value keeps its normal disc.
        if (NeverReported(planet) && r == 0)
            r = 30, colour = UnexploredGrey;
        ColouredDisc(ctx.surface, at, r, colour);
    });
}

void DrawAverageConcentration(RenderContext& ctx) {
    ctx.surface.setCombineMode(CombineMode::Copy);
    setFilledDiscs(ctx.surface, OutlineStyle::Invisible);
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        const Cell& iron = planet[col::IronMC];
        const Cell& bora = planet[col::BoraMC];
        const Cell& germ = planet[col::GermMC];
        // Boranium alone decides whether the planet counts as having data; the other two are not
        // tested.
        if (bora.Val() == 0) {
            ColouredDisc(ctx.surface, at, 30, UnexploredGrey);
            return;
        }
        int32_t r = CLng((iron.Val() + bora.Val() + germ.Val()) / 3);
        // Ironium 20, Boranium 40 and Germanium 60 give radius 40 and the colour (153, 102, 51).
        Rgb colour = ClampedRgb(mineralShade(germ), mineralShade(bora), mineralShade(iron));
        ColouredDisc(ctx.surface, at, r, colour);
    });
}

void DrawReportAge(RenderContext& ctx) {
    ctx.surface.setCombineMode(CombineMode::Copy);
    setFilledDiscs(ctx.surface, OutlineStyle::Solid);
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        double age = planet[col::ReportAge].Val();
        // Age 0 alone does not prove a report, so it needs the text "Current" as well.
        if (!(age > 0) && !planet[col::AgeText].equals(std::string_view("Current")))
            return;
        // Age 10 gives (100, 155, 0); age 26 gives 260 and -5, which are held to 255 and 0.
        int red = CInt(age * 10);
        ColouredDisc(ctx.surface, at, 60, ClampedRgb(red, 255 - red, 0));
    });
}

void DrawTerraformValue(RenderContext& ctx) {
    ctx.surface.setCombineMode(CombineMode::Copy);
    setFilledDiscs(ctx.surface, OutlineStyle::Invisible);
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        if (planet[col::TerraValue].Val() == 0)
            ColouredDisc(ctx.surface, at, 30, UnexploredGrey);
    });
    // Each sign gets its own walk over the planets, so where discs overlap all green ones lie
    // above all red ones. A value of -30 gives 99.9, hence radius 100.
    terraformPass(ctx, isNegative, 3.33, Rgb{255, 0, 0});
    terraformPass(ctx, isPositive, 1.5, Rgb{0, 255, 0});
}

void DrawEstimatedHab(RenderContext& ctx, const std::string& raceName) {
    Surface& surface = ctx.surface;
    surface.setCombineMode(CombineMode::Merge);
    // The state is set before the race is looked up, so an unknown name still leaves merge mode
    // behind for the next drawing.
    setFilledDiscs(surface, OutlineStyle::Invisible);
    int race = RaceNamed(ctx.program.races, raceName);
    if (race == 0)
        return;
    const HabEstimator estimate(RaceHabRanges(ctx.program.races, race));
    ForEachPlanetInView(ctx, [&](const PlanetRow& planet, PicturePoint at) {
        estimatedHabDisc(surface, planet, at, estimate);
    });
}

} // namespace halvorn
