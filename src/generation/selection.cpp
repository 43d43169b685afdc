#include "generation/selection.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "generation/file_names.h"
#include "model/cell.h"

namespace halvorn {

namespace fs = std::filesystem;

namespace {

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    return out;
}

// The game's wildcard test base & ".P*", without regard to letter case.
bool anyReportFile(const std::string& folder, const std::string& base) {
    std::string prefix = lowerAscii(base + ".P");
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        std::string name = lowerAscii(it->path().filename().string());
        if (name.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

// The existing file of that name whatever its letter case, else the name as given.
std::string existingOrGiven(const std::string& path) {
    std::string found = FindFileIgnoringCase(path);
    return found.empty() ? path : found;
}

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

void listPerPlayerReports(ProgramState& program, FileDialogState& dialog, const std::string& base) {
    dialog.label1Visible = true;
    program.ReportFormat = FormatPerPlayer;
    for (int p = 1; p <= MaxPlayers; ++p) {
        std::string name = base + ".P" + CStr(p);
        std::string path = FindFileIgnoringCase(JoinPath(program.GameFolder, name));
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

bool reportYearAboveGameYear(const FileDialogState& dialog, double gameYear) {
    for (int p = 1; p <= MaxPlayers; ++p)
        if (gameYear < Val(dialog.rows[p].yearText))
            return true;
    return false;
}

void acceptSelection(ProgramState& program, const FileDialogState& dialog, double gameYear) {
    for (int p = 1; p <= MaxPlayers; ++p) {
        const std::string& typed = dialog.rows[p].yearText;
        program.PlayerFiles[p].year = Val(typed) != 0 ? typed : dialog.gameYearText;
    }
    program.GameYear = CInt(gameYear);
    program.DialogCancelled = 0;
}

std::vector<std::string> rescan(ProgramState& program, FileDialogState& dialog,
                                const std::string& message) {
    std::vector<std::string> messages{message};
    std::string again = ChooseMapFile(program, dialog, dialog.folder, dialog.mapFileName);
    if (!again.empty())
        messages.push_back(again);
    return messages;
}

} // namespace

std::string JoinPath(const std::string& folder, const std::string& fileName) {
    return (fs::path(folder) / fs::path(fileName)).string();
}

std::string ChooseMapFile(ProgramState& program, FileDialogState& dialog,
                          const std::string& folder, const std::string& fileName) {
    dialog.confirmEnabled = true;
    dialog.folder = folder;
    dialog.mapFileName = fileName;
    program.GameFolder = folder;
    program.LastFolder = folder;
    std::string base = fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : "";
    program.MapFilePath = JoinPath(folder, fileName);
    program.AnnotationPath = existingOrGiven(JoinPath(folder, base + ".HVN"));
    if (!anyReportFile(folder, base))
        return "No Player files found for this map";
    resetRows(program, dialog);
    std::string oldReport = FindFileIgnoringCase(JoinPath(folder, base + ".PLA"));
    if (oldReport.empty())
        listPerPlayerReports(program, dialog, base);
    else
        listOldReport(program, dialog, oldReport, base);
    return "";
}

void ChangeDialogFolder(ProgramState& program, FileDialogState& dialog, const std::string& folder) {
    dialog.folder = folder;
    program.GameFolder = " ";
}

void SelectOwnRace(ProgramState& program, FileDialogState& dialog, int p) {
    if (p < 1 || p > MaxPlayers)
        return;
    for (int q = 0; q <= MaxPlayers; ++q)
        dialog.rows[q].optionSelected = q == p;
    program.OwnRace = static_cast<int16_t>(p);
}

void ToggleReport(ProgramState& program, FileDialogState& dialog, int p) {
    if (p < 0 || p > MaxPlayers)
        return;
    dialog.rows[p].ticked = !dialog.rows[p].ticked;
    PlayerFile& file = program.PlayerFiles[p];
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
    double gameYear = Val(dialog.gameYearText);
    if (yearsTypedWithoutGameYear(dialog, gameYear))
        return {"You have entered Years for player files but not for the Game"};
    if (reportYearAboveGameYear(dialog, gameYear))
        return {"One or more game files has a Year higher then the Game Year"};
    acceptSelection(program, dialog, gameYear);
    return {};
}

void CancelSelection(ProgramState& program) { program.DialogCancelled = 1; }

} // namespace halvorn
