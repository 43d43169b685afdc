// The main window used turn after turn: reloading, noticing new files, dropping a game on the
// window, the question before "Display HVN" replaces unsaved annotations, the keyboard, the
// first size on small screens and the redraw after a resize.
#include "generation/generate.h"
#include "generation/selection.h"
#include "model/table_text.h"
#include "ui/annotation_tools.h"
#include "ui/game_file_watcher.h"
#include "ui/main_window.h"
#include "ui/open_file_dialog.h"
#include "ui/path_text.h"
#include "ui/picture_box.h"
#include "ui/race_colour_dialog.h"
#include "ui/screen_fit.h"
#include "ui/twips.h"
#include "window_fixture_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

// Compared letter for letter with the window's label in two tests, so a rewording of the note has
// to be made here too.
const QString ChangedNote = QStringLiteral("Game files changed on disk: F5 reloads");

// Replaces `from` by `to` in a game file, as the game writes a new turn (CR LF kept).
void rewrite(const QString& path, const QByteArray& from, const QByteArray& to) {
    // Opened without QIODevice::Text for both reading and writing, so no line ending is translated
    // and bytes that do not match `from` go back as they were.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Stops when the sample does not hold the bytes; otherwise the file would be written back
    // unaltered and the caller would look for a change that never happened. An ASSERT leaves this
    // helper alone, so the calling test runs on after the failure.
    ASSERT_TRUE(text.contains(from)) << from.toStdString();
    // Replaces each occurrence, so `from` must carry enough neighbouring columns to hit just the
    // rows that are meant.
    text.replace(from, to);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(text), text.size());
}

// What the next "Load Data" dialog showed when it opened, before "Load && Generate Data" was
// clicked in it.
struct ShownDialog {
    QString folder;
    QString mapLine;
    // Text of the selected row in the dialog's map list, empty when no row is selected.
    QString chosen;
    // True when the check box of report 1 is visible and the load button is enabled, that is, when
    // the dialog could load at once.
    bool rowsShown = false;
};

// Returns at once; the lambda runs later, when the modal dialog is up. It must therefore be called
// before the step that opens the dialog, and `shown` must outlive that step because it is captured
// by reference.
void loadWhenTheDialogOpens(ShownDialog& shown) {
    WhenModal([&shown](QWidget* modal) {
        auto* dialog = qobject_cast<OpenFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown.folder = dialog->currentFolder();
        shown.mapLine = dialog->mapToLoad()->text();
        QList<QListWidgetItem*> selected = dialog->File1()->selectedItems();
        shown.chosen = selected.isEmpty() ? QString() : selected.front()->text();
        shown.rowsShown = dialog->Check1(1)->isVisible() && dialog->Command1()->isEnabled();
        // The click comes last because it ends the dialog: folder, map line and selection have to
        // be read before it.
        QTest::mouseClick(dialog->Command1(), Qt::LeftButton);
    });
}

// The planet table as CSV: equal texts, equal tables.
std::string tableText(const MainWindowState& window) {
    // Comparing one text covers each column of the table in a single check, and a mismatch prints
    // both tables in the test's output.
    return PlanetTableCsv(window.planets);
}

// Adds to the window fixture the steps several tests share: a load with unusual choices, the same
// load done without a window, and a drawing left unsaved. A test that compares with the windowless
// load must have set `folder` first.
class EveryTurnTest : public WindowFixture {
  protected:
    // The copied game's directory. The tests assign it themselves, apart from those that go
    // through loadLeavingOutReport3, and freshLoadOfTheSameChoices reads it back.
    QString folder;

    // "Load Data" with report 3 left out, game year 2420 and report 2 of 2418.
    void loadLeavingOutReport3() {
        folder = copyOfSample();
        // Registered before mnuMap is triggered, because the trigger comes back only after the
        // dialog has been dealt with; the checks below it rely on that.
        WhenModal([this](QWidget* modal) {
            auto* dialog = qobject_cast<OpenFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // The folder comes first: chooseListedMap can pick a map only from the list that this
            // folder fills.
            dialog->Dir1_Change(folder);
            ASSERT_TRUE(dialog->chooseListedMap(QStringLiteral("Game.map")));
            // A check box reacts to clicks on its indicator and label, not on the empty space
            // beside them, so the click goes near the top left corner instead of the middle.
            QTest::mouseClick(dialog->Check1(3), Qt::LeftButton, {}, QPoint(4, 4));
            dialog->txtGameYear()->setText(QStringLiteral("2420"));
            dialog->TxtPxYear(2)->setText(QStringLiteral("2418"));
            QTest::mouseClick(dialog->Command1(), Qt::LeftButton);
        });
        window->mnuMap()->trigger();
        ASSERT_EQ(state.PlanetCount, 30);
        ASSERT_EQ(program.PlayerFiles[3].selected, "0");
    }
    // What a fresh load of the folder with the same choices gives.
    std::string freshLoadOfTheSameChoices() {
        // Works on a program state and a window state of its own, so the fixture's `program` and
        // `state` stay as the reload left them and the two results are independent.
        ProgramState freshProgram;
        MainWindowState fresh;
        FileDialogState dialog;
        ChooseMapFile(freshProgram, dialog, PathToStd(folder), "Game.map");
        // This flips the tick, it does not clear it: report 3 ends up left out because choosing
        // the map has ticked it. The same holds for the mouse click in loadLeavingOutReport3, and
        // the two sets of choices must be kept alike.
        ToggleReport(freshProgram, dialog, 3);
        dialog.gameYearText = "2420";
        dialog.rows[2].yearText = "2418";
        // An empty result means there was nothing to complain about. EXPECT is used because an
        // ASSERT cannot return from a function that yields a string.
        EXPECT_TRUE(ConfirmSelection(freshProgram, dialog).empty());
        EXPECT_TRUE(GenerateUniverse(freshProgram, fresh).ok);
        return tableText(fresh);
    }
    // A line drawn with the line tool and not saved.
    void drawUnsavedLine() {
        // The line tool takes two presses, one for each end of the line. Tests that call this need
        // a game loaded first, so that there is a map to press on.
        window->annotationTools()->Draw_Click(2);
        pressAt(QPointF(1000, 1000));
        pressAt(QPointF(3000, 2000));
        window->annotationTools()->Draw_Click(0);
        // Without unsaved work the window would have no reason to ask, and the tests about the
        // question would fail far from the cause.
        ASSERT_TRUE(window->hasUnsavedAnnotations());
    }
    // The offscreen platform leaves the hidden file dialog the active window: the keys go to
    // the main window only once it is made active again, as a window system does.
    void activateMainWindow() {
        QApplication::setActiveWindow(window.get());
        ASSERT_EQ(QApplication::activeWindow(), window.get());
    }
    // Asked of the window at the moment of the call, not built from `folder`, so the expected
    // question names the file the window itself would write to.
    QString annotationPath() const { return PathFromStd(window->annotationFile()); }
    QString saveQuestion() const {
        return QStringLiteral("Save annotations to ") + annotationPath() + QStringLiteral("?");
    }
};

