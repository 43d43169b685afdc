#pragma once

// The stargate network as its rule reads: every gate planet against every other planet of the
// table, in table order, red before green. The drawing the pruned overlay must reproduce.
#include "render/overlay_common.h"
#include "render/planet_overlays.h"
#include "render/render_context.h"

#include <cmath>

namespace halvorn {

inline void DrawStargateNetworkLiteral(RenderContext& ctx, bool safeOnly) {
    Surface& surface = ctx.surface;
    surface.setOutline(OutlineStyle::Solid);
    surface.setCombineMode(CombineMode::Copy);
    surface.setPenWidth(1);
    std::span<const PlanetRow> planets = PlanetRows(ctx.window);
    for (std::size_t i = 0; i < planets.size(); ++i) {
        int32_t ri = CLng(planets[i][col::GateRange].Val());
        if (ri <= 0)
            continue;
        double xi = CLng(planets[i][col::MapX].Val());
        double yi = CLng(planets[i][col::MapY].Val());
        PicturePoint from = MapToPicture(ctx.window.view, xi, yi);
        for (std::size_t j = 0; j < planets.size(); ++j) {
            if (j == i || !(planets[j][col::GateRange].Val() > 0))
                continue;
            double xj = CLng(planets[j][col::MapX].Val());
            double yj = CLng(planets[j][col::MapY].Val());
            PicturePoint to = MapToPicture(ctx.window.view, xj, yj);
            double d = CLng(std::sqrt((yi - yj) * (yi - yj) + (xi - xj) * (xi - xj)));
            if (!safeOnly && d <= 5.0 * ri)
                surface.line(from.x, from.y, to.x, to.y, {255, 0, 0});
            if (d <= ri)
                surface.line(from.x, from.y, to.x, to.y, {0, 255, 0});
        }
    }
    DrawOwnedPlanetSymbols(ctx);
    surface.setFill(FillStyle::Transparent);
}

} // namespace halvorn
