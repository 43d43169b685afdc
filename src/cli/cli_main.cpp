#include "cli_main.h"

#include <ostream>

#include "game_selection.h"
#include "halvorn_version.h"
#include "render_command.h"
#include "tables_command.h"

namespace halvorn::cli {

namespace {

constexpr const char* usage =
    "Usage: halvorn-cli COMMAND [OPTIONS]\n"
    "Halvorn's batch tool: reads a Stars! game's map and report dumps.\n"
    "Commands:\n"
    "  tables MAPFILE ...   print the generated planet and race tables (JSON or CSV)\n"
    "  render MAPFILE ...   draw the map with overlays into a BMP or PNG picture\n"
    "  --version            print the version\n"
    "  --help               print this text\n"
    "Run 'halvorn-cli COMMAND --help' for the options of a command.\n";

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << usage;
        return ExitRefused;
    }
    const std::string& command = args.front();
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h") {
        out << usage;
        return ExitOk;
    }
    if (command == "--version") {
        out << "halvorn-cli " << HALVORN_VERSION_MAJOR << "." << HALVORN_VERSION_MINOR << "."
            << HALVORN_VERSION_REVISION << "\n";
        return ExitOk;
    }
    if (command == "tables")
        return RunTablesCommand(rest, out, err);
    if (command == "render")
        return RunRenderCommand(rest, out, err);
    err << "Unknown command: " << command << "\n" << usage;
    return ExitRefused;
}

} // namespace halvorn::cli
