/*
 * Decides from three environment variables and the command line whether a window can open, and
 * words the error line if not; no connection to a display is tried, so a variable that is set
 * counts even if nothing answers behind it.
 */
#include "ui/display_check.h"

#include <algorithm>
#include <cstdlib>

namespace halvorn {

namespace {

std::string envText(const char* name) {
    // getenv gives null for an unset name, which a std::string cannot be built from. Unset and
    // empty variables therefore look the same to the callers.
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool platformChosen(const DisplayEnv& env, const std::vector<std::string>& args) {
    if (!env.qpaPlatform.empty())
        return true;
    // Qt takes its options with one dash or two.
    auto named = [](const std::string& arg) { return arg == "-platform" || arg == "--platform"; };
    return std::any_of(args.begin(), args.end(), named);
}

} // namespace

DisplayEnv DisplayEnvFromEnvironment() {
    return {envText("QT_QPA_PLATFORM"), envText("DISPLAY"), envText("WAYLAND_DISPLAY")};
}

std::string MissingDisplayMessage(const DisplayEnv& env, const std::vector<std::string>& args) {
#if defined(_WIN32) || defined(__APPLE__)
    (void)env;
    (void)args;
    return {};
#else
    if (platformChosen(env, args) || !env.display.empty() || !env.waylandDisplay.empty())
        return {};
    return "halvorn: cannot open the window: no display (neither DISPLAY nor WAYLAND_DISPLAY is "
           "set; halvorn-cli works without one)";
#endif
}

} // namespace halvorn
