#pragma once

#include "model/border_grid.h"
#include "model/fleets.h"
#include "model/tables.h"
#include "model/view_window.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvorn {

// State alive for the whole run and shared by all windows.
struct ProgramState {
    PlayerFileTable PlayerFiles;
    RaceTable races;
    RaceColourTable RaceColours{};
    // The file selection: the dialog's choice and the next generation's input. The game on
    // display is described by MainWindowState::loadedGame.
    std::string MapFilePath;
    std::string GameFolder;
    std::string LastFolder;
    std::string AnnotationPath;
    // The fleet dump beside the map file, found whatever its letter case; "" when there is none.
    std::string FleetFilePath;
    int16_t ReportFormat = 0;
    int16_t OwnRace = 0;
    int16_t GameYear = 0;
    int16_t DialogCancelled = 0;
};

// The overlay buttons above the map, left to right: the indices of OverlayButtons and of
// every table with one entry per button.
namespace ov {
enum Button : int {
    ClearMap = 0,
    ZoomIn,
    Universe,
    Borders,
    BiggestBorders,
    HabValues,
    Owned,
    Scanned,
    Attack,
    Growth,
    DisplayHVN,
    Count, // how many buttons there are, not a button
};
}

// The overlay buttons: ticked and enabled per button.
struct OverlayButtons {
    std::array<bool, ov::Count> ticked{};
    std::array<bool, ov::Count> enabled{};
};

// The annotation tools Draw(0..3), the indices of DrawTools::selected and enabled.
namespace tool {
enum Tool : int {
    StopDrawing = 0,
    Circle,
    Line,
    Text,
};
}

// The annotation tools: the one chosen and which of them may be chosen.
struct DrawTools {
    int selected = tool::StopDrawing;
    std::array<bool, 4> enabled{true, true, true, true};
};

// The game on display, described as it was selected when it was generated. The file dialog
// changes ProgramState's selection while the user browses; a cancelled or failed choice leaves
// this as it was.
struct LoadedGame {
    int16_t ReportFormat = 0;
    std::string GameFolder;
    int16_t GameYear = 0;
    std::string AnnotationPath;
    // The map file's path when its text ended inside a line as it was read (the game may
    // still have been writing it), else "": such a turn is not whole.
    std::string cutMapFile;
    // The paths of the planet reports whose text ended inside a line as they were read: the
    // cut last row took the fields it lacks from the row before, so such a turn is not whole.
    std::vector<std::string> cutReportFiles;
    // The turn file the own report was made from, "" when it was a planet dump.
    std::string turnFile;
    // That turn file's year, which the turn is, whatever game year was given.
    int16_t turnYear = 0;
    // The fleet dump beside the map could not be read or is none, so the empty fleet table
    // does not mean the player has no fleets.
    bool fleetsUnknown = false;
};

// State owned by the main window.
struct MainWindowState {
    PlanetTable planets;
    FleetTable fleets;
    int32_t PlanetCount = 0;
    int32_t RaceCount = 0;
    std::string OwnRaceName;
    // Every front end draws annotations in these, so they come with the state.
    DrawColourTable DrawColours = DefaultDrawColours;
    ViewState view;
    BorderGrid borderGrid;
    OverlayButtons buttons;
    DrawTools drawTools;
    // The annotation buffer: record lines, each ended by CR LF.
    std::string PlotBox;
    int16_t DrawColourIndex = 1;
    // Set by each successful generation; empty until the first.
    std::optional<LoadedGame> loadedGame;
};

// The annotation file of the game on display; before any game, the selection's.
inline const std::string& ShownAnnotationPath(const ProgramState& program,
                                              const MainWindowState& window) {
    return window.loadedGame ? window.loadedGame->AnnotationPath : program.AnnotationPath;
}

// The loaded game's ReportFormat; 0 before any game was generated.
inline int16_t LoadedReportFormat(const MainWindowState& window) {
    return window.loadedGame ? window.loadedGame->ReportFormat : 0;
}

} // namespace halvorn
