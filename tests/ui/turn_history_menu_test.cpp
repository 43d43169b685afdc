/*
 * Exercises recording the loaded turn into a history file and opening that file again, from the
 * main window's menu. The fixture replaces the open dialog and the history window with hooks that
 * note each call, so tests can tell what was asked and shown without a dialog blocking them. A
 * test loads the sample under a chosen year, sets the answers the dialogs will give, triggers the
 * action, and then compares the messages and questions with what the file on disk holds. Answers
 * have to be in place before the action runs, since it asks while it is being triggered.
 */
#include "common/turn_games.h"
#include "history/turn_figures.h"
#include "history/turn_fleets.h"
#include "ui/main_window.h"
#include "ui/path_text.h"
#include "ui/turn_history_actions.h"
#include "ui/turn_history_window.h"
#include "window_fixture_helpers.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace halvorn {
namespace {

// A game folder with planet dumps and no history yet, plus a record of every call to the two
// history hooks.
class TurnHistoryMenu : public WindowFixture {
  protected:
    QString folder;
    // The file the window proposes by itself: the map's name with "-history.sqlite", in the map's
    // folder.
    QString historyPath;
    // The start folder of each open dialog, in order; the count tells whether the user was asked
    // at all.
    std::vector<QString> openProposals;
    // Left unset it acts as a cancelled dialog.
    QString openAnswer;
    int windowsShown = 0;
    // Copied out of the window inside the hook, because the window is lent only for that call.
    std::vector<TurnSummary> shownTurns;

    void SetUp() override {
        WindowFixture::SetUp();
        // The hooks belong to this test's window, so their hold on `this` lasts no longer than the
        // fixture needs.
        TurnHistoryHooks& hooks = window->turnHistory()->hooks();
        hooks.openFile = [this](const QString& start) {
            openProposals.push_back(start);
            return openAnswer;
        };
        hooks.showWindow = [this](TurnHistoryWindow& shown) {
            ++windowsShown;
            shownTurns = shown.turns();
        };
        folder = copyOfSample();
        historyPath = QDir(folder).filePath(QStringLiteral("Game-history.sqlite"));
    }
    // Clears the messages after loading, so a test sees only those of the action it triggers next.
    // A test about loading messages has to call load() itself. A fatal failure here returns from
    // this helper only, not from the test.
    void loadYear(const QString& year) {
        load(folder, year);
        ASSERT_EQ(state.PlanetCount, 30);
        messages.clear();
    }
    void record() { window->mnuRecordTurn()->trigger(); }
    // The sample loaded as `year` and recorded beside the map, the messages cleared.
    void recordFirstTurn(const QString& year) {
        // The path is answered once here; later records of the same game use the confirmed file
        // without the save dialog.
        loadYear(year);
        saveAnswerPath = historyPath;
        record();
        ASSERT_EQ(recorded().size(), 1u);
        messages.clear();
    }
    // Reads the file from disk each time instead of asking the window, and closes it on return, so
    // that the next write does not meet an open reader. A missing or unreadable file gives an
    // empty list, so a test expecting turns fails on the count.
    std::vector<TurnSummary> recorded() {
        Result<std::unique_ptr<HistoryFile>> opened =
            OpenHistory(PathToStd(historyPath), HistoryAccess::Read);
        if (!opened)
            return {};
        return ReadTurnSummaries(**opened).valueOr({});
    }
};

TEST_F(TurnHistoryMenu, TheDataMenuHoldsBothEntriesAndRecordingNeedsAGame) {
    // Found by its text among the menu bar's entries; it stays null when no menu has that text,
    // which the check after the loop catches.
    QMenu* data = nullptr;
    for (QAction* menu : window->menuBar()->actions())
        if (menu->text() == QStringLiteral("&Data"))
            data = menu->menu();
    ASSERT_NE(data, nullptr);
    QStringList entries;
    for (QAction* action : data->actions())
        if (!action->isSeparator())
            entries << action->text();
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Planet &Grid"), QStringLiteral("&Fleet Grid"),
                           QStringLiteral("&Empire Statistics"), QStringLiteral("Record This Turn"),
                           QStringLiteral("Turn History...")}));
    // Recording needs a loaded game, while an existing history can be opened without one.
    EXPECT_FALSE(window->mnuRecordTurn()->isEnabled());
    EXPECT_TRUE(window->mnuTurnHistory()->isEnabled());
    loadYear(QStringLiteral("2420"));
    EXPECT_TRUE(window->mnuRecordTurn()->isEnabled());
}

