/*
 * Picks the subcommand from the first argument, hands it the remaining ones and turns its result
 * into the process's exit status. Which subcommands exist depends on two build switches, and the
 * usage text follows the same switches. Commands write their results to `out` and their complaints
 * to `err`. The outer function flushes `out` after the command has run, so that a result that
 * never reached its destination is not reported as success.
 */
#include "cli/cli_main.h"

#include "cli/game_selection.h"
#include "halvorn_version.h"

#include <cerrno>
#include <exception>
#include <ostream>
#include <system_error>
#ifdef HALVORN_CLI_HISTORY
#include "cli/history_command.h"
#endif
#ifdef HALVORN_CLI_RENDER
#include "cli/render_command.h"
#endif
#include "cli/dump_command.h"
#include "cli/tables_command.h"

namespace halvorn {

namespace {

constexpr const char* usage =
    "Usage: halvorn-cli COMMAND [OPTIONS]\n"
    "Halvorn's batch tool: reads a Stars! game's map and report dumps, or its turn files.\n"
    "Commands:\n"
    "  tables MAPFILE ...   print the generated planet and race tables (JSON or CSV)\n"
    "  dump TURNFILE planets|fleets\n"
    "                       write the game's own planet or fleet dump of a turn file\n"
#ifdef HALVORN_CLI_RENDER
    "  render MAPFILE ...   draw the map with overlays into a BMP or PNG picture\n"
#endif
#ifdef HALVORN_CLI_HISTORY
    "  history record|show|changes ...\n"
    "                       keep the game's turns in its history file and show them\n"
#endif
    "  --version            print the version\n"
    "  --help               print this text\n"
    "Run 'halvorn-cli COMMAND --help' for the options of a command.\n";

#ifdef HALVORN_CLI_RENDER
// Memory running out for a picture throws; render then says so in one line and fails as for a
// picture it could not write, instead of aborting.
int runRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        return RunRenderCommand(args, out, err);
    } catch (const std::exception& failure) {
        err << "render stopped: " << failure.what() << "\n";
        return ExitUnreadable;
    }
}
#endif

// `args` starts with the command itself, not with a program name. No arguments at all prints the
// usage on `err` and counts as bad usage, whereas --help prints the same text on `out` and
// succeeds.
int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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
    if (command == "dump")
        return RunDumpCommand(rest, out, err);
    // The name is recognised in both builds, so a build without Qt gives the reason instead of
    // "Unknown command".
    if (command == "render") {
#ifdef HALVORN_CLI_RENDER
        return runRender(rest, out, err);
#else
        err << "render draws through Qt, which this halvorn-cli was built without\n";
        return ExitRefused;
#endif
    }
#ifdef HALVORN_CLI_HISTORY
    if (command == "history")
        return RunHistoryCommand(rest, out, err);
#endif
    err << "Unknown command: " << command << "\n" << usage;
    return ExitRefused;
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int status = runCommand(args, out, err);
    // A full disk often shows only when the buffered output is pushed out. A write that failed
    // earlier left its reason in errno, which the flush then does not touch.
    if (out)
        errno = 0;
    // A stream that failed during the command is still in its failed state here, so this one test
    // covers early and late write errors.
    if (out.flush())
        return status;
    // Copied before anything is written to `err`, since that output may itself change errno.
    int reason = errno;
    err << "Could not write to standard output"
        << (reason != 0 ? ": " + std::generic_category().message(reason) : std::string()) << "\n";
    // A command that had already failed keeps its own status; only a success is turned into a
    // failure.
    return status != ExitOk ? status : ExitUnreadable;
}

} // namespace halvorn