TEST_F(EveryTurnTest, ReloadRunsTheLastSelectionAgainOnTheRewrittenFiles) {
    // No game has been loaded yet, so there is no selection to repeat and the command is greyed
    // out.
    EXPECT_FALSE(window->mnuReload()->isEnabled());
    EXPECT_EQ(window->mnuReload()->text(), QStringLiteral("Reload Data"));
    loadLeavingOutReport3();
    EXPECT_TRUE(window->mnuReload()->isEnabled());
    click(ov::Universe);
    click(ov::Owned);
    // Taken before the file is rewritten; it is the table the reload has to differ from.
    std::string before = tableText(state);
    // The user looks elsewhere in the dialog without loading.
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<OpenFileDialog*>(modal);
        // Folder and year are altered and then rejected. A reload that read the dialog's fields
        // instead of the last confirmed selection would look in the temp folder with year 1, and
        // the checks on GameFolder and GameYear below would fail.
        dialog->Dir1_Change(QDir::tempPath());
        dialog->txtGameYear()->setText(QStringLiteral("1"));
        dialog->reject();
    });
    window->mnuMap()->trigger();

    // The planet's name and the run of tabs tie the match to one row; in it a single value goes
    // from 84 to 77.
    rewrite(folder + QStringLiteral("/Game.p1"), "Praaren\t\t\t0\t\t-28%\t\t\t\t\t\t\t\t\t\t\t84\t",
            "Praaren\t\t\t0\t\t-28%\t\t\t\t\t\t\t\t\t\t\t77\t");
    window->mnuReload()->trigger();
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_EQ(program.GameYear, 2420);
    EXPECT_EQ(program.PlayerFiles[3].selected, "0");
    EXPECT_EQ(program.PlayerFiles[2].year, "2418");
    EXPECT_EQ(state.loadedGame->GameFolder, PathToStd(folder));
    std::string after = tableText(state);
    // Both comparisons are needed: the first shows that the rewritten file was read, the second
    // that report 3, year 2420 and the 2418 of report 2 were applied again.
    EXPECT_NE(after, before);
    EXPECT_EQ(after, freshLoadOfTheSameChoices());
    // The overlay buttons that were ticked are ticked and drawn again.
    EXPECT_TRUE(window->OvButt(ov::Universe)->isChecked());
    EXPECT_TRUE(window->OvButt(ov::Owned)->isChecked());
    EXPECT_TRUE(state.buttons.ticked[ov::Owned]);
    // A cleared picture is black throughout, so white pixels show that the overlays were drawn and
    // not merely ticked.
    EXPECT_GT(PixelsOf(picture(), qRgb(255, 255, 255)), 0);
}

// "Load Data" of the map on display, to give the new year, keeps what was ticked as F5 does,
// and the caption shows the year typed; another game starts with nothing ticked.
TEST_F(EveryTurnTest, LoadDataOfTheMapOnDisplayKeepsTheTickedOverlaysAndShowsTheYearTyped) {
    folder = copyOfSample();
    load(folder, QStringLiteral("2420"));
    click(ov::Universe);
    click(ov::Owned);
    // Same folder and same map, only the year differs: this is what makes it the map on display.
    load(folder, QStringLiteral("2421"));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window->OvButt(ov::Universe)->isChecked());
    EXPECT_TRUE(window->OvButt(ov::Owned)->isChecked());
    EXPECT_TRUE(state.buttons.ticked[ov::Owned]);
    EXPECT_GT(PixelsOf(picture(), qRgb(255, 255, 255)), 0);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("  { Game.map  Year: 2421 }")))
        << window->windowTitle().toStdString();
    EXPECT_EQ(state.loadedGame->GameYear, 2421);
    EXPECT_EQ(window->statusNote()->text(),
              QStringLiteral("Game.map: 30 planets, 4 races, year 2421, 4 reports"));

    // The second copy also holds a Game.map with the same contents. It counts as another game
    // because its path differs, so the file name alone must not decide whether the ticks are kept.
    load(copyOfSample(QStringLiteral("other")), QStringLiteral("2421"));
    for (int k = 0; k <= ov::DisplayHVN; ++k)
        EXPECT_FALSE(window->OvButt(k)->isChecked()) << k;
    // As many black pixels as the picture has at all: nothing of the earlier overlays is left on
    // it.
    EXPECT_EQ(PixelsOf(picture(), qRgb(0, 0, 0)), picture().width() * picture().height());
}

