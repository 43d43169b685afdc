#pragma once

#include <cstdint>

namespace halvorn {

// Picture units: the map picture is 10020 x 10020 units whatever its size on screen; the
// full universe spans 0..10000 and the last 20 units are a margin.
constexpr double PictureUnits = 10020;
constexpr double UniverseUnits = 10000;

// The view window over the map and the zoom state machine (ZoomArmed, ZoomStage):
// Full (0,0), Armed (1,1), FirstCorner (1,2), Zoomed (1,0).
struct ViewState {
    int32_t MapExtent = 0;
    double MapScale = 0;
    int32_t ViewLeft = 0;
    int32_t ViewRight = 0;
    int32_t ViewTop = 0;
    int32_t ViewBottom = 0;
    int16_t ZoomArmed = 0;
    int16_t ZoomStage = 0;
    double GridCell = 0;
    int32_t GridCount = 0;
    // Scratch colour of the overlay block being drawn.
    int16_t DrawRed = 0;
    int16_t DrawGreen = 0;
    int16_t DrawBlue = 0;
};

struct PicturePoint {
    float x = 0;
    float y = 0;
};

struct MapPoint {
    double x = 0;
    double y = 0;
};

// MapExtent from the game X of the last planet line: (floor(X / 100) + 1) * 100.
int32_t MapExtentFromLastX(double lastX);
// MapExtent of a map: from the X of its last planet line, unless some planet's X or Y (the
// largest of them being `largestCoordinate`) lies at or beyond that edge; then the same rule
// from the largest coordinate, so every planet lies inside the map.
int32_t MapExtentForMap(double lastX, double largestCoordinate);
// Sets MapExtent (MapExtentForMap), GridCell, GridCount and the full view for a newly
// generated universe.
void SetUniverseSize(ViewState& view, double lastX, double largestCoordinate = 0);
// Full view: MapScale = 10000 / (MapExtent - 1000), window 0..MapExtent on both axes.
void SetFullView(ViewState& view);
// The full view plus ZoomStage = 0 and ZoomArmed = 0.
void ResetView(ViewState& view);

// Map to picture units, computed in double and narrowed to single precision.
PicturePoint MapToPicture(const ViewState& view, double mapX, double mapY);
// Picture units to map coordinates, unrounded; each caller rounds as its rule says.
MapPoint PictureToMap(const ViewState& view, double px, double py);
// Strictly inside the view window on both axes.
bool InView(const ViewState& view, double mapX, double mapY);
// A length in light-years in picture units of the current view.
double LengthToPicture(const ViewState& view, double lightYears);

// Game coordinates from map coordinates: X = mapX + 1000, Y = MapExtent - mapY.
MapPoint GameFromMap(const ViewState& view, double mapX, double mapY);

} // namespace halvorn
