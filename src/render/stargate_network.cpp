#include "render/stargate_network.h"

#include "render/overlay_common.h"
#include "render/planet_overlays.h"

#include <algorithm>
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

// The gates by X, so that a gate finds the others within its reach on that axis without
// looking at the rest. Each entry names the gate's place in table order.
struct GatesByX {
    std::vector<double> x;
    std::vector<std::size_t> order;
};

GatesByX sortedByX(const std::vector<GatePlanet>& gates) {
    std::vector<std::size_t> order(gates.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return gates[a].x < gates[b].x; });
    GatesByX sorted;
    sorted.order = order;
    for (std::size_t k : order)
        sorted.x.push_back(gates[k].x);
    return sorted;
}

// The gates (places in table order, ascending) that lie within `reach` of `from` on both axes:
// every other gate is farther than `reach` light-years away, and a whole-number offset beyond
// reach keeps the rounded distance beyond it too.
void gatesWithinReach(const std::vector<GatePlanet>& gates, const GatesByX& sorted,
                      const GatePlanet& from, double reach, std::vector<std::size_t>& found) {
    found.clear();
    auto first = std::lower_bound(sorted.x.begin(), sorted.x.end(), from.x - reach);
    auto last = std::upper_bound(first, sorted.x.end(), from.x + reach);
    for (auto it = first; it != last; ++it) {
        std::size_t k = sorted.order[static_cast<std::size_t>(it - sorted.x.begin())];
        if (std::abs(gates[k].y - from.y) <= reach)
            found.push_back(k);
    }
    std::sort(found.begin(), found.end());
}

} // namespace

void DrawStargateNetwork(RenderContext& ctx, bool safeOnly) {
    Surface& surface = ctx.surface;
    surface.setOutline(OutlineStyle::Solid);
    surface.setCombineMode(CombineMode::Copy);
    surface.setPenWidth(1);
    std::vector<GatePlanet> gates = gatePlanets(ctx);
    GatesByX sorted = sortedByX(gates);
    std::vector<std::size_t> near;
    for (const GatePlanet& from : gates) {
        if (from.range <= 0)
            continue;
        double reach = safeOnly ? from.range : 5.0 * from.range;
        gatesWithinReach(gates, sorted, from, reach, near);
        for (std::size_t k : near) {
            const GatePlanet& to = gates[k];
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
