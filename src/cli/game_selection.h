#pragma once

#include "model/state.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvorn {

// Exit statuses of halvorn-cli.
constexpr int ExitOk = 0;
constexpr int ExitUnreadable = 1;
constexpr int ExitRefused = 2; // a check of the file selection failed, or bad usage

// The choices a user makes in the file dialog, given on the command line.
struct GameSelection {
    std::string mapFile;
    std::optional<int> ownPlayer;
    std::string gameYear;
    std::vector<std::pair<int, std::string>> reportYears;
    std::vector<int> skipped;
    // A player's turn file taken as that player's report, "" for none.
    std::string turnFile;
};

// Takes the selection option at args[i] (advancing i past its value) or the map file.
// Returns false when args[i] is not a selection option; `error` is set for a bad value.
bool ParseSelectionArgument(const std::vector<std::string>& args, std::size_t& i,
                            GameSelection& selection, std::string& error);

// Acts as the file dialog would, then generates the universe. Messages go to `err`.
// Returns an exit status.
int LoadGame(const GameSelection& selection, ProgramState& program, MainWindowState& window,
             std::ostream& err);

// The usage text of the selection options.
const char* SelectionUsage();

} // namespace halvorn
