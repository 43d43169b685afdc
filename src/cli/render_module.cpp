/*
 * Runs the render command behind a plain C entry point, turning the C arguments into strings and a
 * standard exception into a message and an exit status.
 */
#include "cli/render_module.h"

#include "cli/game_selection.h"
#include "cli/render_command.h"
#include "halvorn_version.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

const char halvorn_render_version[] = HALVORN_VERSION_TEXT;

int halvorn_render_main(int argc, const char* const* argv) {
    using namespace halvorn;
    // argc leaves out the closing null, from which no string could be made.
    std::vector<std::string> args(argv, argv + argc);
    // No exception may leave through the C entry point.
    try {
        return RunRenderCommand(args, std::cout, std::cerr);
    } catch (const std::exception& failure) {
        std::cerr << "render stopped: " << failure.what() << "\n";
        return ExitUnreadable;
    }
}
