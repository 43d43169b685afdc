/*
 * Takes turn files in the main window's load dialog in place of the game's planet dumps, and
 * checks the tables, the status row, the watched files and the recorded year that follow. The
 * fixture gives a test its own folder with a copied sample turn, and the load helpers run a test's
 * steps inside the open dialog before confirming it. What was loaded is then read from `state` and
 * `program`, and what the user was told from `messages`. A test that needs a newer turn rewrites
 * the files in the same folder and reloads.
 */
#include "common/generated_game.h"
#include "common/sample_game.h"
#include "history/history_file.h"
#include "history/turn_figures.h"
#include "options.h"
#include "ui/game_file_watcher.h"
#include "ui/main_window.h"
#include "ui/open_file_dialog.h"
#include "ui/path_text.h"
#include "ui/turn_history_actions.h"
#include "window_fixture_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// Every cell of the planet table as text, so that two loads compare as a whole.
std::string tableText(const MainWindowState& state) {
    // The own race's name goes first, so that two loads with equal planets but different own races
    // still compare as different.
    std::string text = state.OwnRaceName + "\n";
    for (const PlanetRow& planet : state.planets) {
        // The tab after each cell keeps neighbours apart: without it the cells "1" and "23" would
        // read the same as "12" and "3".
        for (const Cell& cell : planet.cells)
            text += cell.textForm() + "\t";
        text += "\n";
    }
    return text;
}

// What the dialog shows of the turn files found, one line each.
QStringList turnFilesListed(OpenFileDialog* dialog) {
    // The list is never quite empty to the user: with no turn file beside the map it holds one
    // line saying so, which comes back from here like a file's line.
    QStringList lines;
    for (int i = 0; i < dialog->turnFiles()->count(); ++i)
        lines << dialog->turnFiles()->itemText(i);
    return lines;
}

class TurnFileWindow : public WindowFixture {
  protected:
    // Both the load helpers and writeTurnOf work on this folder, so a test that points it at
    // another game redirects them together.
    QString folder;

    // The base fixture is set up first, before its `games` folder is used. A fatal failure here
    // keeps the test body from running on a folder without a sample.
    void SetUp() override {
        WindowFixture::SetUp();
        folder = games.filePath(QStringLiteral("turn"));
        ASSERT_TRUE(QDir().mkpath(folder));
        test::CopySample("sample-turn", PathToStd(folder));
    }

    // "Load Data": chooses the map, runs `inDialog` on the dialog (which may take a turn file),
    // types the game year when one is given and confirms.
    void loadWith(const std::function<void(OpenFileDialog*)>& inDialog,
                  const QString& gameYear = QString()) {
        // The year is typed after `inDialog` has run: taking a turn file puts that file's year
        // into the same box, and the year given by the caller must be the one confirmed.
        inLoadDialog(folder, [&](OpenFileDialog* dialog) {
            inDialog(dialog);
            if (!gameYear.isEmpty())
                dialog->txtGameYear()->setText(gameYear);
            QTest::mouseClick(dialog->Command1(), Qt::LeftButton);
        });
    }
    // Picks no entry from the list, so the turn file taken is the one the dialog preselects.
    void loadTurnFile(const QString& gameYear = QString()) {
        loadWith(
            [](OpenFileDialog* dialog) {
                QTest::mouseClick(dialog->useTurnFile(), Qt::LeftButton);
            },
            gameYear);
    }

    // The game writes the turn of `year`: the sample's planets, later.
    void writeTurnOf(int year) { test::WriteSampleTurnOf(fs::path(PathToStd(folder)), year); }
};

