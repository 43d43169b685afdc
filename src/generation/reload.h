#pragma once

#include "generation/selection.h"
#include "model/state.h"

#include <array>
#include <string>
#include <vector>

namespace halvorn {

// What "Load && Generate Data" last accepted, kept to run it again: the map file in its folder,
// the reports the user left unticked, the own race and the years typed.
struct ConfirmedSelection {
    std::string mapFolder;
    std::string mapFileName;
    std::array<bool, MaxPlayers + 1> leftOut{};
    int16_t ownRace = 0;
    std::string gameYearText;
    std::array<std::string, MaxPlayers + 1> yearTexts;
    // The players whose report was their turn file, taken again when the selection runs again.
    std::array<bool, MaxPlayers + 1> turnFiles{};
    // The game year was the own turn file's: it follows the turn file.
    bool yearOfTurn = false;
};

// The selection just accepted by ConfirmSelection.
ConfirmedSelection RememberSelection(const ProgramState& program, const FileDialogState& dialog);

struct [[nodiscard]] RerunResult {
    // The messages the dialog would have shown, in order.
    std::vector<std::string> messages;
    // The selection passed every check: PlayerFiles and the years are set for a generation.
    bool accepted = false;
};

// "Reload Data": chooses the map again in its folder, so its report files are looked up afresh,
// unticks the reports that were left out, selects the same own race where its report is still
// listed, types the same years into the rows still shown, then runs the checks of
// ConfirmSelection. A report found now that was not listed before stays ticked, as choosing
// the map ticks it. A turn file taken before is looked up afresh (a new turn has a new year)
// and taken again; a game year that was the turn file's becomes the new turn's.
RerunResult RerunSelection(ProgramState& program, FileDialogState& dialog,
                           const ConfirmedSelection& selection);

// The files a generation of the selection reads: the map file and every selected report, a
// turn file with the universe and history files beside it.
std::vector<std::string> SelectedGameFiles(const ProgramState& program);

// The files watched for a new turn: those SelectedGameFiles lists and, unless the own report is
// a turn file (whose fleets are read instead), the map's fleet dump, where it was found or, when
// there was none, where the game writes it (base name of the map, ".fle"), so a dump that
// appears is noticed.
std::vector<std::string> WatchedGameFiles(const ProgramState& program);

// The overlay buttons and the zoom as they were before a reload.
struct OverlaySnapshot {
    OverlayButtons buttons;
    ViewState view;
};

OverlaySnapshot TakeOverlaySnapshot(const MainWindowState& window);

// After the reload's generation: the buttons that were ticked are ticked again. The zoom is
// kept when the map's size (MapExtent) is unchanged: a zoom window as it was, an armed zoom
// (also one whose first corner was placed) armed again. Otherwise "Zoom In" is unticked and
// the full view stays. Returns true when a button is ticked, so that the map must be redrawn.
bool RestoreOverlays(MainWindowState& window, const OverlaySnapshot& before);

} // namespace halvorn
