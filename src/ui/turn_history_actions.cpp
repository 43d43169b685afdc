/*
 * Records the loaded game as a turn in a history file and opens the window that shows one.
 * gameLoaded() copies what identifies the game into m_game, and recording and showing work from
 * that copy. recordTurn() runs a fixed chain: known history, year, file, opening, question about
 * replacing, write. A step that is cancelled or fails ends the chain with m_game and m_confirmed
 * unchanged. m_wait covers the history calls, and message() and information() take its busy cursor
 * down before their boxes appear.
 */
#include "ui/turn_history_actions.h"

#include "files/file_names.h"
#include "generation/generate.h"
#include "history/history_file.h"
#include "history/turn_changes.h"
#include "history/turn_record.h"
#include "model/cell.h"
#include "ui/modal_window.h"
#include "ui/path_text.h"
#include "ui/turn_history_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

namespace halvorn {

namespace {

const QString RecordTitle = QStringLiteral("Record This Turn");
const QString HistoryTitle = QStringLiteral("Turn History");
const QString HistoryFilter = QStringLiteral("Turn history (*.sqlite);;All files (*)");

} // namespace

TurnHistoryActions::TurnHistoryActions(QWidget* window, TurnHistoryHooks hooks)
    : QObject(window), m_window(window), m_hooks(std::move(hooks)) {
    // This has to come before the default for `message`: once that is filled in, it could no
    // longer be told from a hook the caller gave, and news would not get its own information box.
    if (!m_hooks.information)
        m_hooks.information =
            m_hooks.message ? m_hooks.message : OkMessageBox(window, MessageKind::Information);
    if (!m_hooks.message)
        m_hooks.message = OkMessageBox(window);
    if (!m_hooks.question)
        m_hooks.question = QuestionBox(window);
    if (!m_hooks.input)
        m_hooks.input = InputBox(window);
    if (!m_hooks.saveFile)
        m_hooks.saveFile = [window](const QString& proposed) {
            // The file is added to, not replaced: no question about overwriting it.
            return QFileDialog::getSaveFileName(window, RecordTitle, proposed, HistoryFilter,
                                                nullptr, QFileDialog::DontConfirmOverwrite);
        };
    if (!m_hooks.openFile)
        m_hooks.openFile = [window](const QString& folder) {
            return QFileDialog::getOpenFileName(window, HistoryTitle, folder, HistoryFilter);
        };
    if (!m_hooks.showWindow)
        m_hooks.showWindow = [](TurnHistoryWindow& shown) { shown.exec(); };
}

void TurnHistoryActions::gameLoaded(const ProgramState& program, const MainWindowState& window) {
    // A turn file says which turn it is; a planet dump's year is the one the user gave.
    const int16_t turnYear = window.loadedGame ? window.loadedGame->turnYear : int16_t{0};
    // A turn file of year 2405 gives 2405 even if the user entered 2400; without a loaded turn
    // file the year is 0 here and 2400 is used. The race table is copied, so later edits in the
    // program do not reach it.
    m_game =
        RecordableGame{program.MapFilePath, turnYear > 0 ? turnYear : program.GameYear,
                       program.ReportFormat, program.races, LoadedGameHasFleets(program, window)};
}

std::string TurnHistoryActions::confirmedFile() const {
    if (!m_game)
        return "";
    // Confirmation belongs to the map file's path, so loading another game and coming back finds
    // it again.
    auto found = m_confirmed.find(m_game->mapFilePath);
    return found != m_confirmed.end() ? found->second : "";
}

void TurnHistoryActions::message(const std::string& text) {
    m_wait.done();
    m_hooks.message(PathFromStd(text));
}

void TurnHistoryActions::information(const std::string& text) {
    m_wait.done();
    m_hooks.information(PathFromStd(text));
}

std::unique_ptr<HistoryFile> TurnHistoryActions::knownHistory() {
    std::string path = confirmedFile();
    if (path.empty())
        path = HistoryPathFor(m_game->mapFilePath);
    if (!FileExists(path))
        return nullptr;
    // A history that cannot be opened counts as none, without a message, since at this point it
    // serves to propose a year.
    return OpenHistory(path, HistoryAccess::Read, m_wait.wait()).valueOr(nullptr);
}

std::optional<int> TurnHistoryActions::proposedYear(HistoryFile* known,
                                                    const MainWindowState& window) {
    std::vector<int> years;
    bool unchanged = false;
    if (known != nullptr) {
        // Read errors fall back to the values used when there is no history: no years, and not
        // unchanged.
        years = ReadTurnYears(*known).valueOr({});
        unchanged = TurnUnchanged(*known, m_game->year, window.planets).valueOr(false);
        m_wait.done();
    }
    return ProposeTurnYear(m_game->year, years, unchanged);
}

std::optional<int> TurnHistoryActions::turnYear(HistoryFile* known, const MainWindowState& window) {
    std::optional<int> proposed = proposedYear(known, window);
    // The loaded year goes unasked; any other is only a proposal.
    if (proposed && *proposed == m_game->year)
        return proposed;
    QString typed = m_hooks.input(QStringLiteral("Game year of this turn"), RecordTitle,
                                  proposed ? QString::number(*proposed) : QString());
    // Cancelling and leaving the box empty are the same: recording stops without a message.
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    std::optional<int> year = ParseTurnYear(PathToStd(typed.trimmed()));
    // A year that does not parse is not asked for again; the rule is shown and the empty result
    // ends the recording.
    if (!year)
        message(TurnYearRule());
    return year;
}

std::string TurnHistoryActions::recordingFile() {
    std::string confirmed = confirmedFile();
    if (!confirmed.empty())
        return confirmed;
    QString proposed = PathFromStd(HistoryPathFor(m_game->mapFilePath));
    // The dialog's "" for a cancel passes through, and recordTurn() stops on it.
    return PathToStd(m_hooks.saveFile(proposed));
}

std::unique_ptr<HistoryFile>
TurnHistoryActions::openForRecording(std::unique_ptr<HistoryFile> known, const std::string& path) {
    if (known && known->path() == path)
        return known;
    known.reset();
    Result<std::unique_ptr<HistoryFile>> opened =
        OpenHistory(path, HistoryAccess::Record, m_wait.wait());
    if (!opened) {
        message(opened.reason());
        return nullptr;
    }
    return *std::move(opened);
}

bool TurnHistoryActions::recordTurn(const ProgramState& program, const MainWindowState& window) {
    if (!m_game)
        return false;
    // Checked first, so the user is not asked for a year or a file for a game that cannot be
    // recorded.
    if (std::string reason = UnrecordableTurnReason(window); !reason.empty()) {
        message(reason);
        return false;
    }
    std::unique_ptr<HistoryFile> known = knownHistory();
    // turnYear() only borrows the history; ownership moves on to openForRecording() below, after
    // which `known` must not be used.
    std::optional<int> year = turnYear(known.get(), window);
    if (!year)
        return false;
    std::string path = recordingFile();
    if (path.empty())
        return false;
    std::unique_ptr<HistoryFile> opened = openForRecording(std::move(known), path);
    if (!opened)
        return false;
    HistoryFile& file = *opened;
    Result<bool> recorded = HasTurn(file, *year);
    // The cursor is restored here because the question below does not go through message().
    m_wait.done();
    if (!recorded) {
        message(recorded.reason());
        return false;
    }
    // The question is asked only when the year is already in the file; declining leaves the
    // recorded turn as it is.
    if (*recorded && !m_hooks.question(QStringLiteral("%1 already holds the turn of %2. Replace it "
                                                      "with this turn?")
                                           .arg(PathFromStd(path))
                                           .arg(*year),
                                       RecordTitle))
        return false;
    TurnTables turn = TurnTablesOf(program, window, *year);
    // The game as it was generated: later browsing in the file dialog changes the selection.
    turn.mapFile = PathToStd(QFileInfo(PathFromStd(m_game->mapFilePath)).fileName());
    turn.reportFormat = m_game->reportFormat;
    // `turn` points into m_game and the window here rather than copying, so both must stay
    // unchanged until RecordTurn() has returned.
    turn.races = &m_game->races;
    // Null says that the game came without fleet data, which differs from a game whose fleet list
    // is empty.
    turn.fleets = m_game->hasFleets ? &window.fleets : nullptr;
    Result<Recorded> saved = RecordTurn(file, turn);
    m_wait.done();
    if (!saved) {
        message(saved.reason());
        return false;
    }
    // The file counts as confirmed only once a turn is written to it; after a cancel or a failure
    // the next attempt asks for the file again.
    m_confirmed[m_game->mapFilePath] = path;
    // The loaded game is now the turn of that year.
    m_game->year = static_cast<int16_t>(*year);
    information((*saved == Recorded::Replaced ? "Replaced" : "Recorded") +
                std::string(" the turn of ") + std::to_string(*year) + " in " + path);
    return true;
}

std::string TurnHistoryActions::historyToShow() {
    std::string path = confirmedFile();
    if (path.empty() && m_game)
        path = HistoryPathFor(m_game->mapFilePath);
    // A confirmed file that has since been removed leads to the file dialog as well, not to an
    // error.
    if (!path.empty() && FileExists(path))
        return path;
    // The dialog starts in the map's folder, or in the home folder when no game is loaded.
    QString folder =
        m_game ? QFileInfo(PathFromStd(m_game->mapFilePath)).absolutePath() : QDir::homePath();
    return PathToStd(m_hooks.openFile(folder));
}

void TurnHistoryActions::showHistory() {
    std::string path = historyToShow();
    if (path.empty())
        return;
    Result<std::unique_ptr<TurnHistoryWindow>> shown =
        OpenTurnHistoryWindow(path, m_window, m_wait.wait());
    // The cursor must be back before the window is shown, because a modal window does not return
    // until it is closed.
    m_wait.done();
    if (!shown) {
        message(shown.reason());
        return;
    }
    std::unique_ptr<TurnHistoryWindow> window = *std::move(shown);
    RunGuarded(window, m_hooks.showWindow);
}

} // namespace halvorn
