#pragma once

#include "render/render_context.h"

namespace halvorn {

// "Show Borders": each owned planet's sphere of influence (SOI light-years) merged in its race
// colour, then covered by a black cross hatch of the same size.
void DrawSoiBorders(RenderContext& ctx);
// "Show Biggest is Best Borders": one dot of ctx.gridPenWidth pixels per owned territory cell,
// in the owner's colour scaled by strength / 100 (nearest, halves to even), placed as in the
// full view whatever the window; reports progress once per grid column.
void DrawTerritoryGrid(RenderContext& ctx);

} // namespace halvorn
