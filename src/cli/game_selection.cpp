/*
 * Turns command-line options into the choices of the file dialog and loads a game through that
 * dialog's own functions. Parsing only collects values in a GameSelection; whether a player has a
 * report is known only once the map's folder has been searched. Loading therefore checks the
 * files, lets the dialog code list the reports, applies the choices, confirms them and generates
 * the universe, in that order. A failed step prints its reason and ends the load with an exit
 * status.
 */
#include "cli/game_selection.h"

#include "files/read_file.h"
#include "generation/generate.h"
#include "generation/selection.h"
#include "model/cell.h"
#include "model/encoding.h"
#include "turnfiles/turn_file_list.h"

#include <filesystem>
#include <ostream>
#include <sstream>

namespace halvorn {

namespace fs = std::filesystem;

namespace {

// Accepts whole numbers from 1 to MaxPlayers: "3" gives 3, while "0" and "2.5" are refused.
// `player` is left untouched on failure. The range matters later, because the number is used
// directly as an index into the dialog's rows.
bool parsePlayer(const std::string& text, int& player) {
    double value = 0;
    if (!IsPlainNumber(text, &value) || value < 1 || value > MaxPlayers || value != Int(value))
        return false;
    player = static_cast<int>(value);
    return true;
}

// Moves `i` onto the value, so the caller's loop, which adds one itself, goes on behind it.
// Without a value `i` stays on the option and only `error` is set.
bool takeValue(const std::vector<std::string>& args, std::size_t& i, std::string& value,
               std::string& error) {
    if (i + 1 >= args.size()) {
        error = args[i] + " needs a value";
        return false;
    }
    value = args[++i];
    return true;
}

// A year typed in the dialog reads as whatever number it begins with; on the command line a
// year that is not a whole number is a mistake worth saying.
bool isWholeNumber(const std::string& text) {
    double value = 0;
    return IsPlainNumber(text, &value) && value == Int(value);
}

// Splits at the first equals sign: "3=2450" gives player 3 and the year text "2450". The year is
// checked as a number but kept as text, since the dialog's row holds text.
bool parseReportYear(const std::string& value, GameSelection& selection, std::string& error) {
    std::size_t eq = value.find('=');
    int player = 0;
    // The missing equals sign must be tested first: npos + 1 wraps to 0, and the substr calls
    // would both take the whole value.
    if (eq == std::string::npos || !parsePlayer(value.substr(0, eq), player) ||
        !isWholeNumber(value.substr(eq + 1))) {
        error = "--report-year takes P=YEAR with a player number from 1 to 16 and a whole-number "
                "year";
        return false;
    }
    selection.reportYears.emplace_back(player, value.substr(eq + 1));
    return true;
}

bool rowListed(const FileDialogState& dialog, int p, std::ostream& err) {
    if (dialog.rows[p].checkVisible)
        return true;
    err << "No report file of player " << p << " is listed for this map\n";
    return false;
}

// Applies the user's choices to the dialog as clicks and typing would.
bool applyChoices(const GameSelection& selection, ProgramState& program, FileDialogState& dialog,
                  std::ostream& err) {
    // The own race is chosen before reports are unticked and years are filled in. The first choice
    // that cannot be met ends the function with the earlier ones already applied, so the caller
    // must give up the load.
    if (selection.ownPlayer) {
        // An old report game has one report, player 1's, shown without option buttons.
        bool oldReportOwner = dialog.oldReportVisible && *selection.ownPlayer == 1;
        if (!oldReportOwner && !rowListed(dialog, *selection.ownPlayer, err))
            return false;
        SelectOwnRace(program, dialog, *selection.ownPlayer);
    }
    for (int p : selection.skipped) {
        if (!rowListed(dialog, p, err))
            return false;
        // A row that is already unticked is left alone, so a repeated --skip does not toggle it
        // again.
        if (dialog.rows[p].ticked)
            ToggleReport(program, dialog, p);
    }
    for (const auto& [p, year] : selection.reportYears) {
        if (!rowListed(dialog, p, err))
            return false;
        if (program.PlayerFiles[p].turnFile) {
            err << "--report-year cannot be given for player " << p
                << ": the turn file tells its year\n";
            return false;
        }
        // Entries are applied in command-line order, so the last year given for a player counts.
        dialog.rows[p].yearText = year;
    }
    return true;
}

// Tells whether there is something to load, either the single report of an old game or at least
// one player's row. The caller uses it to decide whether the dialog's message is fatal or merely a
// warning.
bool reportsListed(const FileDialogState& dialog) {
    if (dialog.oldReportVisible)
        return true;
    for (int p = 1; p <= MaxPlayers; ++p)
        if (dialog.rows[p].checkVisible)
            return true;
    return false;
}

} // namespace

// The result only says whether the argument was recognised. An option with a bad or missing value
// also returns true, so the caller must look at `error` as well, and must pass it in empty because
// it is not cleared here.
bool ParseSelectionArgument(const std::vector<std::string>& args, std::size_t& i,
                            GameSelection& selection, std::string& error) {
    const std::string& arg = args[i];
    std::string value;
    if (arg == "--own" || arg == "--skip") {
        int player = 0;
        if (!takeValue(args, i, value, error))
            return true;
        if (!parsePlayer(value, player))
            error = arg + " takes a player number from 1 to 16";
        else if (arg == "--own")
            selection.ownPlayer = player;
        else
            selection.skipped.push_back(player);
        return true;
    }
    if (arg == "--year") {
        // The value is stored before it is checked, so `gameYear` may hold bad text whenever
        // `error` is set.
        if (takeValue(args, i, selection.gameYear, error) && !isWholeNumber(selection.gameYear))
            error = "--year takes a whole number, the current game year";
        return true;
    }
    if (arg == "--turn-file") {
        takeValue(args, i, selection.turnFile, error);
        return true;
    }
    if (arg == "--report-year") {
        if (takeValue(args, i, value, error))
            parseReportYear(value, selection, error);
        return true;
    }
    // Only the first bare argument becomes the map file; a second one returns false and is the
    // caller's to refuse, as are unknown options and empty arguments.
    if (!arg.empty() && arg[0] != '-' && selection.mapFile.empty()) {
        selection.mapFile = arg;
        return true;
    }
    return false;
}

// `program` and `window` are filled along the way, so they hold a usable game only when ExitOk is
// returned.
int LoadGame(const GameSelection& selection, ProgramState& program, MainWindowState& window,
             std::ostream& err) {
    std::error_code ec;
    fs::path mapPath = fs::absolute(selection.mapFile, ec);
    Result<std::string> mapText = ReadWholeFile(selection.mapFile);
    // `ec` still holds the outcome of fs::absolute when it is tested first; is_regular_file then
    // overwrites it.
    if (ec || !fs::is_regular_file(mapPath, ec) || !mapText) {
        err << "Could not read " << selection.mapFile << ": "
            << (mapText.reason().empty() ? "not a file" : mapText.reason()) << "\n";
        return ExitUnreadable;
    }
    // The wrong file, or a map the game has only begun to write, is refused before its folder
    // is searched for reports.
    if (std::string refusal = MapFileRefusal(selection.mapFile, *mapText); !refusal.empty()) {
        err << refusal << "\n";
        return ExitRefused;
    }
    *mapText = std::string();
    // The turn file is looked at before the map's folder is listed, so that a file of another
    // kind is refused naming it.
    std::string turnPath;
    TurnFileHeader turn;
    if (!selection.turnFile.empty()) {
        // Made absolute like the map's path, so the dialog code does not depend on how the user
        // spelled it. A non-empty `turnPath` later marks that a turn file is in use.
        turnPath = fs::absolute(selection.turnFile, ec).string();
        if (ec || !fs::is_regular_file(turnPath, ec)) {
            err << "Could not read " << selection.turnFile << ": not a file\n";
            return ExitUnreadable;
        }
        std::string problem;
        turn = ReadTurnFileHeader(turnPath, problem);
        if (!problem.empty()) {
            err << problem << "\n";
            return ExitRefused;
        }
    }
    FileDialogState dialog;
    dialog.gameYearText = selection.gameYear;
    std::string message =
        ChooseMapFile(program, dialog, mapPath.parent_path().string(), mapPath.filename().string());
    if (!turnPath.empty()) {
        // This comes after ChooseMapFile, so the turn file is taken into a dialog that already has
        // the folder's reports listed.
        TakeTurnFile(program, dialog, turn.player, turnPath, turn.year);
        // Without dumps beside the map, the turn file is the game's report.
        if (!dialog.label1Visible && !dialog.oldReportVisible)
            message.clear();
    }
    // A message is fatal only when no report is listed; otherwise its lines are printed below as
    // warnings.
    if (!message.empty() && !reportsListed(dialog)) {
        err << message << "\n";
        return ExitRefused;
    }
    // Reports were listed and some names were left out: the dialog says so and goes on. The
    // lines name the folder's entries as the system spells them, so they are printed as they are.
    std::istringstream leftOut(message);
    for (std::string line; std::getline(leftOut, line);)
        err << "Warning: " << line << "\n";
    if (!applyChoices(selection, program, dialog, err))
        return ExitRefused;
    std::vector<std::string> messages = ConfirmSelection(program, dialog);
    if (!messages.empty()) {
        // Only the first message is shown, and the selection is refused before generation starts.
        err << messages.front() << "\n";
        return ExitRefused;
    }
    GenerationResult result = GenerateUniverse(program, window);
    if (!result.ok) {
        // Generation messages are in the game's Windows-1252 encoding and need converting, unlike
        // the dialog's messages above.
        err << Windows1252ToUtf8(result.error) << "\n";
        return result.refused ? ExitRefused : ExitUnreadable;
    }
    for (const std::string& warning : result.warnings)
        err << "Warning: " << Windows1252ToUtf8(warning) << "\n";
    return ExitOk;
}

// Returns a string literal, so the caller must not free it. It has no heading of its own, which
// lets a command print it right after its own usage text.
const char* SelectionUsage() {
    return "  MAPFILE               the game's map file (Game.map); its reports Game.P1 to\n"
           "                        Game.P16 or Game.PLA are found beside it\n"
           "  --own P               player P's report is your own race's (default: the\n"
           "                        lowest player number found)\n"
           "  --skip P              leave out player P's report (untick it)\n"
           "  --year Y              the current game year (default with --turn-file: the\n"
           "                        turn's year)\n"
           "  --report-year P=Y     the game year of player P's report, when older\n"
           "  --turn-file FILE      a player's turn file (Game.m1 to Game.m16) as that\n"
           "                        player's report, your own race's, in place of its\n"
           "                        planet dump; Game.xy must lie beside it, and that\n"
           "                        player's Game.hN and Game.xN are read when there\n";
}

} // namespace halvorn
