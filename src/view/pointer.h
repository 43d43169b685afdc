#pragma once

#include "model/tables.h"
#include "view/map_coordinates.h"

#include <string>
#include <vector>

namespace halvorn {

// Picture position of a planet in the current view, each axis rounded halves to even.
PicturePoint PlanetPicturePosition(const ViewState& view, const PlanetRow& planet);

// True when the pointer at picture point (x, y) hits the planet: the box reaches 20 units left
// of and above the planet and 60 units right of and below it, bounds included.
bool PlanetUnderPointer(const ViewState& view, const PlanetRow& planet, double x, double y);

// Indices (0-based, in planet order) of every planet under the pointer; the last one is what
// the inspector and the hover read-out end up showing.
std::vector<int> PlanetsUnderPointer(const ViewState& view, const PlanetTable& planets, double x,
                                     double y);

// The coordinate read-out " X:1234 Y:987": map coordinates under the pointer, rounded down.
// A MapScale of 0 (no game loaded) counts as 1.
std::string CoordinateReadout(const ViewState& view, double x, double y);

// What the hover shows: the name label (" Deep Space" or a blank and the name) and the tooltip.
struct HoverText {
    std::string name;
    std::string tooltip;
};
HoverText HoverOver(const ViewState& view, const PlanetTable& planets, double x, double y);

// One step of the zoom box's border colour: each component moves by three draws from a
// generator seeded with `seed`, each the nearest integer to u x 20 - 10 (u uniform in [0, 1)),
// then is clamped to at most 255 and at least 150.
void ZoomBoxColourStep(Rgb& colour, unsigned seed);

// The seed the zoom box uses: seconds since midnight of the local clock.
unsigned SecondsSinceMidnight();

} // namespace halvorn
