#include "view/window_fit.h"

#include "view/main_layout.h"

#include <algorithm>

namespace halvorn {

namespace {

constexpr double TwipsPerInch = 1440;
// The inspector stands at top 5000 and is DetailHeight high; it must end inside the client
// area.
constexpr double DetailTop = 5000;
constexpr double LeastClientHeight = DetailTop + DetailHeight;
// Beside the map (side H - 1585, so client height - 895) the inspector needs 100 + its width.
constexpr double LeastClientWidthOver = MainNonClientHeight - 1585 + 100 + DetailWidth;

WindowPixels available(const ScreenSpace& screen) {
    double ratio = screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1;
    return {screen.width / ratio, screen.height / ratio};
}

} // namespace

MainWindowFit FitMainWindow(const ScreenSpace& screen, double dpi, const WindowPixels& chrome) {
    WindowPixels area = available(screen);
    double pixelsPerTwip = (dpi > 0 ? dpi : 96) / TwipsPerInch;
    // The client area the screen leaves, in unscaled twips.
    double clientHeight = std::max(0.0, area.height - chrome.height) / pixelsPerTwip;
    double clientWidth = std::max(0.0, area.width - chrome.width) / pixelsPerTwip;
    double leastWidth = LeastClientHeight + LeastClientWidthOver;
    double scale = std::min({1.0, clientHeight / LeastClientHeight, clientWidth / leastWidth});
    scale = std::max(scale, 0.01);
    clientHeight /= scale;
    clientWidth /= scale;
    MainWindowFit fit;
    fit.twipScale = scale;
    double width = std::min(MainStartWidth - MainNonClientWidth, clientWidth);
    double height = std::min(
        {MainStartHeight - MainNonClientHeight, clientHeight, width - LeastClientWidthOver});
    fit.outerHeight = height + MainNonClientHeight;
    fit.outerWidth = width + MainNonClientWidth;
    return fit;
}

WindowPixels FitWindow(const WindowPixels& wanted, const ScreenSpace& screen,
                       const WindowPixels& frame) {
    WindowPixels area = available(screen);
    return {std::max(1.0, std::min(wanted.width, area.width - frame.width)),
            std::max(1.0, std::min(wanted.height, area.height - frame.height))};
}

} // namespace halvorn
