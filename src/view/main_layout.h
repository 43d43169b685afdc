#pragma once

#include "model/tables.h"

#include <array>
#include <optional>

namespace halvorn {

// A control's place in the main window's client area, in twips.
struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

// Where the resize puts the map picture and its neighbours, in twips.
struct MainLayout {
    TwipRect Universe;
    TwipRect XYCoord;
    TwipRect theplanet;
    TwipRect ProgressBar1;
    std::array<TwipRect, MaxRaces> Race;
    std::array<TwipRect, MaxRaces> RaceC;
    TwipRect Detail;
};

// Fixed sizes of the controls that the resize only moves (twips).
constexpr double StatusRowHeight = 255;
constexpr double DetailWidth = 5055;
constexpr double DetailHeight = 5535;

// The layout for a main window of outer height `h` and width `w` (twips): the map is a square
// of side h - 1585 at top 560, the status row under it at h - 1020, the race column at the
// right edge, the inspector beside the map at top 5000. nullopt (nothing moves) when
// h <= 2000 or w <= 3000.
std::optional<MainLayout> LayoutMainWindow(double h, double w);

} // namespace halvorn
