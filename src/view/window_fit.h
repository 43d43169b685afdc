#pragma once

namespace halvorn {

// The main window's design size and the part of it outside the client area, in twips: the
// layout rule counts the outer size, while the toolkit reports the client area.
constexpr double MainStartWidth = 15360;
constexpr double MainStartHeight = 11520;
constexpr double MainNonClientWidth = 120;
constexpr double MainNonClientHeight = 690;

// A screen's area for windows (the screen less its panels) as the platform reports it: device
// pixels and the scale factor (1.5 at 150 %).
struct ScreenSpace {
    double width = 0;
    double height = 0;
    double devicePixelRatio = 1;
};

// Sizes in device-independent pixels.
struct WindowPixels {
    double width = 0;
    double height = 0;
};

// How the main window opens on a screen.
struct MainWindowFit {
    // Pixels of one design twip relative to the screen's own dots per inch: 1 where the design
    // fits, less where the whole window is drawn smaller so that it fits.
    double twipScale = 1;
    // The outer size H, W that the layout rule sees, in twips of the scaled design.
    double outerHeight = MainStartHeight;
    double outerWidth = MainStartWidth;
};

// The design size when it fits on the screen, else the largest window that does, down to the
// least size at which the inspector and the status row are whole; below that the design is
// scaled down. `dpi` is the screen's logical dots per inch; `chrome` what the window frame and
// the menu bar take beyond the client area, in device-independent pixels.
MainWindowFit FitMainWindow(const ScreenSpace& screen, double dpi, const WindowPixels& chrome);

// A window's size no larger than the screen's area less the window frame `frame`.
WindowPixels FitWindow(const WindowPixels& wanted, const ScreenSpace& screen,
                       const WindowPixels& frame);

} // namespace halvorn