// A map or report cut inside a line loads with a warning, and its turn is not recorded: the
// map may lack planets, the report's cut last row took fields of the row before. The file
// written whole again records as usual.
TEST_F(TurnHistoryMenu, AMapOrReportThatEndsInsideALineIsNoTurnToRecord) {
    // The file that is cut, and the words in which the refusal names the damage: a cut map and a
    // cut report do different harm.
    const struct {
        QString name;
        QString harm;
    } cases[] = {{QStringLiteral("Game.map"), QStringLiteral("lack planets")},
                 {QStringLiteral("Game.p1"), QStringLiteral("hold wrong figures")}};
    saveAnswerPath = historyPath;
    for (const auto& c : cases) {
        const QString path = QDir(folder).filePath(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Two bytes less leave the last line unfinished, yet all 30 planets still load, so the
        // planet count alone would not show the cut.
        file.write(whole.left(whole.size() - 2));
        file.close();
        // Calls load() and not loadYear(), which would clear the very warning checked next.
        load(folder, QStringLiteral("2420"));
        ASSERT_EQ(state.PlanetCount, 30);
        EXPECT_EQ(
            messages,
            std::vector<QString>{
                c.name + QStringLiteral(" ends inside a line: the game may still be writing it")});
        messages.clear();
        record();
        // The refusal comes before the save dialog, so the user is not asked for a file that would
        // not be written.
        EXPECT_TRUE(saveProposals.empty()) << c.name.toStdString();
        EXPECT_EQ(messages,
                  std::vector<QString>{QStringLiteral("The turn was not recorded: ") + path +
                                       QStringLiteral(" ended inside a line when the game was "
                                                      "loaded, so the turn may ") +
                                       c.harm +
                                       QStringLiteral(". Load the game again once the game has "
                                                      "written the file whole")});
        messages.clear();
        EXPECT_FALSE(QFileInfo::exists(historyPath));
        // Made whole before the next case, so that each round has one cut file and its message
        // names that one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(whole);
        file.close();
    }
    // The cut is remembered from the time of loading, so the repaired files have to be loaded
    // again before the turn can be recorded.
    loadYear(QStringLiteral("2420"));
    record();
    EXPECT_EQ(recorded().size(), 1u);
}

// The first record of a game asks for the file once; the answer then holds for the game's later
// turns, even after another load.
TEST_F(TurnHistoryMenu, RecordsIntoTheConfirmedFileBesideTheMap) {
    loadYear(QStringLiteral("2420"));
    saveAnswerPath = historyPath;
    record();
    ASSERT_EQ(saveProposals.size(), 1u);
    // The proposal is checked apart from the answer, since the test answers with the same path.
    EXPECT_EQ(saveProposals[0], historyPath);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Recorded the turn of 2420 in ") + historyPath);
    std::vector<TurnSummary> turns = recorded();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].year, 2420);
    EXPECT_EQ(turns[0].mapFile, "Game.map");
    EXPECT_EQ(turns[0].ownRaceName, state.OwnRaceName);
    EXPECT_EQ(static_cast<int>(turns[0].races.size()), state.RaceCount);
    // The next turn of the same game goes to the same file without asking again.
    loadYear(QStringLiteral("2421"));
    record();
    // Still the one proposal from 2420, while the file now holds both turns.
    EXPECT_EQ(saveProposals.size(), 1u);
    EXPECT_EQ(recorded().size(), 2u);
}

// A file chosen outside the proposed place becomes the game's history for recording and for
// viewing alike.
TEST_F(TurnHistoryMenu, AChosenFileElsewhereIsKeptForTheGame) {
    loadYear(QStringLiteral("2420"));
    QString elsewhere = games.filePath(QStringLiteral("kept-history.sqlite"));
    saveAnswerPath = elsewhere;
    record();
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
    EXPECT_FALSE(QFileInfo::exists(historyPath));
    EXPECT_EQ(window->turnHistory()->confirmedFile(), PathToStd(elsewhere));
    // "Turn History..." then shows that file.
    window->mnuTurnHistory()->trigger();
    EXPECT_EQ(windowsShown, 1);
    // The confirmed file is opened directly; the open dialog is not needed even though nothing
    // lies beside the map.
    EXPECT_TRUE(openProposals.empty());
    ASSERT_EQ(shownTurns.size(), 1u);
    EXPECT_EQ(shownTurns[0].year, 2420);
}