// `halvorn FILE`: the dialog opens where the file is, with the map chosen, as a drop does.
TEST_F(EveryTurnTest, StartingWithAFileOpensLoadDataThereWithTheMapChosen) {
    folder = copyOfSample();
    QString absolute = QFileInfo(folder).absoluteFilePath();
    // The working directory belongs to the whole process, so it is remembered here and put back
    // after the loop; later tests would otherwise start in this one's folder.
    QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(games.path()));
    // The same game given four ways: map file and folder, each as a full path and relative to the
    // working directory. All four must lead to the same absolute folder in the dialog.
    const QString given[] = {folder + QStringLiteral("/Game.map"), folder,
                             QStringLiteral("sample/Game.map"), QStringLiteral("sample")};
    for (const QString& file : given) {
        // A new record for each path, so that values left by the round before cannot satisfy the
        // checks.
        ShownDialog shown;
        // Has to stand before openGivenFile, which runs the dialog before it returns.
        loadWhenTheDialogOpens(shown);
        window->openGivenFile(file);
        EXPECT_EQ(shown.folder, absolute) << file.toStdString();
        EXPECT_EQ(shown.mapLine,
                  QStringLiteral("Map to load: Game.map in ") + QDir::toNativeSeparators(absolute));
        EXPECT_EQ(shown.chosen, QStringLiteral("Game.map")) << file.toStdString();
        EXPECT_TRUE(shown.rowsShown) << file.toStdString();
        EXPECT_EQ(state.PlanetCount, 30) << file.toStdString();
        EXPECT_EQ(PathFromStd(program.MapFilePath),
                  QDir::toNativeSeparators(absolute + QStringLiteral("/Game.map")));
    }
    QDir::setCurrent(before);
    EXPECT_TRUE(messages.empty());

    struct Refused {
        QString file;
        QString reason;
    };
    // The two refusals have different reasons: the first file exists but is a report, the second
    // path does not exist.
    const Refused refused[] = {
        {folder + QStringLiteral("/Game.p1"),
         QStringLiteral(": it is neither a map file nor a folder holding one")},
        {games.filePath(QStringLiteral("missing.map")),
         QStringLiteral(": there is no such file or folder")},
    };
    for (const Refused& r : refused) {
        messages.clear();
        // Nothing to choose: no dialog may open. The watch ends with this turn of the loop,
        // so that it never fires into the dialog of a later test.
        QTimer watch;
        watch.setSingleShot(true);
        QObject::connect(&watch, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a dialog opened";
                modal->hide();
            }
        });
        // A timer of zero fires only when an event loop runs. If openGivenFile opened a dialog,
        // the dialog's own loop would fire it; the failure is then recorded and the dialog hidden,
        // so the test does not hang. If no dialog opens, the timer is destroyed unfired at the end
        // of the round.
        watch.start(0);
        window->openGivenFile(r.file);
        EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Could not open ") +
                                                 QDir::toNativeSeparators(r.file) + r.reason});
    }
}

TEST_F(EveryTurnTest, ReloadKeepsTheZoomWhileTheMapKeepsItsSize) {
    // With this copy the pressed positions come out halved in the view: 1000 and 3000 become
    // ViewLeft 500 and ViewRight 1500.
    folder = copyOfSampleAtScale2();
    load(folder);
    click(ov::Universe);
    click(ov::ZoomIn);
    // The first press sets one corner of the zoom, the move drags the frame and the second press
    // sets the opposite corner.
    pressAt(QPointF(1000, 1000));
    moveTo(QPointF(3000, 2000));
    pressAt(QPointF(3000, 2000));
    // A copy, not a reference: the reload writes to state.view, and MapScale is compared with the
    // value from before it.
    ViewState zoomed = state.view;
    ASSERT_EQ(zoomed.ViewLeft, 500);
    ASSERT_EQ(zoomed.ViewRight, 1500);

    window->mnuReload()->trigger();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window->OvButt(ov::ZoomIn)->isChecked());
    EXPECT_EQ(state.view.ViewLeft, 500);
    EXPECT_EQ(state.view.ViewRight, 1500);
    EXPECT_EQ(state.view.MapScale, zoomed.MapScale);
    // BiggestBorders is not offered while zoomed in. It doubles as a sign that the reload restored
    // the zoomed state of the buttons, and it is enabled again once the full view is back.
    EXPECT_FALSE(window->OvButt(ov::BiggestBorders)->isEnabled());

    // The next turn's map is wider: the full view.
    ASSERT_TRUE(AppendMapLine(folder + QStringLiteral("/Game.map"), 32, 7999, 1100,
                              QStringLiteral("Beyond")));
    window->mnuReload()->trigger();
    // The added line lies at 7999, which raises MapExtent to 8000. The old zoom belonged to a map
    // of another size, so it is dropped, while the Universe overlay stays ticked.
    EXPECT_EQ(state.view.MapExtent, 8000);
    EXPECT_FALSE(window->OvButt(ov::ZoomIn)->isChecked());
    EXPECT_EQ(state.view.ViewLeft, 0);
    EXPECT_EQ(state.view.ZoomArmed, 0);
    EXPECT_TRUE(window->OvButt(ov::Universe)->isChecked());
    EXPECT_TRUE(window->OvButt(ov::BiggestBorders)->isEnabled());
}

TEST_F(EveryTurnTest, ReloadAsksAboutUnsavedAnnotationsAsLoadingDoes) {
    folder = copyOfSample();
    load(folder);
    drawUnsavedLine();
    // The annotation text with the unsaved line in it. It must come through both answers
    // unchanged: with Cancel because nothing is loaded, with Yes because it is written out and
    // read in again.
    std::string buffer = state.PlotBox;
    // Rewritten before the first reload, so that the table tells whether a reload went through: it
    // stays equal after Cancel and differs after Yes.
    rewrite(folder + QStringLiteral("/Game.p1"), "\t84\t24\t1\t", "\t77\t24\t1\t");
    std::string before = tableText(state);

    // Cancel stops the whole reload, not just the saving: neither the table nor the annotation
    // text may have changed afterwards.
    saveAnswer = Answer::Cancel;
    window->mnuReload()->trigger();
    EXPECT_EQ(saveQuestions, std::vector<QString>{saveQuestion()});
    EXPECT_EQ(tableText(state), before);
    EXPECT_EQ(state.PlotBox, buffer);

    saveAnswer = Answer::Yes;
    window->mnuReload()->trigger();
    EXPECT_EQ(saveQuestions.size(), 2u);
    EXPECT_NE(tableText(state), before);
    // Saved, then loaded back with the game.
    EXPECT_EQ(state.PlotBox, buffer);
    EXPECT_FALSE(window->hasUnsavedAnnotations());
}

