#pragma once

#include <string>
#include <vector>

namespace halvorn {

// What decides whether the window has a screen to open on.
struct DisplayEnv {
    std::string qpaPlatform;    // QT_QPA_PLATFORM, "" when unset
    std::string display;        // DISPLAY (X11)
    std::string waylandDisplay; // WAYLAND_DISPLAY
};

DisplayEnv DisplayEnvFromEnvironment();

// The one line to print when the window cannot open, "" when it can. On Linux and other X11
// or Wayland systems the window needs DISPLAY or WAYLAND_DISPLAY, unless a platform was chosen
// (QT_QPA_PLATFORM, or -platform among the arguments, such as offscreen). Windows and macOS
// always have a screen.
std::string MissingDisplayMessage(const DisplayEnv& env, const std::vector<std::string>& args);

// The exit status of a start without a display.
constexpr int ExitNoDisplay = 1;

} // namespace halvorn