TEST_F(TurnHistoryMenu, CancellingTheFileDialogWritesNothing) {
    loadYear(QStringLiteral("2420"));
    // An empty path is how the save dialog reports that the user cancelled.
    saveAnswerPath.clear();
    record();
    // One proposal proves that the dialog was reached, so the silence after it comes from
    // cancelling and not from an earlier refusal.
    EXPECT_EQ(saveProposals.size(), 1u);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(QFileInfo::exists(historyPath));
    EXPECT_EQ(window->turnHistory()->confirmedFile(), "");
}

TEST_F(TurnHistoryMenu, WithoutAGameYearTheYearIsAskedFor) {
    struct Case {
        const char* typed;
        bool recorded;
        const char* message;
    };
    // A blank answer ends the recording silently; other unusable ones give a message. "2420.5" is
    // refused, not rounded, and the blanks around " 2431 " are ignored. The row that records must
    // stay last: the file and the save proposal it leaves behind would fail the checks of a
    // refused row after it.
    const Case cases[] = {
        {"", false, nullptr},
        {"soon", false, "A turn needs its game year, a whole number from 1 to 32767"},
        {"0", false, "A turn needs its game year, a whole number from 1 to 32767"},
        {"2420.5", false, "A turn needs its game year, a whole number from 1 to 32767"},
        {" 2431 ", true, nullptr},
    };
    // Loaded with no game year, which is what makes the record action ask.
    loadYear(QStringLiteral(""));
    saveAnswerPath = historyPath;
    for (const Case& c : cases) {
        inputQuestions.clear();
        messages.clear();
        // Replaces the whole list, so that an answer left from the row before cannot serve this
        // one.
        inputAnswers = {QString::fromLatin1(c.typed)};
        record();
        ASSERT_EQ(inputQuestions.size(), 1u) << c.typed;
        EXPECT_EQ(inputQuestions[0][0], QStringLiteral("Game year of this turn"));
        EXPECT_EQ(inputQuestions[0][1], QStringLiteral("Record This Turn"));
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.typed;
            EXPECT_EQ(messages[0], QString::fromLatin1(c.message));
        }
        EXPECT_EQ(QFileInfo::exists(historyPath), c.recorded) << c.typed;
        if (!c.recorded) {
            // The year is settled before the file: a refused year never reaches the save dialog.
            EXPECT_TRUE(saveProposals.empty()) << c.typed;
        }
    }
    std::vector<TurnSummary> turns = recorded();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].year, 2431);
}

// Declining must leave the file as it was to the byte, not just with the same turns in it;
// agreeing replaces the turn, so the count stays at one.
TEST_F(TurnHistoryMenu, ARecordedYearIsReplacedOnlyWhenTheUserSaysSo) {
    loadYear(QStringLiteral("2420"));
    saveAnswerPath = historyPath;
    record();
    ASSERT_EQ(recorded().size(), 1u);
    QFile file(historyPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are taken after recorded() has closed its own connection, so they show the file at
    // rest.
    QByteArray bytes = file.readAll();
    file.close();
    answerYes = false;
    messages.clear();
    record();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0],
              QStringLiteral("Record This Turn: ") + historyPath +
                  QStringLiteral(" already holds the turn of 2420. Replace it with this turn?"));
    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    file.close();
    answerYes = true;
    record();
    // back() is the newest message; the declined attempt before it added none.
    EXPECT_EQ(messages.back(), QStringLiteral("Replaced the turn of 2420 in ") + historyPath);
    EXPECT_EQ(recorded().size(), 1u);
}