// Taking the turn file must give the same planets and own race as the planet dump of the same
// turn, and choosing the map again must undo the taking.
TEST_F(TurnFileWindow, TheDialogListsTheTurnFilesAndTakesOneInPlaceOfThePlanetDump) {
    loadWith([](OpenFileDialog* dialog) {
        // Choosing the map shows its dump as it always did, and the turn file beside it.
        EXPECT_TRUE(dialog->Check1(0)->isVisible());
        // Row 0 is the old report's row; the rows from 1 on belong to the players by number.
        EXPECT_EQ(dialog->Check1(0)->text(), QStringLiteral("Old Report game using Game.PLA"));
        EXPECT_EQ(turnFilesListed(dialog),
                  QStringList{QStringLiteral("Game.m1: player 1, year 2420")});
        EXPECT_TRUE(dialog->useTurnFile()->isEnabled());
        EXPECT_EQ(dialog->txtGameYear()->text(), QString());

        QTest::mouseClick(dialog->useTurnFile(), Qt::LeftButton);
        // The old report's row gives way to the row of player 1, the turn file's player. The year
        // comes from the file, so its box is locked and the game year is filled in to match.
        EXPECT_FALSE(dialog->Check1(0)->isVisible());
        EXPECT_TRUE(dialog->Check1(1)->isVisible());
        EXPECT_TRUE(dialog->Check1(1)->isChecked());
        EXPECT_EQ(dialog->Check1(1)->text(), QStringLiteral("Game.m1"));
        EXPECT_TRUE(dialog->Player(1)->isChecked());
        EXPECT_EQ(dialog->TxtPxYear(1)->text(), QStringLiteral("2420"));
        EXPECT_TRUE(dialog->TxtPxYear(1)->isReadOnly());
        EXPECT_EQ(dialog->txtGameYear()->text(), QStringLiteral("2420"));

        // The map chosen again lists its dump again, its year box for typing.
        QList<QListWidgetItem*> map =
            dialog->File1()->findItems(QStringLiteral("Game.map"), Qt::MatchExactly);
        // Emitting the signal runs the dialog's handler for a click on the map without needing the
        // item's place on screen.
        emit dialog->File1()->itemClicked(map.front());
        EXPECT_TRUE(dialog->Check1(0)->isVisible());
        EXPECT_FALSE(dialog->Check1(1)->isVisible());
        EXPECT_FALSE(dialog->TxtPxYear(1)->isReadOnly());
        // Taken once more, because choosing the map again dropped it, and loadWith confirms
        // whatever the dialog holds when these steps end.
        QTest::mouseClick(dialog->useTurnFile(), Qt::LeftButton);
    });
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    // Fatal, because the next line dereferences the loaded game.
    ASSERT_TRUE(state.loadedGame);
    EXPECT_EQ(state.loadedGame->GameYear, 2420);
    EXPECT_EQ(window->statusNote()->text(),
              QStringLiteral("Game.map: 30 planets, 4 races, year 2420, turn file Game.m1"));
    // Kept as text now, since the next load replaces what `state` holds.
    const std::string fromTurn = tableText(state);

    // The same turn from the game's planet dump: the same tables, and the status row as before.
    load(folder, QStringLiteral("2420"));
    EXPECT_EQ(window->statusNote()->text(),
              QStringLiteral("Game.map: 30 planets, 4 races, year 2420, old report"));
    EXPECT_EQ(tableText(state), fromTurn);
}

