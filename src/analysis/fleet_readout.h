#pragma once

#include "model/fleets.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace halvorn {

// The warps at which a fleet moves warp squared light-years a turn.
constexpr int LowestMovingWarp = 1;
constexpr int HighestMovingWarp = 10;

// The turns a fleet needs to reach its destination at its warp, moving warp squared
// light-years a turn in a straight line, a part of a turn counting as a whole one (0 when it is
// there). None when the warp is unknown or outside 1..10, or the destination's position is.
std::optional<int> TurnsToDestination(const FleetRow& fleet);

// What the inspector says of one fleet, one line each, game text (Windows-1252):
//   Humanoids Scout #1
//   Orbiting Hyenus                     (or "In deep space at 1200, 1300")
//   Ships: 3 (Scout 2, Freighter 1)     (the designs where known)
//   Cargo: 10 Ironium, 20 Boranium, 30 Germanium, 1200 colonists
//   Fuel: 450 mg
//   Destination: Praaren, 2 turns at warp 6   (", at warp 6" without a known position;
//                                              "Destination: none" without a waypoint)
// Another player's fleet, as far as it was seen, shows no cargo or fuel but "Seen by our
// scanners".
std::string FleetReadout(const FleetRow& fleet);

// The readouts of the fleets at `shown` (indices into `fleets`), a blank line between them;
// indices outside the table are passed over.
std::string FleetsReadout(const FleetTable& fleets, const std::vector<std::size_t>& shown);

} // namespace halvorn
