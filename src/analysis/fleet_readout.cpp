/*
 * Builds the inspector's text for fleets. FleetsReadout joins the text FleetReadout makes for each
 * index, and FleetReadout puts together lines from the small helpers. The destination line takes
 * its travel time from TurnsToDestination, which yields nothing when it cannot be worked out, and
 * the line then leaves the turns out.
 */
#include "analysis/fleet_readout.h"

#include <cmath>
#include <cstdint>

namespace halvorn {

namespace {

std::string plural(int64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string placeLine(const FleetRow& fleet) {
    if (!fleet.planet.empty())
        return "Orbiting " + fleet.planet;
    return "In deep space at " + std::to_string(fleet.x) + ", " + std::to_string(fleet.y);
}

std::string shipsLine(const FleetRow& fleet) {
    // The total comes from the fleet itself and is not summed from the designs.
    std::string line = "Ships: " + std::to_string(fleet.ships);
    std::string designs;
    for (const DesignCount& design : fleet.designs)
        designs +=
            (designs.empty() ? "" : ", ") + design.design + " " + std::to_string(design.ships);
    return designs.empty() ? line : line + " (" + designs + ")";
}

std::string cargoLine(const FleetRow& fleet) {
    return "Cargo: " + std::to_string(fleet.iron) + " Ironium, " + std::to_string(fleet.bora) +
           " Boranium, " + std::to_string(fleet.germ) + " Germanium, " +
           plural(fleet.colonists, "colonist", "colonists");
}

std::string destinationLine(const FleetRow& fleet) {
    if (fleet.destination.empty())
        return "Destination: none";
    std::string line = "Destination: " + fleet.destination;
    if (std::optional<int> turns = TurnsToDestination(fleet))
        line += ", " + plural(*turns, "turn", "turns");
    if (fleet.warp)
        line += " at warp " + std::to_string(*fleet.warp);
    return line;
}

} // namespace

// Example: 30 by 40 light-years at warp 6 gives a squared distance of 2500 and a step of 36. 50 /
// 36 rounds up to 2, which stays, since 36 squared is below 2500 and 72 squared is not.
std::optional<int> TurnsToDestination(const FleetRow& fleet) {
    if (!fleet.warp || *fleet.warp < LowestMovingWarp || *fleet.warp > HighestMovingWarp ||
        !fleet.destX || !fleet.destY)
        return std::nullopt;
    // Widened before subtracting, so that coordinates far apart do not overflow an int.
    const int64_t dx = static_cast<int64_t>(*fleet.destX) - fleet.x;
    const int64_t dy = static_cast<int64_t>(*fleet.destY) - fleet.y;
    const int64_t squared = dx * dx + dy * dy;
    const int64_t step = static_cast<int64_t>(*fleet.warp) * *fleet.warp;
    // The root's rounding is put right in whole numbers: the fewest turns whose reach squared
    // is at least the distance squared.
    auto turns = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(squared)) / step));
    // Without the turns > 0 guard, a fleet already at its destination would count down below 0, as
    // any square is at least 0.
    while (turns > 0 && (turns - 1) * step * (turns - 1) * step >= squared)
        --turns;
    while (turns * step * turns * step < squared)
        ++turns;
    return static_cast<int>(turns);
}

std::string FleetReadout(const FleetRow& fleet) {
    std::string text = fleet.name + "\n" + placeLine(fleet) + "\n" + shipsLine(fleet) + "\n";
    if (fleet.seen)
        text += "Seen by our scanners\n";
    else
        text += cargoLine(fleet) + "\nFuel: " + std::to_string(fleet.fuel) + " mg\n";
    return text + destinationLine(fleet) + "\n";
}

std::string FleetsReadout(const FleetTable& fleets, const std::vector<std::size_t>& shown) {
    std::string text;
    // Each readout ends in a newline, so one more before the next makes the blank line.
    for (std::size_t k : shown)
        if (k < fleets.size())
            text += (text.empty() ? "" : "\n") + FleetReadout(fleets[k]);
    return text;
}

} // namespace halvorn