TEST_F(EveryTurnTest, ReloadShowsTheDialogsMessagesAndKeepsTheGameWhenTheyStopIt) {
    folder = copyOfSample();
    load(folder, QStringLiteral("2420"));
    std::string before = tableText(state);
    // The four reports go and the map stays, so the reload gets as far as looking for player files
    // before it stops.
    for (const char* report : {"Game.p1", "Game.p2", "Game.p3", "Game.p4"})
        ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/") + QString::fromLatin1(report)));
    window->mnuReload()->trigger();
    // The order is part of the check, and the first text is expected again at the end.
    EXPECT_EQ(messages, (std::vector<QString>{
                            QStringLiteral("No Player files found for this map"),
                            QStringLiteral("Some files have been deleted/renamed. Try again"),
                            QStringLiteral("No Player files found for this map")}));
    EXPECT_EQ(tableText(state), before);
    EXPECT_EQ(state.PlanetCount, 30);
    // The command stays available, so the user can put the files back and try again without going
    // through the dialog.
    EXPECT_TRUE(window->mnuReload()->isEnabled());
}

TEST_F(EveryTurnTest, TheStatusRowSaysWhenTheGameRewritesItsFiles) {
    loadLeavingOutReport3();
    QLabel* note = window->filesChangedNote();
    EXPECT_FALSE(note->isVisible());
    // The watcher lists absolute paths, hence the absoluteFilePath() around each name looked up
    // below.
    QStringList watched = window->fileWatcher()->watchedPaths();
    EXPECT_TRUE(
        watched.contains(QFileInfo(folder + QStringLiteral("/Game.map")).absoluteFilePath()));
    EXPECT_TRUE(
        watched.contains(QFileInfo(folder + QStringLiteral("/Game.p1")).absoluteFilePath()));
    // The folder is watched besides the files: a watch on a file alone can be lost when that file
    // is removed and another takes its name, as in the second case below.
    EXPECT_TRUE(watched.contains(QFileInfo(folder).absoluteFilePath()));
    // Report 3 was left out: not the game's file this time.
    EXPECT_FALSE(
        watched.contains(QFileInfo(folder + QStringLiteral("/Game.p3")).absoluteFilePath()));

    // The program's own saves beside the game are no new turn.
    window->SaveHVN_Click();
    // Drops whatever the save reported, so that the checks for an empty list further down speak of
    // the file changes alone.
    messages.clear();
    // Makes the watcher look now instead of waiting for the system, so the absence of the note can
    // be checked without a pause.
    window->fileWatcher()->checkNow();
    // A tab replaced by a tab leaves the contents as they were, yet the file is written anew. It
    // is the report left out of the load, so the note must stay hidden.
    rewrite(folder + QStringLiteral("/Game.p3"), "\t", "\t");
    window->fileWatcher()->checkNow();
    EXPECT_FALSE(note->isVisible());

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"rewritten in place",
         [this] { rewrite(folder + QStringLiteral("/Game.p1"), "\t84\t", "\t85\t"); }},
        {"replaced by a rename",
         [this] {
             // The new report is prepared under another name and then moved into place, so that
             // the path Game.p2 ends up naming a different file instead of the old one with new
             // contents.
             ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/Game.p2"),
                                     folder + QStringLiteral("/next.tmp")));
             rewrite(folder + QStringLiteral("/next.tmp"), "\t107\t100\t97\t", "\t108\t100\t97\t");
             // QFile::rename does not overwrite an existing file, so the old report has to go
             // first.
             ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Game.p2")));
             ASSERT_TRUE(QFile::rename(folder + QStringLiteral("/next.tmp"),
                                       folder + QStringLiteral("/Game.p2")));
         }},
    };
    for (const Case& c : cases) {
        // The spy exists before the change is made. Its wait() counts signals that arrive while it
        // runs, and since the change itself runs no event loop, the notice cannot slip by before
        // the wait.
        QSignalSpy changed(window->fileWatcher(), &GameFileWatcher::changedOnDisk);
        c.change();
        // The system tells the watch in its own time; the wait ends as soon as it does.
        ASSERT_TRUE(changed.wait(10000)) << c.name;
        EXPECT_TRUE(note->isVisible()) << c.name;
        EXPECT_EQ(note->text(), ChangedNote) << c.name;
        // No reload of its own: the game on display stays until the user reloads.
        EXPECT_TRUE(messages.empty()) << c.name;
        // The reload takes in the new files and hides the note, which also gives the next case a
        // hidden note to start from.
        window->mnuReload()->trigger();
        EXPECT_FALSE(note->isVisible()) << c.name;
        EXPECT_TRUE(messages.empty()) << c.name;
    }
    // The note stands in the status row's line, inside the window.
    QRect place = note->geometry();
    // Compared by geometry: not above the coordinate label, not below the client area, and to the
    // right of the progress bar, so it covers neither of them.
    EXPECT_GE(place.top(), window->XYCoord()->geometry().top());
    EXPECT_LE(place.bottom(), window->centralWidget()->height());
    EXPECT_GE(place.left(), window->ProgressBar1()->geometry().right());
}

