#pragma once

#include "model/view_window.h"

#include <cstdint>

namespace halvorn {

// The rules of the view window; ViewState itself lives in the model, which holds it in the
// window's state.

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
// Map coordinates from game coordinates, the other way round.
MapPoint MapFromGame(const ViewState& view, double gameX, double gameY);

} // namespace halvorn
