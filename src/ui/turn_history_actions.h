#pragma once

#include "history/history_file.h"
#include "model/state.h"
#include "ui/message_boxes.h"
#include "ui/turn_history_wait.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace halvorn {

class TurnHistoryWindow;

// A file dialog: the path proposed or the folder to start in, and the path chosen ("" when
// cancelled).
using ChooseFileFn = std::function<QString(const QString& proposed)>;

// What "Record This Turn" and "Turn History..." ask of the user; an empty hook is the real
// box or dialog over the main window.
struct TurnHistoryHooks {
    MessageFn message;
    // News of a turn recorded; empty: the information box, or `message` when that is given.
    MessageFn information;
    QuestionFn question;
    InputFn input;
    ChooseFileFn saveFile; // where to record, proposed beside the map
    ChooseFileFn openFile; // which history to show
    // Shows the window; empty: modally, returning when it is closed.
    std::function<void(TurnHistoryWindow&)> showWindow;
};

// The Data menu's turn history: records the loaded game as a turn, only when asked and into a
// file the user confirmed, and opens the "Turn History" window. Kept by the main window.
class TurnHistoryActions : public QObject {
    Q_OBJECT
  public:
    TurnHistoryActions(QWidget* window, TurnHistoryHooks hooks);

    TurnHistoryHooks& hooks() { return m_hooks; }

    // A game was generated: what it was generated from is kept for its turn, the race table
    // before any range edit among it. The year of the own turn file, when the loaded game has
    // one, is the year the turn is recorded as whatever game year was given.
    void gameLoaded(const ProgramState& program, const MainWindowState& window);
    bool hasGame() const { return m_game.has_value(); }

    // "Record This Turn": records the loaded year, or asks for the year over a proposal when
    // none was loaded or the game's files changed since that year was recorded (the year after
    // the last one recorded); confirms the file before the first write into it and before
    // replacing a recorded year, records, and says where. True when the turn was recorded.
    bool recordTurn(const ProgramState& program, const MainWindowState& window);
    // "Turn History...": the window over the loaded game's history file, or over a file the
    // user chooses when there is none.
    void showHistory();

    // The history file that recording the loaded game goes to once confirmed; "" before.
    std::string confirmedFile() const;

  private:
    struct RecordableGame {
        std::string mapFilePath;
        int16_t year = 0;
        int16_t reportFormat = 0;
        RaceTable races;
        bool hasFleets = false; // the window's fleets are the game's, not merely none
    };

    // The history recording would go to without asking, when it already holds turns.
    std::unique_ptr<HistoryFile> knownHistory();
    std::optional<int> proposedYear(HistoryFile* known, const MainWindowState& window);
    // The year to record: the loaded one, or the one typed over a proposal; none when cancelled.
    std::optional<int> turnYear(HistoryFile* known, const MainWindowState& window);
    // The file confirmed for the loaded game's map, or the user's choice; "" when cancelled.
    std::string recordingFile();
    // `known` when it is at `path`, else the file at `path` opened for recording; none, with
    // the reason shown, when it cannot be.
    std::unique_ptr<HistoryFile> openForRecording(std::unique_ptr<HistoryFile> known,
                                                  const std::string& path);
    std::string historyToShow();
    void message(const std::string& text);
    void information(const std::string& text);

    QWidget* m_window;
    TurnHistoryHooks m_hooks;
    std::optional<RecordableGame> m_game;
    TurnHistoryWait m_wait;
    // Map file to the history file the user confirmed for it in this run.
    std::map<std::string, std::string> m_confirmed;
};

} // namespace halvorn