// A fleet dump the game writes after the load, or writes anew, is a change of the game's files
// and F5 reads it; the status row still counts the reports alone.
TEST_F(EveryTurnTest, AFleetDumpWrittenAfterTheLoadIsNoticedAndReadByF5) {
    folder = copyOfSample();
    const QString dump = folder + QStringLiteral("/Game.fle");
    const QString kept = folder + QStringLiteral("/fleets.kept");
    // The dump is moved aside under a name the game does not use. The load therefore finds no
    // fleets, and the first case can copy the file back.
    ASSERT_TRUE(QFile::rename(dump, kept));
    load(folder, QStringLiteral("2420"));
    ASSERT_TRUE(state.fleets.empty());
    // Checked after the load and after each reload: it must still say 4 reports when the dump has
    // been read as well.
    const QString summary = QStringLiteral("Game.map: 30 planets, 4 races, year 2420, 4 reports");
    EXPECT_EQ(window->statusNote()->text(), summary);
    QLabel* note = window->filesChangedNote();

    struct Case {
        const char* name;
        std::function<void()> write;
        const char* thirdPlan; // the battle plan of the third fleet read after F5
    };
    // The order matters: the second case rewrites the dump that the first one put there.
    const Case cases[] = {
        {"written where there was none", [&] { ASSERT_TRUE(QFile::copy(kept, dump)); },
         "Sneak Attack"},
        {"rewritten", [&] { rewrite(dump, "Sneak Attack", "Default"); }, "Default"},
    };
    for (const Case& c : cases) {
        QSignalSpy changed(window->fileWatcher(), &GameFileWatcher::changedOnDisk);
        c.write();
        ASSERT_TRUE(changed.wait(10000)) << c.name;
        EXPECT_TRUE(note->isVisible()) << c.name;
        EXPECT_EQ(note->text(), ChangedNote) << c.name;
        window->mnuReload()->trigger();
        EXPECT_TRUE(messages.empty()) << c.name;
        EXPECT_FALSE(note->isVisible()) << c.name;
        // An ASSERT, because the next line reads the third fleet and must not reach past the end
        // of a shorter list.
        ASSERT_EQ(state.fleets.size(), 8u) << c.name;
        EXPECT_EQ(state.fleets[2].battlePlan, c.thirdPlan) << c.name;
        EXPECT_EQ(window->statusNote()->text(), summary) << c.name;
    }
}

// A drag of local files, as a file manager starts it.
std::unique_ptr<QMimeData> dragOf(const QStringList& paths) {
    // The caller owns the result and has to keep it for as long as an event built on it is in use,
    // since the events hold just a plain pointer.
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    mime->setUrls(urls);
    return mime;
}

// Sends the enter event straight to the window and reads its accepted flag. sendEvent returns
// after the handler has run, so the answer is ready at once and no real drag is needed.
bool dragIsTaken(QWidget* window, const QMimeData* mime) {
    QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    return enter.isAccepted();
}

