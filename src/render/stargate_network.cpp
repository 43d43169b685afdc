#include "render/stargate_network.h"

#include "render/overlay_common.h"
#include "render/planet_overlays.h"

#include <cmath>
#include <vector>

namespace halvorn {

namespace {

constexpr Rgb RiskyLink{255, 0, 0};
constexpr Rgb SafeLink{0, 255, 0};

struct GatePlanet {
    std::size_t index;
    double x;
    double y;
    int32_t range;
    PicturePoint at;
};

// Planets with any gate range above 0, in table order, with whole-number positions.
std::vector<GatePlanet> gatePlanets(const RenderContext& ctx) {
    std::vector<GatePlanet> gates;
    std::span<const PlanetRow> planets = PlanetRows(ctx.window);
    for (std::size_t i = 0; i < planets.size(); ++i) {
        const PlanetRow& planet = planets[i];
        if (!(planet[col::GateRange].Val() > 0))
            continue;
        double x = CLng(planet[col::MapX].Val());
        double y = CLng(planet[col::MapY].Val());
        gates.push_back(
            {i, x, y, CLng(planet[col::GateRange].Val()), MapToPicture(ctx.window.view, x, y)});
    }
    return gates;
}

} // namespace

void DrawStargateNetwork(RenderContext& ctx, bool safeOnly) {
    Surface& surface = ctx.surface;
    surface.setOutline(OutlineStyle::Solid);
    surface.setCombineMode(CombineMode::Copy);
    surface.setPenWidth(1);
    std::vector<GatePlanet> gates = gatePlanets(ctx);
    for (const GatePlanet& from : gates) {
        if (from.range <= 0)
            continue;
        for (const GatePlanet& to : gates) {
            if (to.index == from.index)
                continue;
            double d = CLng(
                std::sqrt((from.y - to.y) * (from.y - to.y) + (from.x - to.x) * (from.x - to.x)));
            if (!safeOnly && d <= 5.0 * from.range)
                surface.line(from.at.x, from.at.y, to.at.x, to.at.y, RiskyLink);
            if (d <= from.range)
                surface.line(from.at.x, from.at.y, to.at.x, to.at.y, SafeLink);
        }
    }
    DrawOwnedPlanetSymbols(ctx);
    // Also when no owned planet is in view, which leaves the symbols' solid fill.
    surface.setFill(FillStyle::Transparent);
}

} // namespace halvorn
