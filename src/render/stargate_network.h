#pragma once

#include "render/render_context.h"

namespace halvorn {

// "Stargate Network": for every gate planet i (GateRange, nearest whole number, above 0) and
// every other planet j with a gate, a red line when !safeOnly and the distance (light-years,
// nearest whole number) is at most 5 x range(i), then a green line when it is at most
// range(i); lines are drawn outside the view window too. The owned-planet symbols go on top.
void DrawStargateNetwork(RenderContext& ctx, bool safeOnly);

} // namespace halvorn