TEST_F(EveryTurnTest, DroppingAMapOrItsFolderOpensLoadDataThere) {
    folder = copyOfSample();
    QString other = copyOfSample(QStringLiteral("other"));
    // Another game's files, its map named in capitals.
    for (const QString& name : QDir(other).entryList(QDir::Files)) {
        // mid(4) cuts off the four letters of "Game", so Game.p1 becomes Turn.p1. The reports have
        // to take the map's new base name, or the dialog would find none for Turn.MAP.
        QString renamed = name == QStringLiteral("Game.map") ? QStringLiteral("Turn.MAP")
                                                             : QStringLiteral("Turn") + name.mid(4);
        ASSERT_TRUE(QFile::rename(other + QStringLiteral("/") + name,
                                  other + QStringLiteral("/") + renamed));
    }
    struct Case {
        QString dropped;
        QString mapFile;
    };
    const Case cases[] = {
        {folder + QStringLiteral("/Game.map"), QStringLiteral("Game.map")},
        {other, QStringLiteral("Turn.MAP")},
    };
    for (const Case& c : cases) {
        // Held in a variable of the loop because both the enter event and the drop event point to
        // it.
        std::unique_ptr<QMimeData> mime = dragOf({c.dropped});
        ASSERT_TRUE(dragIsTaken(window.get(), mime.get())) << c.dropped.toStdString();
        QDropEvent drop(QPointF(window->rect().center()), Qt::CopyAction, mime.get(),
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        ShownDialog shown;
        // Registered after the drop has been delivered and still in time. If the window opened the
        // dialog from inside the drop handler, it would come before this line and `shown` would
        // stay empty.
        loadWhenTheDialogOpens(shown);
        // The dialog opens once the drop is over.
        QApplication::processEvents();
        EXPECT_EQ(
            shown.folder,
            QFileInfo(c.mapFile == QStringLiteral("Game.map") ? folder : other).absoluteFilePath());
        EXPECT_EQ(shown.chosen, c.mapFile);
        EXPECT_TRUE(shown.rowsShown);
        EXPECT_EQ(state.PlanetCount, 30);
        // A dropped folder gets the map's name added, while a dropped map file is already the full
        // path.
        EXPECT_EQ(PathFromStd(program.MapFilePath),
                  QDir::toNativeSeparators(QFileInfo(c.dropped).isDir()
                                               ? c.dropped + QStringLiteral("/") + c.mapFile
                                               : c.dropped));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(EveryTurnTest, ADropOfAnythingElseIsRefused) {
    folder = copyOfSample();
    // A folder is welcome only if it holds a map, so an empty one must be refused like a report
    // file.
    QDir(games.path()).mkdir(QStringLiteral("empty"));
    for (const QString& path :
         {folder + QStringLiteral("/Game.p1"), games.filePath(QStringLiteral("empty"))}) {
        std::unique_ptr<QMimeData> mime = dragOf({path});
        EXPECT_FALSE(dragIsTaken(window.get(), mime.get())) << path.toStdString();
    }
    // The text names a map that exists, but it is plain text and not a file URL, so it must not be
    // taken.
    QMimeData text;
    text.setText(folder + QStringLiteral("/Game.map"));
    EXPECT_FALSE(dragIsTaken(window.get(), &text));
}

TEST_F(EveryTurnTest, DisplayHvnAsksBeforeItReplacesUnsavedAnnotations) {
    struct Case {
        Answer answer;
        bool ticked;
        std::string bufferAfter; // "file", "both"
    };
    // Cancel keeps the buffer and leaves the button unticked. No drops the drawing, so the buffer
    // holds what the file held. Yes writes the drawing to the file first, so reading it back gives
    // the circle and the line.
    const Case cases[] = {
        {Answer::Cancel, false, "both"},
        {Answer::No, true, "file"},
        {Answer::Yes, true, "both"},
    };
    for (const Case& c : cases) {
        // A folder for each answer, so that the file saved after Yes cannot turn up as the
        // starting file of another case.
        folder = copyOfSample(QStringLiteral("hvn") + QString::number(int(c.answer)));
        // Written and closed before the load, because the load is what brings the file into
        // PlotBox; the ASSERT on fromFile confirms it.
        QFile file(folder + QStringLiteral("/Game.HVN"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("C,300,300,40,2\r\n");
        file.close();
        // The load leaves what the case before drew unsaved.
        saveAnswer = Answer::No;
        load(folder);
        std::string fromFile = state.PlotBox;
        ASSERT_EQ(fromFile, "C,300,300,40,2\r\n");
        drawUnsavedLine();
        std::string both = state.PlotBox;
        // The load may have asked about the drawing of the round before; that question must not be
        // counted with the one from the click.
        saveQuestions.clear();
        saveAnswer = c.answer;
        click(ov::DisplayHVN);
        EXPECT_EQ(saveQuestions, std::vector<QString>{saveQuestion()}) << int(c.answer);
        EXPECT_EQ(window->OvButt(ov::DisplayHVN)->isChecked(), c.ticked) << int(c.answer);
        EXPECT_EQ(state.buttons.ticked[ov::DisplayHVN], c.ticked) << int(c.answer);
        EXPECT_EQ(state.PlotBox, c.bufferAfter == "file" ? fromFile : both) << int(c.answer);
        // Unticking replaces nothing and asks nothing.
        if (c.ticked) {
            // Leaves the button unticked again, which the last part relies on: after the Yes case
            // the drawing is saved, so the click there ticks the button with nothing to ask about.
            click(ov::DisplayHVN);
            EXPECT_EQ(saveQuestions.size(), 1u);
        }
    }
    // Nothing unsaved: no question.
    saveQuestions.clear();
    click(ov::DisplayHVN);
    EXPECT_TRUE(saveQuestions.empty());
    EXPECT_TRUE(window->OvButt(ov::DisplayHVN)->isChecked());
}

TEST_F(EveryTurnTest, TheMenusCarryTheStandardShortcuts) {
    struct Case {
        QAction* action;
        QKeySequence::StandardKey key;
        // A key the command must have whatever the platform's bindings are; left empty where the
        // standard ones are enough.
        QKeySequence always;
    };
    const Case cases[] = {
        {window->mnuMap(), QKeySequence::Open, {}},
        {window->mnuReload(), QKeySequence::Refresh, QKeySequence(Qt::Key_F5)},
        {window->mnuSave(), QKeySequence::Save, {}},
        {window->mnuSaveAs(), QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {window->mnuExit(), QKeySequence::Quit, {}},
        {window->mnuKey(), QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)},
    };
    for (const Case& c : cases) {
        QList<QKeySequence> shortcuts = c.action->shortcuts();
        // The bindings depend on the platform and there may be none for a key, in which case this
        // loop checks nothing. That is why `always` is tested separately.
        for (const QKeySequence& standard : QKeySequence::keyBindings(c.key)) {
            EXPECT_TRUE(shortcuts.contains(standard)) << c.action->text().toStdString();
        }
        if (!c.always.isEmpty()) {
            EXPECT_TRUE(shortcuts.contains(c.always)) << c.action->text().toStdString();
        }
        // The menu shows the first.
        if (!shortcuts.isEmpty()) {
            EXPECT_EQ(c.action->shortcut(), shortcuts.front());
        }
    }
    QStringList file;
    ASSERT_FALSE(window->menuBar()->actions().isEmpty());
    ASSERT_NE(window->menuBar()->actions().front()->menu(), nullptr);
    for (QAction* action : window->menuBar()->actions().front()->menu()->actions())
        file << action->text();
    // The empty text is the separator before Exit; the comparison fixes the order of the menu as
    // well as its entries.
    EXPECT_EQ(file, (QStringList{QStringLiteral("Load Data"), QStringLiteral("Reload Data"),
                                 QStringLiteral("Save Map"), QStringLiteral("Save Map As..."),
                                 QStringLiteral("Save HVN As..."), QStringLiteral(""),
                                 QStringLiteral("E&xit")}));
}

TEST_F(EveryTurnTest, TheShortcutKeysRunTheirCommands) {
    folder = copyOfSample();
    // The year typed here turns up in the name of the picture saved below, Universe Map 2450.bmp.
    load(folder, QStringLiteral("2450"));
    activateMainWindow();
    // Sends the first key combination of the sequence to the main window. The sequence must not be
    // empty, which is why Quit is looked up and tested before it is pressed.
    auto press = [this](const QKeySequence& keys) {
        QKeyCombination combination = keys[0];
        QTest::keyClick(window.get(), combination.key(), combination.keyboardModifiers());
    };

    // Counts triggers of the action itself, which tells a working shortcut from a reload that
    // happened some other way.
    QSignalSpy reloaded(window->mnuReload(), &QAction::triggered);
    press(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(reloaded.count(), 1);
    EXPECT_EQ(state.PlanetCount, 30);

    click(ov::Universe);
    press(QKeySequence(QKeySequence::Save));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Universe Map 2450.bmp")));

    struct Modal {
        QKeySequence keys;
        const char* title;
    };
    const Modal modals[] = {
        {QKeySequence(QKeySequence::Open), "Open Stars! game files"},
        {QKeySequence(Qt::Key_F1), "Key"},
    };
    for (const Modal& m : modals) {
        // The dialog of the round before may still count as the active window, and a shortcut
        // reaches the main window's actions only while that window is active.
        activateMainWindow();
        QString seen;
        WhenModal([&seen](QWidget* modal) { seen = modal->windowTitle(); });
        press(m.keys);
        EXPECT_EQ(seen, QString::fromLatin1(m.title));
        QApplication::processEvents();
    }

    // Some platforms have no standard key for Quit, so the list may be empty. This part stands
    // last because the key closes the window.
    QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!quit.isEmpty()) {
        activateMainWindow();
        QSignalSpy closed(window.get(), &MainWindow::closed);
        press(quit.front());
        EXPECT_EQ(closed.count(), 1);
    }
}

TEST_F(EveryTurnTest, TabGoesThroughTheOverlayButtonsAndSpaceTicksThem) {
    load(copyOfSample());
    // Button 0 is where the walk starts, so it is not in the list; the two widgets after the
    // overlay buttons come in the order Tab must visit them.
    std::vector<QWidget*> expected;
    for (int k = 1; k <= ov::DisplayHVN; ++k)
        expected.push_back(window->OvButt(k));
    expected.push_back(window->Combo1());
    expected.push_back(window->EstHab());
    activateMainWindow();
    window->OvButt(0)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), window->OvButt(0));
    for (QWidget* next : expected) {
        // The key goes to whatever has the focus at that moment, so the loop follows the real
        // chain and one wrong step shows up at the widget where it occurs.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->toolTip().toStdString();
    }

    window->OvButt(ov::Owned)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->OvButt(ov::Owned), Qt::Key_Space);
    EXPECT_TRUE(window->OvButt(ov::Owned)->isChecked());
    EXPECT_TRUE(state.buttons.ticked[ov::Owned]);
    QImage drawn = picture();
    // Fewer black pixels than the picture has in total means that Space drew the overlay and did
    // not just tick the button.
    EXPECT_LT(PixelsOf(drawn, qRgb(0, 0, 0)), drawn.width() * drawn.height());
    // The focus stays on the button, so that Tab goes on to the next one; a click hands it to
    // the map.
    EXPECT_EQ(QApplication::focusWidget(), window->OvButt(ov::Owned));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->OvButt(ov::Owned + 1));
    QTest::mouseClick(window->OvButt(ov::Universe), Qt::LeftButton);
    EXPECT_TRUE(state.buttons.ticked[ov::Universe]);
    EXPECT_EQ(QApplication::focusWidget(), window->Universe());

    // The annotation text box lets Tab go on: no tab character, the focus leaves it, and the
    // cycle comes round to the overlay buttons again.
    window->Detail()->setCurrentWidget(window->annotationTools());
    QPlainTextEdit* plotBox = window->annotationTools()->PlotBox();
    // The page with the text box was brought to the front first, since a widget on a hidden page
    // cannot hold the focus.
    plotBox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(plotBox, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), plotBox);
    EXPECT_FALSE(plotBox->toPlainText().contains(QLatin1Char('\t')));
    bool cameRound = false;
    // The number of widgets between the text box and the first overlay button is left open; the
    // limit of 200 ends the loop if the focus never comes round.
    for (int k = 0; k < 200 && !cameRound; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        cameRound = QApplication::focusWidget() == window->OvButt(0);
    }
    EXPECT_TRUE(cameRound);
}

