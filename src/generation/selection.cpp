#include "generation/selection.h"

#include "dumps/map_file.h"
#include "files/file_names.h"
#include "files/read_file.h"
#include "model/cell.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

namespace halvorn {

namespace fs = std::filesystem;

namespace {

// The existing file of that name whatever its letter case, else the name as given.
std::string existingOrGiven(const FolderListing& folder, const std::string& name) {
    std::string found = folder.findFile(name);
    return found.empty() ? JoinPath(folder.path(), name) : found;
}

// Setting OwnRace to 0 is what lets listPerPlayerReports take the first report it finds as the
// default race, so this has to run before the listing.
void resetRows(ProgramState& program, FileDialogState& dialog) {
    for (int p = 0; p <= MaxPlayers; ++p) {
        program.PlayerFiles[p] = PlayerFile{"", "0", ""};
        PlayerRowState& row = dialog.rows[p];
        row.checkVisible = false; // the box keeps its tick while hidden
        row.optionSelected = false;
        row.optionVisible = false;
        row.yearVisible = false;
        row.yearText.clear();
    }
    dialog.label1Visible = false;
    dialog.oldReportVisible = false;
    program.OwnRace = 0;
}

// The name of the entry that holds a report's name without being a regular file (a folder,
// FIFO, device or broken link), as spelt in the folder; "" when a regular file has the name
// or nothing does.
std::string irregularEntry(const FolderListing& folder, const std::string& name) {
    if (!folder.findFile(name).empty())
        return {};
    std::string entry = folder.find(name, EntryKind::Any);
    return entry.empty() ? entry : fs::path(entry).filename().string();
}

// One line for every per-player or old report name taken by something that cannot be read
// as a report.
std::vector<std::string> leftOutReports(const FolderListing& folder, const std::string& base) {
    std::vector<std::string> lines;
    auto note = [&](const std::string& name) {
        std::string entry = irregularEntry(folder, name);
        if (!entry.empty())
            lines.push_back(entry + " is not a regular file and was left out");
    };
    note(base + ".PLA");
    for (int p = 1; p <= MaxPlayers; ++p)
        note(base + ".P" + CStr(p));
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

void listPerPlayerReports(ProgramState& program, FileDialogState& dialog,
                          const FolderListing& folder, const std::string& base) {
    dialog.label1Visible = true;
    program.ReportFormat = FormatPerPlayer;
    for (int p = 1; p <= MaxPlayers; ++p) {
        std::string name = base + ".P" + CStr(p);
        std::string path = folder.findFile(name);
        if (path.empty())
            continue;
        PlayerRowState& row = dialog.rows[p];
        program.PlayerFiles[p].path = path;
        row.checkVisible = row.optionVisible = row.yearVisible = true;
        row.ticked = true;
        program.PlayerFiles[p].selected = "1";
        row.caption = name;
        if (program.OwnRace == 0) {
            row.optionSelected = true;
            program.OwnRace = static_cast<int16_t>(p);
        }
    }
}

// The single old report takes player slot 1 and makes race 1 the own race, so the loops over
// players 1 to 16 in ConfirmSelection cover it without a special case. Rows 1 to 16 stay hidden
// after resetRows.
void listOldReport(ProgramState& program, FileDialogState& dialog, const std::string& oldPath,
                   const std::string& base) {
    program.ReportFormat = FormatOldReport;
    program.PlayerFiles[1] = PlayerFile{oldPath, "1", dialog.gameYearText};
    dialog.oldReportVisible = true;
    dialog.oldReportCaption = "Old Report game using " + base + ".PLA";
    dialog.rows[0].ticked = true;
    program.OwnRace = 1;
}

bool yearsTypedWithoutGameYear(const FileDialogState& dialog, double gameYear) {
    double sum = 0;
    for (int p = 1; p <= MaxPlayers; ++p)
        sum += Val(dialog.rows[p].yearText);
    return sum > 0 && gameYear == 0;
}

// Works on the double, before CInt narrows the game year, so a typed 40000 is refused here instead
// of reaching the conversion.
bool outsideYearRange(double year) {
    return year > 32767 || year < -32768;
}

// The years typed must fit the 16-bit years the game is kept in ("" when they do).
std::string yearRangeMessage(const FileDialogState& dialog) {
    if (outsideYearRange(Val(dialog.gameYearText)))
        return "The Game Year must be between -32768 and 32767";
    for (int p = 1; p <= MaxPlayers; ++p)
        if (outsideYearRange(Val(dialog.rows[p].yearText)))
            return "The Year of every game file must be between -32768 and 32767";
    return {};
}

// Equal years pass: with game year 2420, a report of 2420 is accepted and one of 2421 is not.
bool reportYearAboveGameYear(const FileDialogState& dialog, double gameYear) {
    for (int p = 1; p <= MaxPlayers; ++p)
        if (gameYear < Val(dialog.rows[p].yearText))
            return true;
    return false;
}

void acceptSelection(ProgramState& program, const FileDialogState& dialog, double gameYear) {
    for (int p = 1; p <= MaxPlayers; ++p) {
        const std::string& typed = dialog.rows[p].yearText;
        // A report year that reads as zero takes the game year's text. The typed text is stored,
        // not its number.
        program.PlayerFiles[p].year = Val(typed) != 0 ? typed : dialog.gameYearText;
    }
    program.GameYear = CInt(gameYear);
    program.DialogCancelled = 0;
}

// Whether a player's turn file of the game of `base` lies in the folder (Game.m1 to Game.m16).
bool anyTurnFile(const FolderListing& folder, const std::string& base) {
    for (int p = 1; p <= MaxPlayers; ++p)
        if (!folder.findFile(base + ".m" + std::to_string(p)).empty())
            return true;
    return false;
}

// Lists the reports of the map file `fileName` in `folder`; the dialog's shown folder is
// left as it is.
std::string listMapReports(ProgramState& program, FileDialogState& dialog,
                           const std::string& folder, const std::string& fileName) {
    dialog.confirmEnabled = true;
    dialog.mapFolder = folder;
    dialog.mapFileName = fileName;
    program.GameFolder = folder;
    program.LastFolder = folder;
    std::string base = fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : "";
    program.MapFilePath = JoinPath(folder, fileName);
    // Every name below is looked up in one listing of the folder, however many files it holds.
    const FolderListing listing(folder);
    program.AnnotationPath = existingOrGiven(listing, base + ".HVN");
    program.FleetFilePath = listing.findFile(base + ".fle");
    std::string oldReport = listing.findFile(base + ".PLA");
    // With an old report the per-player names are not offered, so none of them is left out.
    std::vector<std::string> lines =
        oldReport.empty() ? leftOutReports(listing, base) : std::vector<std::string>{};
    // The game's wildcard test base & ".P*".
    if (!listing.anyFileStartingWith(base + ".P")) {
        // A game of the game's own turn files only: "Use Turn File" takes its report, so
        // nothing is missing, and no row of a map chosen before stays beside it.
        if (anyTurnFile(listing, base)) {
            resetRows(program, dialog);
            return joinLines(lines);
        }
        lines.insert(lines.begin(), "No Player files found for this map");
        return joinLines(lines);
    }
    resetRows(program, dialog);
    if (oldReport.empty())
        listPerPlayerReports(program, dialog, listing, base);
    else
        listOldReport(program, dialog, oldReport, base);
    return joinLines(lines);
}

// The map chosen last is listed again in its own folder, wherever the user has browsed since.
std::vector<std::string> rescan(ProgramState& program, FileDialogState& dialog,
                                const std::string& message) {
    std::vector<std::string> messages{message};
    // The arguments refer to the very fields listMapReports assigns; assigning a string to itself
    // leaves it unchanged. GameFolder, blanked if the user browsed away, is set again on the way.
    std::string again = listMapReports(program, dialog, dialog.mapFolder, dialog.mapFileName);
    if (!again.empty())
        messages.push_back(again);
    return messages;
}

// Why the chosen map file is no universe map to load, naming it; "" when it is one.
std::string mapFileRefusal(const std::string& path) {
    Result<std::string> text = ReadWholeFile(path);
    if (!text)
        return "Could not read " + path + ": " + text.reason();
    return MapFileRefusal(path, *text);
}

} // namespace

std::string MapFileRefusal(const std::string& path, std::string_view text) {
    std::string problem = MapFileProblem(ReadMapFileView(text));
    return problem.empty() ? problem : path + " " + problem;
}

std::string ChooseMapFile(ProgramState& program, FileDialogState& dialog, const std::string& folder,
                          const std::string& fileName) {
    dialog.folder = folder;
    return listMapReports(program, dialog, folder, fileName);
}

void ChangeDialogFolder(ProgramState& program, FileDialogState& dialog, const std::string& folder) {
    if (folder == dialog.folder)
        return;
    dialog.folder = folder;
    // A blank stands in for the folder until a map is listed again; mapFolder is kept, so a rescan
    // can still find the last map.
    program.GameFolder = " ";
}

void SelectOwnRace(ProgramState& program, FileDialogState& dialog, int p) {
    if (p < 1 || p > MaxPlayers)
        return;
    // Row 0 is included so that exactly one option is left selected.
    for (int q = 0; q <= MaxPlayers; ++q)
        dialog.rows[q].optionSelected = q == p;
    program.OwnRace = static_cast<int16_t>(p);
}

void ToggleReport(ProgramState& program, FileDialogState& dialog, int p) {
    if (p < 0 || p > MaxPlayers)
        return;
    dialog.rows[p].ticked = !dialog.rows[p].ticked;
    PlayerFile& file = program.PlayerFiles[p];
    // The absolute difference from 1 swaps the two values: 1 gives 0, and 0 gives 1. The tick and
    // the flag are flipped separately, so they stay in step only if they agreed before.
    file.selected = CStr(std::fabs(Val(file.selected) - 1));
}

std::vector<std::string> ConfirmSelection(ProgramState& program, FileDialogState& dialog) {
    for (int p = 1; p <= MaxPlayers; ++p) {
        const std::string& path = program.PlayerFiles[p].path;
        if (!path.empty() && !FileExists(path))
            return rescan(program, dialog, "Some files have been deleted/renamed. Try again");
    }
    for (int p = 1; p <= MaxPlayers; ++p)
        if (Val(program.PlayerFiles[p].selected) == 0 && program.OwnRace == p)
            return rescan(program, dialog,
                          "You have not included the datafile you have selected as your race");
    double selected = 0;
    for (int p = 1; p <= MaxPlayers; ++p)
        selected += Val(program.PlayerFiles[p].selected);
    if (selected == 0)
        return {"No planet files selected"};
    std::string rangeMessage = yearRangeMessage(dialog);
    if (!rangeMessage.empty())
        return {rangeMessage};
    double gameYear = Val(dialog.gameYearText);
    if (yearsTypedWithoutGameYear(dialog, gameYear))
        return {"You have entered Years for player files but not for the Game"};
    if (reportYearAboveGameYear(dialog, gameYear))
        return {"One or more game files has a Year higher then the Game Year"};
    if (std::string refusal = mapFileRefusal(program.MapFilePath); !refusal.empty())
        return {refusal};
    acceptSelection(program, dialog, gameYear);
    return {};
}

void TakeTurnFile(ProgramState& program, FileDialogState& dialog, int p, const std::string& path,
                  int year) {
    if (p < 1 || p > MaxPlayers)
        return;
    if (program.ReportFormat != FormatPerPlayer) {
        resetRows(program, dialog);
        program.ReportFormat = FormatOldReport;
    }
    const std::string yearText = CStr(year);
    program.PlayerFiles[p] = PlayerFile{path, "1", "", true};
    PlayerRowState& row = dialog.rows[p];
    row.checkVisible = row.optionVisible = row.yearVisible = true;
    row.ticked = true;
    row.caption = fs::path(path).filename().string();
    row.yearText = yearText;
    // Only the player has the turn file: it is the user's own race's report.
    SelectOwnRace(program, dialog, p);
    if (Val(dialog.gameYearText) == 0)
        dialog.gameYearText = yearText;
}

void CancelSelection(ProgramState& program) {
    // Only the flag changes; the listed files, ticks and years stay, and the next accepted
    // selection sets it back to 0.
    program.DialogCancelled = 1;
}

} // namespace halvorn
