#pragma once

#include "analysis/fleet_places.h"
#include "render/render_context.h"

#include <cstddef>
#include <vector>

namespace halvorn {

// A fleet marker is a square of whole device pixels, one size at every picture size so that it
// reads apart from the planets' discs: the owner's colour inside a black border, hollow (a
// black centre) for other players' fleets.
constexpr int FleetMarkerPixels = 9;
constexpr int FleetBorderPixels = 13;
constexpr int FleetHollowPixels = 5;
// The count of a stack stands this far right of and above its marker, in picture units.
constexpr double FleetCountOffset = 70;

// The fleets standing at one place: one marker for all of them.
struct FleetStack {
    // Where the marker goes, in picture units (beside the planet for fleets in orbit).
    PicturePoint marker;
    // The fleets there, as indices into the fleet table, in table order.
    std::vector<std::size_t> fleets;
    // Whether any of them is one of the player's own fleets (a filled marker).
    bool own = false;
};

// The fleets at each place in the view: fleets at the same position, in orbit or not, share one
// stack; stacks in the order of their first fleet.
std::vector<FleetStack> StackFleets(const MainWindowState& window);

// "Fleets": for every fleet with a known destination a line in its owner's colour (on a black
// line, so it reads on its own territory) from it to its destination, then one marker per stack
// in the colour of its first fleet's owner, filled when a fleet of the player's own is there,
// hollow for other players' fleets; a stack of several fleets shows their count in white beside
// the marker. A fleet whose owner has no race colour is white.
void DrawFleets(RenderContext& ctx);

} // namespace halvorn
