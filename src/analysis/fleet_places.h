#pragma once

#include "model/state.h"

#include <cstddef>
#include <vector>

namespace halvorn {

// How far the marker of a fleet in orbit stands right of and above its planet, in picture
// units, so that the planet stays seen.
constexpr double FleetOrbitOffset = 110;

// Where a fleet's marker stands in the picture of the current view: at the fleet's position,
// or beside its planet by FleetOrbitOffset when it orbits one. Fleets at one position, in orbit
// or not, share the point.
PicturePoint FleetMarkerPoint(const ViewState& view, const FleetRow& fleet);

// The fleets a pointer at `pointer` (picture units) is near: of the markers of the fleets in
// view that lie within `reach` of it on both axes, the one nearest to it, and every fleet whose
// marker stands there, in table order. None when no marker is that near.
std::vector<std::size_t> FleetsNearPointer(const MainWindowState& window, PicturePoint pointer,
                                           double reach);

} // namespace halvorn
