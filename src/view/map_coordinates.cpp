/*
 * Converts points between game, map and picture coordinates and sets up the view they depend on.
 * SetUniverseSize fixes MapExtent first, since the grid and the full view derive from it. The
 * conversions then read the shared ViewState without changing it.
 */
#include "view/map_coordinates.h"

#include "model/cell.h"

#include <cmath>

namespace halvorn {

int32_t MapExtentFromLastX(double lastX) {
    // An exact multiple still moves up a step: 1234 gives 1300, and 1300 gives 1400.
    return CLng((Int(lastX / 100) + 1) * 100);
}

int32_t MapExtentForMap(double lastX, double largestCoordinate) {
    int32_t extent = MapExtentFromLastX(lastX);
    return largestCoordinate >= extent ? MapExtentFromLastX(largestCoordinate) : extent;
}

void SetUniverseSize(ViewState& view, double lastX, double largestCoordinate) {
    view.MapExtent = MapExtentForMap(lastX, largestCoordinate);
    double width = static_cast<double>(view.MapExtent) - 1000;
    view.GridCell = width / 650;
    // A map narrower than the game's origin has no sensible grid; keep it empty.
    view.GridCount = view.GridCell > 0 ? CLng(Int(width / view.GridCell)) : 0;
    SetFullView(view);
}

void SetFullView(ViewState& view) {
    double width = static_cast<double>(view.MapExtent) - 1000;
    // A zero width would divide by zero, so the scale falls back to 1.
    view.MapScale = width != 0 ? UniverseUnits / width : 1;
    view.ViewLeft = 0;
    view.ViewTop = 0;
    // The window spans the whole extent, 1000 more than the width behind the scale: at extent 2000
    // the scale is 10, and map X 1000 already lands at 10000.
    view.ViewRight = view.MapExtent;
    view.ViewBottom = view.MapExtent;
}

void ResetView(ViewState& view) {
    SetFullView(view);
    view.ZoomStage = zoom::NoBox;
    view.ZoomArmed = 0;
}

PicturePoint MapToPicture(const ViewState& view, double mapX, double mapY) {
    double px = (mapX - view.ViewLeft) * view.MapScale;
    double py = (mapY - view.ViewTop) * view.MapScale;
    return {static_cast<float>(px), static_cast<float>(py)};
}

MapPoint PictureToMap(const ViewState& view, double px, double py) {
    // MapScale must be nonzero here.
    return {px / view.MapScale + view.ViewLeft, py / view.MapScale + view.ViewTop};
}

bool InView(const ViewState& view, double mapX, double mapY) {
    return view.ViewLeft < mapX && mapX < view.ViewRight && view.ViewTop < mapY &&
           mapY < view.ViewBottom;
}

double LengthToPicture(const ViewState& view, double lightYears) {
    return lightYears * view.MapScale;
}

MapPoint GameFromMap(const ViewState& view, double mapX, double mapY) {
    // Y flips: at extent 2000, map (200, 300) is game (1200, 1700).
    return {mapX + 1000, view.MapExtent - mapY};
}

MapPoint MapFromGame(const ViewState& view, double gameX, double gameY) {
    return {gameX - 1000, view.MapExtent - gameY};
}

} // namespace halvorn
