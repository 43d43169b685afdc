/*
 * Turns a fleet's game position into its marker's picture point and finds the fleets whose marker
 * is nearest a pointer, in one pass over the window's fleets.
 */
#include "analysis/fleet_places.h"

#include "view/map_coordinates.h"

#include <cmath>
#include <optional>

namespace halvorn {

PicturePoint FleetMarkerPoint(const ViewState& view, const FleetRow& fleet) {
    MapPoint map = MapFromGame(view, fleet.x, fleet.y);
    PicturePoint marker = MapToPicture(view, map.x, map.y);
    if (!fleet.planet.empty()) {
        marker.x += static_cast<float>(FleetOrbitOffset);
        marker.y -= static_cast<float>(FleetOrbitOffset);
    }
    return marker;
}

std::vector<std::size_t> FleetsNearPointer(const MainWindowState& window, PicturePoint pointer,
                                           double reach) {
    const ViewState& view = window.view;
    std::optional<PicturePoint> nearest;
    double nearestDistance = 0;
    std::vector<std::size_t> there;
    for (std::size_t i = 0; i < window.fleets.size(); ++i) {
        const FleetRow& fleet = window.fleets[i];
        MapPoint map = MapFromGame(view, fleet.x, fleet.y);
        // Tests the fleet's own position, before any orbit offset is added to its marker.
        if (!InView(view, map.x, map.y))
            continue;
        PicturePoint marker = FleetMarkerPoint(view, fleet);
        double dx = marker.x - pointer.x;
        double dy = marker.y - pointer.y;
        if (std::abs(dx) > reach || std::abs(dy) > reach)
            continue;
        // Squared: only the order matters.
        double distance = dx * dx + dy * dy;
        // Exact comparison works because equal inputs give equal points. This must come before the
        // distance test: a fleet at the same point is no nearer, so it would be dropped. Between
        // different points equally far away, the earlier table row stays.
        if (nearest && marker.x == nearest->x && marker.y == nearest->y) {
            there.push_back(i);
        } else if (!nearest || distance < nearestDistance) {
            nearest = marker;
            nearestDistance = distance;
            there = {i};
        }
    }
    return there;
}

} // namespace halvorn
