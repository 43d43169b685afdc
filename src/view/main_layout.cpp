/*
 * Computes where the main window's controls go for a given outer size, without touching a widget.
 * LayoutMainWindow rejects sizes that are too small, then sets the map square before
 * placeStatusRow, which takes its widths from it.
 */
#include "view/main_layout.h"

namespace halvorn {

namespace {

constexpr double StatusGap = 50;

void placeStatusRow(MainLayout& layout, double h) {
    double side = layout.Universe.width;
    // The map ends at 560 + h - 1585 = h - 1025, so the row starts 5 twips below it.
    double top = h - 1020;
    layout.XYCoord = {0, top, side / 5, StatusRowHeight};
    layout.theplanet = {layout.XYCoord.width + StatusGap, top, side / 3.3, StatusRowHeight};
    layout.ProgressBar1 = {layout.XYCoord.width + layout.theplanet.width + 2 * StatusGap, top,
                           side / 2.05, StatusRowHeight};
}

void placeRaceColumn(MainLayout& layout, double w) {
    for (int k = 0; k < MaxRaces; ++k) {
        layout.Race[k] = {w - 2505, 60.0 + 300.0 * k, 1170, 225};
        layout.RaceC[k] = {w - 1140, 300.0 * k, 645, 330};
    }
}

} // namespace

std::optional<MainLayout> LayoutMainWindow(double h, double w) {
    if (h <= 2000 || w <= 3000)
        return std::nullopt;
    MainLayout layout;
    double side = h - 1585;
    layout.Universe = {0, 560, side, side};
    placeStatusRow(layout, h);
    placeRaceColumn(layout, w);
    layout.Detail = {side + 100, 5000, DetailWidth, DetailHeight};
    return layout;
}

} // namespace halvorn