// The race swatches follow "Show Est Hab" in the Tab order, show where the focus is, and open
// the colour editor on Space or Return as a click does.
TEST_F(EveryTurnTest, TheRaceSwatchesOpenTheColourEditorFromTheKeyboard) {
    load(copyOfSample());
    activateMainWindow();
    window->EstHab()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->EstHab(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->RaceC(0));
    // Grabbed while the focus is on swatch 0, so the later picture of the same swatch should
    // differ by the focus frame.
    const QImage unfocused = window->RaceC(1)->grab().toImage();
    QTest::keyClick(window->RaceC(0), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->RaceC(1));
    EXPECT_NE(window->RaceC(1)->grab().toImage(), unfocused) << "no focus frame";
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        // Stays -1 if no editor opens, so a key that does nothing fails the comparison with 1.
        int edited = -1;
        WhenModal([&edited](QWidget* modal) {
            auto* editor = qobject_cast<RaceColourDialog*>(modal);
            ASSERT_NE(editor, nullptr);
            edited = editor->swatchIndex();
            // Closing the editor lets the key press that opened it return.
            QTest::mouseClick(editor->butOK(), Qt::LeftButton);
        });
        QTest::keyClick(window->RaceC(1), key);
        EXPECT_EQ(edited, 1) << key;
    }
}

struct ScreenCase {
    const char* name;
    // Width and height are in device pixels; the test divides them by the ratio. 1920 x 1040 at
    // 1.5 leaves 1280 x 693 for the window.
    ScreenSpace screen;
    bool designFits;
};

TEST_F(EveryTurnTest, TheFirstWindowFitsSmallAndScaledScreens) {
    // The first four letters of the name and the height also form the folder name of the game
    // copied for the case: 19201040 and 19201200 for the two that share a width. A new case needs
    // a combination of its own.
    const ScreenCase cases[] = {
        {"1920 x 1080 at 150 %", {1920, 1040, 1.5}, false},
        {"1366 x 768", {1366, 728, 1}, false},
        {"1280 x 800", {1280, 760, 1}, false},
        {"1920 x 1200", {1920, 1200, 1}, true},
    };
    for (const ScreenCase& c : cases) {
        // The window is made anew for each case, because the screen is asked for when the first
        // size is chosen.
        MainWindowHooks hooks = recordingHooks();
        hooks.screenSpace = [&c] { return c.screen; };
        remakeWindow(hooks);
        QWidget* client = window->centralWidget();
        double areaWidth = c.screen.width / c.screen.devicePixelRatio;
        double areaHeight = c.screen.height / c.screen.devicePixelRatio;
        // The frame is added because width() leaves it out, and one pixel is allowed for rounding.
        EXPECT_LE(window->width() + FrameAllowance.width, areaWidth + 1) << c.name;
        EXPECT_LE(window->height() + FrameAllowance.height, areaHeight + 1) << c.name;
        // The status row and the inspector are whole inside the client area.
        QRect detail = window->Detail()->geometry();
        EXPECT_LE(detail.bottom(), client->height()) << c.name;
        EXPECT_LE(detail.right(), client->width()) << c.name;
        for (QWidget* status : {static_cast<QWidget*>(window->XYCoord()),
                                static_cast<QWidget*>(window->ProgressBar1())}) {
            EXPECT_LE(status->geometry().bottom(), client->height()) << c.name;
            EXPECT_LE(status->geometry().right(), client->width()) << c.name;
        }
        EXPECT_LE(window->Universe()->geometry().bottom(), window->XYCoord()->geometry().top())
            << c.name;
        double dpi = LogicalDpi(window.get());
        if (c.designFits) {
            EXPECT_EQ(TwipScale(window.get()), 1) << c.name;
            // 15360 - 120 is 15240 twips, which at 96 dpi and 1440 twips to the inch makes 1016
            // pixels; the height, 10830 twips, makes 722.
            EXPECT_EQ(client->width(), TwipsToPixels(15360 - 120, dpi)) << c.name;
            EXPECT_EQ(client->height(), TwipsToPixels(11520 - 690, dpi)) << c.name;
        } else {
            // Measured against 722 pixels, the design's height at 96 dpi, and not at the window's
            // own dpi: the client area must really have become smaller.
            EXPECT_LT(client->height(), TwipsToPixels(11520 - 690, 96)) << c.name;
        }
        // The whole design is drawn at the window's scale: an overlay button stays 550 twips.
        EXPECT_NEAR(window->OvButt(0)->width(), 550 * dpi / 1440, 1) << c.name;
        // A game loads and draws in the fitted window.
        load(copyOfSample(QString::fromLatin1(c.name).left(4) + QString::number(c.screen.height)));
        click(ov::Universe);
        EXPECT_GT(PixelsOf(picture(), qRgb(255, 255, 255)), 0) << c.name;
    }
}

