#pragma once

#include <cstdint>

namespace halvorn {

// Picture units: the map picture is 10020 x 10020 units whatever its size on screen; the
// full universe spans 0..10000 and the last 20 units are a margin.
constexpr double PictureUnits = 10020;
constexpr double UniverseUnits = 10000;

// What a press on the map does, the values of ViewState::ZoomStage.
namespace zoom {
enum Stage : int16_t {
    NoBox = 0,             // shows the planets under the pointer
    AwaitFirstCorner = 1,  // "Zoom In" is armed: the press places the box's first corner
    AwaitSecondCorner = 2, // the box follows the pointer: the press ends it
};
}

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
    int16_t ZoomStage = zoom::NoBox;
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

} // namespace halvorn
