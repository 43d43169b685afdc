#pragma once

#include "render/render_context.h"

#include <cstdint>

namespace halvorn {

// "Show Current Scanned Planets": scanner discs (per-player reports only), then a 4-pixel
// yellow dot on every planet with a current report.
void DrawScannedPlanets(RenderContext& ctx);
// "Show Universe": every planet in view as a white dot in a black halo of radius 30.
void DrawUniverseStars(RenderContext& ctx);
// "Show Hab values for your Race": merged discs coloured and sized by the planet's Hab.
void DrawHabValues(RenderContext& ctx);
// "Show Planets Owned" (also the top layer of the stargate overlay): black halos of radius 90
// for all owned planets first, then the race-coloured discs of radius 30 and starbase rings.
void DrawOwnedPlanetSymbols(RenderContext& ctx);
// "Show Difficulty of Attack": green (empty) to red (populous, starbase) discs of radius 50.
void DrawDifficultyOfAttack(RenderContext& ctx);
// "Show Growth": the user's planets, green (empty) to red (full), violet to blue when hostile.
void DrawGrowth(RenderContext& ctx);

// Colour of a hab value in percent: red below -10, magenta to 0, yellow to 10, green above.
Rgb HabColour(double hab);
// Disc radius in picture units of the hab value r (a whole percent). A reported planet's value
// is first scaled by its band (below -10: x 3.33, to 10: |r x 12| + 30, above: x 1.5, each to
// the nearest, halves to even), so each band grows to 150 at its far end; then, reported or
// not, the radius is |r| and at least 30, saturating at the largest 32-bit radius.
int32_t HabDiscRadius(int32_t r, bool reported);

} // namespace halvorn