TEST_F(EveryTurnTest, AResizedMapIsDrawnAgainAtItsSizeWithEverythingStackedOnIt) {
    load(copyOfSample());
    click(ov::Universe);
    click(ov::Owned);
    window->mnuNames_Click();
    window->EstHab_Click();
    window->annotationTools()->Draw_Click(2);
    pressAt(QPointF(1000, 1000));
    pressAt(QPointF(6000, 3000));
    window->annotationTools()->Draw_Click(0);
    // Names, estimated habitability and the line are three drawings stacked on the map. The log of
    // them is what gets replayed after the resize, so it must hold all three before the window
    // grows.
    ASSERT_EQ(window->pictureLog().steps.size(), 3u);
    int before = picture().width();

    QSignalSpy settled(window->resizeSettle(), &QTimer::timeout);
    window->resize(window->width() + 200, window->height() + 200);
    // Delivers the resize to the map widget without waiting for the settle timer, so the stretched
    // stage in between can be checked.
    QApplication::processEvents();
    // Until the resize settles the old picture stays, stretched.
    ASSERT_NE(window->Universe()->pixelWidth(), before);
    EXPECT_EQ(picture().width(), before);
    EXPECT_TRUE(window->resizeSettle()->isActive());
    // The new picture is made when this timer fires, so the checks on its size have to come after
    // the wait.
    ASSERT_TRUE(settled.wait(10000));
    QImage replayed = picture();
    EXPECT_EQ(replayed.width(), window->Universe()->pixelWidth());

    // The same drawings made afresh at the new size give the same picture.
    std::string buffer = state.PlotBox;
    // Drops the stacked drawings and leaves the bare map. Its picture must differ from the
    // replayed one, otherwise the comparison further down would also pass with a replay that drew
    // nothing.
    window->redrawMap();
    QImage redrawnOnly = picture();
    // The same three drawings in the same order and at the same points. The order counts because
    // later ones are painted over earlier ones, and the pictures are compared pixel by pixel.
    window->mnuNames_Click();
    window->EstHab_Click();
    window->annotationTools()->Draw_Click(2);
    // Draws the line a second time, adding the same text to the buffer again. That is why the
    // buffer must end at twice its earlier size; had the replay also added a line, two would have
    // become three and the doubling would not hold.
    pressAt(QPointF(1000, 1000));
    pressAt(QPointF(6000, 3000));
    window->annotationTools()->Draw_Click(0);
    EXPECT_EQ(replayed, picture());
    EXPECT_NE(replayed, redrawnOnly);
    EXPECT_TRUE(messages.empty());
    // The buffer holds the line once: the replay added nothing to it.
    EXPECT_EQ(buffer.size() * 2, state.PlotBox.size());
}

#ifndef _WIN32
// A named pipe called Game.HVN is there, but no file to read: "Display HVN" says what it is,
// never that there is no file, and the buffer stays.
TEST_F(EveryTurnTest, AnAnnotationFileThatIsANamedPipeIsNamedSo) {
    loadLeavingOutReport3();
    drawUnsavedLine();
    std::string buffer = state.PlotBox;
    const QString pipe = folder + QStringLiteral("/Game.HVN");
    // A pipe with no writer would block an ordinary open for reading, so the click must find out
    // what kind of file this is before it tries to read it.
    ASSERT_EQ(mkfifo(PathToStd(pipe).c_str(), 0600), 0);
    messages.clear();
    saveAnswer = Answer::No; // the line is not saved over the pipe
    click(ov::DisplayHVN);
    EXPECT_EQ(messages,
              std::vector<QString>{QStringLiteral("Could not read ") + pipe +
                                   QStringLiteral(": it is a named pipe, not a regular file")});
    // The unsaved line is still there although the answer was No: a file that cannot be read
    // replaces nothing.
    EXPECT_EQ(state.PlotBox, buffer);
}
#endif

TEST_F(EveryTurnTest, ANoteAboutAMissingAnnotationFileIsNotRepeatedByTheResize) {
    load(copyOfSample());
    click(ov::DisplayHVN);
    // The message has to appear once from the click, so that the count after the resize means
    // something.
    ASSERT_EQ(messages, std::vector<QString>{QStringLiteral("No file found for this map")});
    QSignalSpy settled(window->resizeSettle(), &QTimer::timeout);
    window->resize(window->width() + 150, window->height() + 150);
    ASSERT_TRUE(settled.wait(10000));
    // The redraw goes over what was ticked or drawn before, but the message belongs to the click;
    // a second one would reach the user at each resize.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(picture().width(), window->Universe()->pixelWidth());
}

} // namespace
} // namespace halvorn