// After F5 on the next turn's files the loaded year is still the old one: the year after the
// last recorded one is proposed, and can be changed; the same files again are not asked for.
TEST_F(TurnHistoryMenu, AfterTheFilesChangedTheNextYearIsProposed) {
    recordFirstTurn(QStringLiteral("2420"));
    EXPECT_TRUE(inputQuestions.empty());
    // Makes the loaded turn differ from the recorded 2420. That difference is what brings up the
    // question about the year.
    ASSERT_EQ(test::SetReportField(PathToStd(folder), "Hyenus", 2, "Nucleotids"), 3);
    window->mnuReload()->trigger();
    // The reload keeps the year typed at the first load, though the files have moved on.
    ASSERT_EQ(program.GameYear, 2420);
    messages.clear();
    inputAnswers = {QStringLiteral("2421")};
    record();
    ASSERT_EQ(inputQuestions.size(), 1u);
    // The third text is the proposal: the last recorded year, 2420, plus one.
    EXPECT_EQ(inputQuestions[0],
              (QStringList{QStringLiteral("Game year of this turn"),
                           QStringLiteral("Record This Turn"), QStringLiteral("2421")}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Recorded the turn of 2421 in ") + historyPath);
    // Recorded as 2421, the loaded game is that turn: recording it again asks only to replace.
    messages.clear();
    answerYes = true;
    record();
    // Still one year question in total; only the question about replacing is new.
    EXPECT_EQ(inputQuestions.size(), 1u);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("already holds the turn of 2421")));
    EXPECT_EQ(messages, (std::vector<QString>{QStringLiteral("Replaced the turn of 2421 in ") +
                                              historyPath}));
    std::vector<TurnSummary> turns = recorded();
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[1].year, 2421);

    // Reloaded, the game is 2420 again to the window but differs from the 2420 recorded. A year
    // already recorded typed over the proposal is replaced only when the user says so.
    window->mnuReload()->trigger();
    questions.clear();
    answerYes = false;
    inputAnswers = {QStringLiteral("2420")};
    record();
    ASSERT_EQ(inputQuestions.size(), 2u);
    // The last recorded year is now 2421, so 2422 is proposed; the user types 2420 over it.
    EXPECT_EQ(inputQuestions[1][2], QStringLiteral("2422"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("already holds the turn of 2420")));
    // Declined, so the file keeps its two turns, 2420 and 2421.
    EXPECT_EQ(recorded().size(), 2u);
}

// Another program holds the history: the window waits with a busy cursor and keeps handling
// its events (here a timer ends the other program's write), and the turn is recorded.
TEST_F(TurnHistoryMenu, WhileAnotherProgramHoldsTheHistoryTheWindowKeepsRunning) {
    recordFirstTurn(QStringLiteral("2420"));
    // A second connection to the same file plays the other program.
    sqlite3* other = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(PathToStd(historyPath).c_str(), &other, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    // An exclusive transaction keeps other connections from writing until it ends, so the window's
    // record has to wait.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    loadYear(QStringLiteral("2421"));
    bool busyCursor = false;
    // A zero timer fires only once events are handled, which here happens while record() waits. It
    // notes the cursor and then commits, which frees the file. If the window waited without
    // handling events, the commit would not come and the record could not succeed.
    QTimer::singleShot(0, [&] {
        busyCursor = QApplication::overrideCursor() != nullptr &&
                     QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    record();
    sqlite3_close(other);
    EXPECT_TRUE(busyCursor);
    // The busy cursor must be taken back once the wait is over, or it would stay for the whole
    // application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(messages, (std::vector<QString>{QStringLiteral("Recorded the turn of 2421 in ") +
                                              historyPath}));
    EXPECT_EQ(recorded().size(), 2u);
}

// A fleet dump that is none leaves the turn's fleets unknown: recording them as none would
// make every fleet of the next turn look new.
TEST_F(TurnHistoryMenu, RecordsTheFleetsOnlyOfAFleetDumpThatWasRead) {
    recordFirstTurn(QStringLiteral("2420"));
    QFile dump(QDir(folder).filePath(QStringLiteral("Game.fle")));
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The header line of a universe map under the fleet dump's name: the file exists and can be
    // read, but it is no fleet dump.
    const QByteArray universeMap = "#\tX\tY\tName\r\n";
    ASSERT_EQ(dump.write(universeMap), universeMap.size());
    dump.close();
    loadYear(QStringLiteral("2421"));
    record();
    ASSERT_EQ(recorded().size(), 2u);
    Result<std::unique_ptr<HistoryFile>> opened =
        OpenHistory(PathToStd(historyPath), HistoryAccess::Read);
    ASSERT_TRUE(opened);
    Result<std::optional<FleetTable>> read = ReadTurnFleets(**opened, 2420);
    // There are two layers to check: the Result tells whether the read worked, and the optional
    // inside it whether that turn's fleets are known.
    ASSERT_TRUE(read && *read);
    EXPECT_EQ((*read)->size(), 8u);
    Result<std::optional<FleetTable>> unread = ReadTurnFleets(**opened, 2421);
    ASSERT_TRUE(unread);
    // The read succeeds but holds no table, which differs from an empty table: "unknown", not "no
    // fleets".
    EXPECT_FALSE(*unread);
}

