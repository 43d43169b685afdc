#pragma once

#include "files/platform_paths.h"
#include "model/state.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// What the file dialog shows for one player row (rows 1..16; row 0 is the old-report box).
struct PlayerRowState {
    bool checkVisible = false;
    bool ticked = false;
    std::string caption;
    bool optionVisible = false;
    bool optionSelected = false;
    bool yearVisible = false;
    std::string yearText;
};

// The file dialog's controls as plain state, so its rules run without a window.
struct FileDialogState {
    std::array<PlayerRowState, MaxPlayers + 1> rows;
    bool label1Visible = false;
    bool oldReportVisible = false;
    std::string oldReportCaption;
    bool confirmEnabled = false;
    std::string gameYearText;
    // The folder shown.
    std::string folder;
    // The map file chosen last and its own folder, which the user may since have left.
    std::string mapFolder;
    std::string mapFileName;
};

// A click on a map file in the dialog: finds its report files (names matched without regard
// to letter case) and fills PlayerFiles, ReportFormat, the default OwnRace, MapFilePath and
// AnnotationPath. Returns the message to show, one line for each thing to say ("" when the
// reports were listed and every report name was a regular file or a link to one). A report
// name held by a folder, FIFO, device or broken link is not listed and gets the line
// NAME + " is not a regular file and was left out".
std::string ChooseMapFile(ProgramState& program, FileDialogState& dialog, const std::string& folder,
                          const std::string& fileName);

// The user changes folder: only GameFolder changes until a file is chosen again. The folder
// already shown is no change.
void ChangeDialogFolder(ProgramState& program, FileDialogState& dialog, const std::string& folder);

// A click on the option button of player p: p becomes the user's own race.
void SelectOwnRace(ProgramState& program, FileDialogState& dialog, int p);

// A click on the check box of player p: the selection flag toggles between "1" and "0".
void ToggleReport(ProgramState& program, FileDialogState& dialog, int p);

// "Load && Generate Data": runs the checks in order. Returns the messages shown, in order
// (empty when the selection is accepted, which also sets GameYear, the report years and
// DialogCancelled = 0). A failing check may rescan the chosen map file in its own folder,
// which can add its own message. A game year or report year (by its Val) beyond the 16-bit
// range -32768..32767 is refused before the years are compared. Last, the map file must be
// read and be a universe map (MapFileRefusal).
std::vector<std::string> ConfirmSelection(ProgramState& program, FileDialogState& dialog);

// Why a map file of this text is refused, naming it by `path`: an empty file, one whose
// first line is not a map's header, or a map without planet lines; "" when it may be loaded.
std::string MapFileRefusal(const std::string& path, std::string_view text);

// The user takes player p's turn file (of the year given) in place of that player's planet
// dump; p becomes the user's own race, as only the player has the turn file. In a game of
// per-player reports row p is shown, ticked, with the turn file's name and year; otherwise the
// turn file becomes the game's only report, of the old report's layout. An empty game year
// becomes the turn's year.
void TakeTurnFile(ProgramState& program, FileDialogState& dialog, int p, const std::string& path,
                  int year);

// "Cancel".
void CancelSelection(ProgramState& program);

} // namespace halvorn