// A turn file that cannot be read stays in the list with its reason, and trying to take it neither
// changes the dialog's choice nor stops a good file from being taken afterwards.
TEST_F(TurnFileWindow, TurnFilesAreFoundWhateverTheirCaseAndAnUnreadableOneSaysWhy) {
    ASSERT_TRUE(
        QFile::rename(folder + QStringLiteral("/Game.m1"), folder + QStringLiteral("/GAME.M1")));
    QFile broken(folder + QStringLiteral("/game.m3"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a turn file");
    broken.close();
    loadWith([](OpenFileDialog* dialog) {
        const QStringList listed = turnFilesListed(dialog);
        // Guards the two index reads below. A fatal check inside this lambda leaves only the
        // lambda: loadWith still goes on to confirm the dialog.
        ASSERT_EQ(listed.size(), 2);
        EXPECT_EQ(listed[0], QStringLiteral("GAME.M1: player 1, year 2420"));
        EXPECT_TRUE(listed[1].startsWith(QStringLiteral("game.m3 "))) << listed[1].toStdString();
        EXPECT_EQ(dialog->turnFiles()->currentIndex(), 0);
        // The file that cannot be taken is greyed out; taken all the same, it says why.
        dialog->turnFiles()->setCurrentIndex(1);
        QTest::mouseClick(dialog->useTurnFile(), Qt::LeftButton);
        // The refused file leaves the planet dump chosen, as if the button had not been pressed.
        EXPECT_EQ(dialog->Check1(0)->text(), QStringLiteral("Old Report game using Game.PLA"));
        EXPECT_TRUE(dialog->Check1(0)->isVisible());
        dialog->turnFiles()->setCurrentIndex(0);
        QTest::mouseClick(dialog->useTurnFile(), Qt::LeftButton);
        EXPECT_EQ(dialog->Check1(1)->text(), QStringLiteral("GAME.M1"));
    });
    // One message for the one refused attempt; listing the broken file and taking the good one add
    // none.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("game.m3 "))) << messages[0].toStdString();
    EXPECT_EQ(window->statusNote()->text().toStdString(),
              "Game.map: 30 planets, 4 races, year 2420, turn file GAME.M1");
}

// With a dump for each player, a turn file replaces one row and leaves the other three on their
// dumps, unlike the old report, which it replaces as a whole.
TEST_F(TurnFileWindow, InAGameOfPlanetDumpsATurnFileTakesItsPlayersRowOnly) {
    QString sample = copyOfSample();
    inLoadDialog(sample, [](OpenFileDialog* dialog) {
        // No turn file beside this map: nothing to take.
        EXPECT_EQ(turnFilesListed(dialog), QStringList{QStringLiteral("none beside Game.map")});
        EXPECT_FALSE(dialog->turnFiles()->isEnabled());
        EXPECT_FALSE(dialog->useTurnFile()->isEnabled());
        // Closes the dialog without loading, so the second visit below starts from the files as
        // they are by then.
        dialog->reject();
    });

    // Player 2's turn file beside the per-player dumps.
    QTemporaryDir made;
    // The generated game goes to a folder of its own, and only player 2's files are copied over,
    // so the sample keeps its own map and dumps.
    Options options;
    options.outDir = PathToStd(made.path());
    options.turnFiles = true;
    writeGame(options);
    ASSERT_TRUE(
        QFile::copy(made.filePath(QStringLiteral("Game.m2")), sample + QStringLiteral("/Game.m2")));
    ASSERT_TRUE(
        QFile::copy(made.filePath(QStringLiteral("Game.h2")), sample + QStringLiteral("/Game.h2")));
    ASSERT_TRUE(
        QFile::copy(made.filePath(QStringLiteral("Game.xy")), sample + QStringLiteral("/Game.xy")));
    // loadWith opens the dialog on `folder`, which SetUp had pointed at the sample turn.
    folder = sample;
    loadWith(
        [](OpenFileDialog* dialog) {
            EXPECT_EQ(turnFilesListed(dialog),
                      QStringList{QStringLiteral("Game.m2: player 2, year 2420")});
            QTest::mouseClick(dialog->useTurnFile(), Qt::LeftButton);
            // All four rows are in use, but only row 2 has its year locked by a turn file; the
            // years of the dumps can still be typed.
            for (int p = 1; p <= 4; ++p) {
                EXPECT_TRUE(dialog->Check1(p)->isChecked()) << p;
                EXPECT_EQ(dialog->TxtPxYear(p)->isReadOnly(), p == 2) << p;
            }
            EXPECT_EQ(dialog->Check1(1)->text(), QStringLiteral("Game.P1"));
            EXPECT_EQ(dialog->Check1(2)->text(), QStringLiteral("Game.m2"));
            EXPECT_EQ(dialog->TxtPxYear(2)->text(), QStringLiteral("2420"));
            // Only its player has the turn file: it is the own race's report.
            dialog->Player(2)->click();
        },
        QStringLiteral("2420"));
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_EQ(window->statusNote()->text().toStdString(),
              "Game.map: 30 planets, 4 races, year 2420, 4 reports, turn file Game.m2");
}

// A change on disk only shows the note; the loaded game stays until the user reloads. The reload
// then takes the new turn's year, unless the user had typed a game year.
TEST_F(TurnFileWindow, ANewTurnWrittenByTheGameGivesTheNoteAndF5LoadsItsYear) {
    loadTurnFile();
    ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
    // The watcher holds absolute paths, so the names are made absolute before the comparison. The
    // map and the turn file's companions are watched along with the turn file itself.
    QStringList watched = window->fileWatcher()->watchedPaths();
    for (const char* name : {"Game.m1", "Game.h1", "Game.xy", "Game.map"})
        EXPECT_TRUE(watched.contains(
            QFileInfo(folder + QStringLiteral("/") + QLatin1String(name)).absoluteFilePath()))
            << name;
    QLabel* note = window->filesChangedNote();
    EXPECT_FALSE(note->isVisible());

    // The spy is connected before the files are written, so that no signal is missed. The
    // watcher's report needs a running event loop, which wait() provides for up to ten seconds.
    QSignalSpy changed(window->fileWatcher(), &GameFileWatcher::changedOnDisk);
    writeTurnOf(2421);
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(state.loadedGame->GameYear, 2420);

    window->mnuReload()->trigger();
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_FALSE(note->isVisible());
    // The game year had come from the turn file, so it moves with the file from 2420 to 2421.
    EXPECT_EQ(state.loadedGame->GameYear, 2421);
    EXPECT_EQ(program.PlayerFiles[1].year, "2421");
    EXPECT_EQ(window->statusNote()->text(),
              QStringLiteral("Game.map: 30 planets, 4 races, year 2421, turn file Game.m1"));

    // A game year the user typed stays typed: the new turn is that much older.
    loadTurnFile(QStringLiteral("2425"));
    writeTurnOf(2422);
    // Reloads at once, without waiting for the watcher: reading the files again does not depend on
    // the note being shown.
    window->mnuReload()->trigger();
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    // The typed 2425 stays the game year while player 1's report carries the file's 2422, so the
    // report counts as three years old.
    EXPECT_EQ(state.loadedGame->GameYear, 2425);
    EXPECT_EQ(program.PlayerFiles[1].year, "2422");
}

// The year of the history entry is that of the data, not the game year the user typed for the
// load.
TEST_F(TurnFileWindow, RecordThisTurnTakesTheYearOfTheTurnFile) {
    const QString historyPath = QDir(folder).filePath(QStringLiteral("Game-history.sqlite"));
    // A later game year given: the turn is still the turn file's.
    loadTurnFile(QStringLiteral("2423"));
    ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
    ASSERT_EQ(state.loadedGame->GameYear, 2423);
    saveAnswerPath = historyPath;
    window->mnuRecordTurn()->trigger();
    // The turn file already states its year, so the user is not asked for one.
    EXPECT_TRUE(inputQuestions.empty());
    Result<std::unique_ptr<HistoryFile>> opened =
        OpenHistory(PathToStd(historyPath), HistoryAccess::Read);
    ASSERT_TRUE(opened) << opened.reason();
    // A failed read becomes an empty list, which the size check below then reports.
    std::vector<TurnSummary> turns = ReadTurnSummaries(**opened).valueOr({});
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].year, 2420);
}

} // namespace
} // namespace halvorn