TEST_F(TurnHistoryMenu, RecordsTheRacesAsGeneratedNotAsEdited) {
    loadYear(QStringLiteral("2420"));
    // Copied before the edit below, as the value the history is expected to hold.
    Cell generated = program.races(field::MinGrav, 1);
    // A range edit in "Empire Statistics" changes the race table until the next generation.
    program.races(field::MinGrav, 1) = Cell::dbl(generated.Val() + 1);
    // A colour edit is the colour of this turn.
    program.RaceColours[1] = Rgb{10, 200, 30};
    saveAnswerPath = historyPath;
    record();
    std::vector<TurnSummary> turns = recorded();
    ASSERT_EQ(turns.size(), 1u);
    // `program` counts races from 1 and the recorded list from 0, so race 1 is races[0] here.
    EXPECT_EQ(turns[0].races[0].fields[field::MinGrav].textForm(), generated.textForm());
    EXPECT_EQ(turns[0].races[0].colour, (Rgb{10, 200, 30}));
}

TEST_F(TurnHistoryMenu, ARefusedFileIsNamedAndLeftAlone) {
    loadYear(QStringLiteral("2420"));
    // The game's own map serves as the wrong choice: an existing text file whose loss would
    // matter.
    QString text = QDir(folder).filePath(QStringLiteral("Game.map"));
    QFile map(text);
    ASSERT_TRUE(map.open(QIODevice::ReadOnly));
    QByteArray before = map.readAll();
    map.close();
    saveAnswerPath = text;
    record();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              text + QStringLiteral(" is not a turn history: it is not a database file"));
    ASSERT_TRUE(map.open(QIODevice::ReadOnly));
    // The content is compared as a whole, so even a partly written header would show.
    EXPECT_EQ(map.readAll(), before);
    // The refused file is not kept as the game's history.
    EXPECT_EQ(window->turnHistory()->confirmedFile(), "");
}

// Viewing never makes a file: the path is opened if it exists, asked for if the game has none, and
// reported if the chosen one is missing.
TEST_F(TurnHistoryMenu, TurnHistoryOpensTheGamesFileOrAsksAndNeverCreatesOne) {
    // No game, no file: the open dialog starts in the home folder; cancelling does nothing.
    window->mnuTurnHistory()->trigger();
    // Fatal, since the start folder is read by index next. `openAnswer` is still unset here, so
    // the dialog counts as cancelled.
    ASSERT_EQ(openProposals.size(), 1u);
    EXPECT_EQ(openProposals[0], QDir::homePath());
    EXPECT_EQ(windowsShown, 0);
    EXPECT_TRUE(messages.empty());

    // A game without a history: asked again, starting beside the map; a missing file chosen is
    // named, and not made.
    loadYear(QStringLiteral("2420"));
    openAnswer = historyPath;
    window->mnuTurnHistory()->trigger();
    ASSERT_EQ(openProposals.size(), 2u);
    EXPECT_EQ(openProposals[1], QFileInfo(folder).absoluteFilePath());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("There is no turn history at ") + historyPath);
    EXPECT_FALSE(QFileInfo::exists(historyPath));
    EXPECT_EQ(windowsShown, 0);

    // Once recorded, the game's own file opens without a question.
    saveAnswerPath = historyPath;
    record();
    window->mnuTurnHistory()->trigger();
    // No third proposal: recording confirmed the file, so the window opens on it directly.
    EXPECT_EQ(openProposals.size(), 2u);
    EXPECT_EQ(windowsShown, 1);
}

TEST_F(TurnHistoryMenu, TheWindowOpensModallyOverTheMainWindow) {
    loadYear(QStringLiteral("2420"));
    saveAnswerPath = historyPath;
    record();
    // Replaces the fixture's recording hook with a real modal run, which does not return until the
    // window is closed.
    window->turnHistory()->hooks().showWindow = [](TurnHistoryWindow& shown) { shown.exec(); };
    bool seen = false;
    // Registered before the action is triggered, because the trigger blocks inside exec() and
    // nothing after it could run.
    WhenModal([&](QWidget* modal) {
        auto* shown = qobject_cast<TurnHistoryWindow*>(modal);
        ASSERT_NE(shown, nullptr);
        // Without this flag the test would pass even if no window had opened and the checks in
        // here had not run.
        seen = true;
        EXPECT_EQ(shown->windowTitle(), QStringLiteral("Turn History - Game"));
        EXPECT_EQ(shown->parentWidget(), window.get());
        // Ends exec(); otherwise the trigger below would not return.
        shown->accept();
    });
    window->mnuTurnHistory()->trigger();
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace halvorn
