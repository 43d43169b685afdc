/*
 * Runs an accepted file selection again and carries the overlay buttons and zoom across the
 * reload. RememberSelection copies the choices out of the program and dialog; RerunSelection lets
 * ChooseMapFile rebuild the rows, lays the choices over them and ends in ConfirmSelection, whose
 * silence means acceptance. The file lists are derived from the program's current selection, so
 * they follow whatever the last run left there. An overlay snapshot has to be taken before the
 * generation and restored after it, because the restore compares the old map extent with the new.
 */
#include "generation/reload.h"

#include "model/cell.h"
#include "turnfiles/turn_file_list.h"

#include <algorithm>
#include <filesystem>

namespace halvorn {

namespace {

bool listed(const ProgramState& program, int p) {
    return !program.PlayerFiles[p].path.empty();
}

// The rows still shown after the rescan get the choices the user made for them.
void applyChoices(ProgramState& program, FileDialogState& dialog,
                  const ConfirmedSelection& selection) {
    for (int p = 1; p <= MaxPlayers; ++p) {
        if (!listed(program, p) || !dialog.rows[p].checkVisible)
            continue;
        // ToggleReport flips the state, so it may run only on a report that is selected now; on an
        // unselected one it would tick it again.
        if (selection.leftOut[p] && Val(program.PlayerFiles[p].selected) != 0)
            ToggleReport(program, dialog, p);
        dialog.rows[p].yearText = selection.yearTexts[p];
    }
    // When the old own race has no row any more, the choice made while listing the reports stands.
    int own = selection.ownRace;
    if (own >= 1 && own <= MaxPlayers && dialog.rows[own].optionVisible)
        SelectOwnRace(program, dialog, own);
}

// The turn files taken before, found again beside the map; a message for each that is gone or
// can no longer be taken.
void takeTurnFilesAgain(ProgramState& program, FileDialogState& dialog,
                        const ConfirmedSelection& selection, std::vector<std::string>& messages) {
    if (std::find(selection.turnFiles.begin(), selection.turnFiles.end(), true) ==
        selection.turnFiles.end())
        return;
    // TakeTurnFile fills the game year only when it is 0. Were 2450 kept while the new turn is
    // 2451, ConfirmSelection would refuse a report year above the game year.
    if (selection.yearOfTurn)
        dialog.gameYearText.clear();
    const std::vector<FoundTurnFile> found = FindTurnFiles(program.MapFilePath);
    for (int p = 1; p <= MaxPlayers; ++p) {
        if (!selection.turnFiles[p])
            continue;
        auto file = std::find_if(found.begin(), found.end(),
                                 [p](const FoundTurnFile& turn) { return turn.player == p; });
        if (file == found.end())
            messages.push_back("The turn file of player " + CStr(p) + " is no longer beside " +
                               selection.mapFileName);
        else if (!file->problem.empty())
            messages.push_back(file->problem);
        else
            TakeTurnFile(program, dialog, p, file->path, file->year);
    }
}

// The fleet dump read, else the name the game gives it beside the map.
std::string fleetDumpPath(const ProgramState& program) {
    if (!program.FleetFilePath.empty())
        return program.FleetFilePath;
    const std::filesystem::path map(program.MapFilePath);
    const std::string name = map.filename().string();
    // Drops a four-character ending such as ".xyz"; a shorter name leaves an empty base.
    const std::string base = name.size() >= 4 ? name.substr(0, name.size() - 4) : "";
    return JoinPath(map.parent_path().string(), base + ".fle");
}

} // namespace

ConfirmedSelection RememberSelection(const ProgramState& program, const FileDialogState& dialog) {
    ConfirmedSelection selection;
    selection.mapFolder = dialog.mapFolder;
    selection.mapFileName = dialog.mapFileName;
    for (int p = 1; p <= MaxPlayers; ++p) {
        // An unlisted player also has "0" as selected, so only listed ones count as left out.
        selection.leftOut[p] = listed(program, p) && Val(program.PlayerFiles[p].selected) == 0;
        selection.yearTexts[p] = dialog.rows[p].yearText;
        selection.turnFiles[p] =
            program.PlayerFiles[p].turnFile && Val(program.PlayerFiles[p].selected) != 0;
    }
    const int own = program.OwnRace;
    // The texts are compared as typed: a game year the user changed to differ from the own row is
    // kept as it is on a rerun.
    selection.yearOfTurn = own >= 1 && own <= MaxPlayers && selection.turnFiles[own] &&
                           dialog.gameYearText == dialog.rows[own].yearText;
    selection.ownRace = program.OwnRace;
    selection.gameYearText = dialog.gameYearText;
    return selection;
}

RerunResult RerunSelection(ProgramState& program, FileDialogState& dialog,
                           const ConfirmedSelection& selection) {
    RerunResult result;
    // The old report takes the game year when the map is chosen, so it is typed first.
    dialog.gameYearText = selection.gameYearText;
    std::string chosen = ChooseMapFile(program, dialog, selection.mapFolder, selection.mapFileName);
    if (!chosen.empty())
        result.messages.push_back(chosen);
    applyChoices(program, dialog, selection);
    // Comes after applyChoices, which puts the old years into the rows: TakeTurnFile then
    // overwrites them with the years of the files found now.
    takeTurnFilesAgain(program, dialog, selection, result.messages);
    std::vector<std::string> checks = ConfirmSelection(program, dialog);
    result.accepted = checks.empty();
    result.messages.insert(result.messages.end(), checks.begin(), checks.end());
    return result;
}

std::vector<std::string> SelectedGameFiles(const ProgramState& program) {
    std::vector<std::string> files{program.MapFilePath};
    for (int p = 1; p <= MaxPlayers; ++p)
        if (listed(program, p) && Val(program.PlayerFiles[p].selected) != 0) {
            if (program.PlayerFiles[p].turnFile) {
                std::vector<std::string> turn = TurnFileCompanions(program.PlayerFiles[p].path);
                files.insert(files.end(), turn.begin(), turn.end());
            } else {
                files.push_back(program.PlayerFiles[p].path);
            }
        }
    return files;
}

std::vector<std::string> WatchedGameFiles(const ProgramState& program) {
    std::vector<std::string> files = SelectedGameFiles(program);
    const int own = program.OwnRace;
    // The range test comes first because OwnRace is 0 when no report is chosen.
    if (own < 1 || own > MaxPlayers || !program.PlayerFiles[own].turnFile)
        files.push_back(fleetDumpPath(program));
    return files;
}

OverlaySnapshot TakeOverlaySnapshot(const MainWindowState& window) {
    return {window.buttons, window.view};
}

bool RestoreOverlays(MainWindowState& window, const OverlaySnapshot& before) {
    const ViewState& was = before.view;
    bool zoomed = before.buttons.ticked[ov::ZoomIn] && was.ZoomArmed != 0;
    bool keepZoom = zoomed && was.MapExtent == window.view.MapExtent;
    window.buttons.ticked = before.buttons.ticked;
    // Clear Map is not ticked again, so it cannot by itself make the result true.
    window.buttons.ticked[ov::ClearMap] = false;
    window.buttons.enabled.fill(true);
    // An armed zoom without a box is a zoom window in force; the whole old view can return because
    // the extent is equal.
    if (keepZoom && was.ZoomStage == zoom::NoBox) {
        window.view = was;
        window.buttons.enabled[ov::BiggestBorders] = before.buttons.enabled[ov::BiggestBorders];
    } else if (keepZoom) {
        // Armed, or waiting for the second corner: armed again in the full view.
        window.view.ZoomArmed = 1;
        // A first corner already placed is dropped and must be set again.
        window.view.ZoomStage = zoom::AwaitFirstCorner;
    } else {
        window.buttons.ticked[ov::ZoomIn] = false;
    }
    const auto& ticked = window.buttons.ticked;
    return std::find(ticked.begin(), ticked.end(), true) != ticked.end();
}

} // namespace halvorn
