/*
 * Checks where a fleet's marker falls on the map picture and which fleets a pointer position picks
 * out. Both tests place fleets from fleetAt in the view that viewOf builds, so the expected points
 * follow from one conversion. FleetsNearPointer answers with indices into the window's fleet
 * table, so the order of that table is part of the expected results.
 */
#include "analysis/fleet_places.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

// A full view of a 1000 l.y. map (game X 1000..2000, Y 0..1000) at 10 picture units a
// light-year: game (1000 + a, 1000 - b) is picture (10 a, 10 b).
MainWindowState viewOf(const FleetTable& fleets) {
    MainWindowState window;
    window.view.MapExtent = 1000;
    window.view.MapScale = 10;
    window.view.ViewLeft = 0;
    window.view.ViewTop = 0;
    window.view.ViewRight = 1000;
    window.view.ViewBottom = 1000;
    window.fleets = fleets;
    return window;
}

FleetRow fleetAt(const std::string& name, int32_t x, int32_t y, const std::string& planet = "") {
    FleetRow fleet;
    fleet.name = name;
    fleet.x = x;
    fleet.y = y;
    fleet.planet = planet;
    return fleet;
}

// Game (1100, 800) is a = 100, b = 200, so a free fleet's marker is at (1000, 2000). A planet's
// name moves it right and up; up is minus, because picture Y grows as game Y falls.
TEST(FleetMarkerPoint, AtTheFleetOrBesideItsPlanet) {
    MainWindowState window = viewOf({});
    PicturePoint free = FleetMarkerPoint(window.view, fleetAt("A", 1100, 800));
    EXPECT_FLOAT_EQ(free.x, 1000);
    EXPECT_FLOAT_EQ(free.y, 2000);
    PicturePoint orbiting = FleetMarkerPoint(window.view, fleetAt("B", 1100, 800, "Hyenus"));
    EXPECT_FLOAT_EQ(orbiting.x, 1000 + FleetOrbitOffset);
    EXPECT_FLOAT_EQ(orbiting.y, 2000 - FleetOrbitOffset);
}

TEST(FleetsNearPointer, TheFleetsOfTheNearestMarkerWithinReach) {
    const FleetTable fleets{
        fleetAt("free #1", 1100, 800),            // marker (1000, 2000)
        fleetAt("orbit #2", 1100, 800, "Hyenus"), // marker (1110, 1890)
        fleetAt("free #3", 1100, 800),            // stacked with #1
        fleetAt("far #4", 1500, 500),             // marker (5000, 5000)
        fleetAt("outside #5", 900, 800),          // left of the view
    };
    const MainWindowState window = viewOf(fleets);
    struct Case {
        const char* what;
        PicturePoint pointer;
        double reach;
        std::vector<std::size_t> fleets;
    };
    // Reach is measured on each axis by itself: (1040, 1960) is 40 off on both and still counts,
    // though about 57 away in a straight line. At (1060, 1940) the stack is 60 off per axis and
    // the orbit 50, so the orbit wins.
    const Case cases[] = {
        {"on the stack: both its fleets", {1000, 2000}, 40, {0, 2}},
        {"at the edge of the reach on both axes", {1040, 1960}, 40, {0, 2}},
        {"just beyond the reach on one axis", {1041, 2000}, 40, {}},
        {"beside the planet: the fleet in orbit", {1105, 1895}, 40, {1}},
        {"between both, nearer the orbit", {1060, 1940}, 80, {1}},
        {"between both, nearer the stack", {1050, 1950}, 80, {0, 2}},
        {"deep space far from any", {3000, 3000}, 80, {}},
        {"a fleet outside the view is not near", {-1000, 2000}, 80, {}},
        {"another alone", {5010, 4990}, 40, {3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FleetsNearPointer(window, c.pointer, c.reach), c.fleets) << c.what;
}

} // namespace
} // namespace halvorn
