#pragma once

#include "render/render_context.h"

#include <string>

namespace halvorn {

enum class Mineral { Ironium, Boranium, Germanium };

// "Show Names": each planet's name in white, 6 points, centred on the planet (measured in the
// picture's font) with its top 50 units below the planet.
void DrawNames(RenderContext& ctx);
// "Ironium/Boranium/Germanium Concentration": a disc of radius = the concentration (nearest
// whole number) in the mineral's colour, drawn in the combine mode the last drawing left.
// "Unknown", and any other text that is not a plain number, counts as radius 0; an empty
// column reads as 0. A never-reported planet with radius 0 gets the dark disc of radius 30.
void DrawConcentration(RenderContext& ctx, Mineral mineral);
// "Average Mineral MC": radius = mean of the three concentrations (nearest), colour mixes
// Germanium red, Boranium green, Ironium blue (x 2.55, held to 0..255); no Boranium: dark disc.
void DrawAverageConcentration(RenderContext& ctx);
// "Report Age": reported planets as radius-60 discs from green (current) to red (26+ years).
void DrawReportAge(RenderContext& ctx);
// "Value after Terraforming": dark discs for no value, then red (-value x 3.33), then green
// (value x 1.5) discs on top; radii to the nearest whole number, without a minimum.
void DrawTerraformValue(RenderContext& ctx);
// "Show Est Hab" for the race named `raceName` (the last race of that name; none, or an empty
// name as with no race loaded: nothing is drawn, but the merge drawing state is still set). Discs
// as for the user's own hab values; a planet never reported, or reported without a gravity above 0,
// is the dark disc of radius 30.
void DrawEstimatedHab(RenderContext& ctx, const std::string& raceName);
// The last race of that name, or 0. An unused race has no name, and an empty name (no race
// loaded) names no race.
int RaceNamed(const RaceTable& races, const std::string& name);

} // namespace halvorn
