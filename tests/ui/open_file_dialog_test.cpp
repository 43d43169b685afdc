/*
 * Drives OpenFileDialog with mouse clicks and key presses on files in a temporary folder and reads
 * the outcome from its widgets, from the shared ProgramState and from the messages it sends. The
 * usual path is to write files, list the folder again, choose a map, which fills the rows of
 * player reports, and confirm. Confirming either sends a message and leaves the dialog open, or
 * accepts, hides it and leaves the choices in ProgramState. Further tests cover browsing away from
 * the chosen map, the year fields, cancelling, closing and showing again, and use by keyboard
 * alone.
 */
#include "common/game_file.h"
#include "ui/open_file_dialog.h"
#include "ui/path_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace halvorn {
namespace {

// Gives each test its own folder, program state and visible dialog. The helpers act through the
// widgets as a user would, so the tests also cover the signals between them.
class OpenFileDialogTest : public ::testing::Test {
  protected:
    // The order of the fields matters: they are destroyed from the last to the first, so the
    // dialog goes while the state and the message list it refers to still exist, and the folder is
    // removed after them.
    QTemporaryDir dir;
    ProgramState program;
    // The texts the dialog sent, in order. They are collected here instead of being shown in a
    // box, so no test waits for an answer.
    std::vector<QString> messages;
    std::unique_ptr<OpenFileDialog> dialog;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Set before the dialog is made, because that is the folder it opens in.
        program.LastFolder = PathToStd(dir.path());
        dialog = std::make_unique<OpenFileDialog>(
            program, [this](const QString& text) { messages.push_back(text); }, InstallFolderEnv{});
        // Qt reports a child widget as visible only while its window is, so the isVisible() checks
        // on the rows need the dialog shown.
        dialog->show();
    }

    // The name may lead into a subfolder, as in "sub/Deep.map"; the tests make that folder first.
    void touch(const QString& name) { test::WriteGameFile(PathToStd(dir.filePath(name))); }
    // Lists the temporary folder again, which brings in files written since the dialog was opened.
    void refresh() { dialog->Dir1_Change(dir.path()); }
    // The entries' texts from top to bottom. Surrounding spaces are dropped, so an indent in the
    // list does not matter to the comparison.
    QStringList listed(QListWidget* list) const {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text().trimmed();
        return names;
    }
    // Goes back to the temporary folder before clicking, whatever folder was shown. A test that
    // must stay in another folder, or keep the highlight, uses clickListedFile instead.
    void clickFile(const QString& name) {
        refresh();
        clickListedFile(name);
    }
    // A click on the map file as listed now, without listing the folder again.
    void clickListedFile(const QString& name) {
        QList<QListWidgetItem*> found = dialog->File1()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // An item view takes mouse events on its viewport, and visualItemRect() is given in the
        // viewport's coordinates, so the click goes there and not to the list itself.
        QRect place = dialog->File1()->visualItemRect(found.front());
        QTest::mouseClick(dialog->File1()->viewport(), Qt::LeftButton, {}, place.center());
    }
    // The map file highlighted in the list, "" when none is.
    QString highlightedFile() const {
        QList<QListWidgetItem*> selected = dialog->File1()->selectedItems();
        return selected.isEmpty() ? QString() : selected.front()->text();
    }
    void doubleClickFolder(const QString& folder) {
        QListWidget* list = dialog->Dir1();
        QString wanted = QDir::cleanPath(QDir(folder).absolutePath());
        for (int i = 0; i < list->count(); ++i) {
            // Compared by the full path stored with the entry; the text shown would not tell two
            // folders of the same name apart.
            if (list->item(i)->data(Qt::UserRole).toString() != wanted)
                continue;
            // An entry scrolled out of sight has its rectangle outside the viewport, where a click
            // would miss it.
            list->scrollToItem(list->item(i));
            // A real double-click: a click, then the second press that makes it double.
            QPoint place = list->visualItemRect(list->item(i)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place);
            // Leaves at once: the double-click may have listed another folder and so replaced the
            // entries this loop walks. The failure below is reached when no entry matched.
            return;
        }
        ADD_FAILURE() << "no folder " << wanted.toStdString();
    }
    // Near the indicator: a stretched check box can miss a click in its middle.
    void clickBox(QAbstractButton* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // Empties the box first, so an empty text leaves it blank; the year cases use this for "no
    // year entered".
    void type(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    void confirm() { QTest::mouseClick(dialog->Command1(), Qt::LeftButton); }
    // The full path as a std::string, the form in which ProgramState keeps its paths.
    std::string path(const QString& name) const { return PathToStd(dir.filePath(name)); }
};

// The ending is matched without regard to case, so "Other.MAP" is listed beside "Game.map" while
// "notes.txt" is left out. Nothing is chosen yet, which is why the button is still disabled.
TEST_F(OpenFileDialogTest, OpensInLastFolderAndListsMapFilesWhateverTheirCase) {
    touch(QStringLiteral("Game.map"));
    touch(QStringLiteral("Other.MAP"));
    touch(QStringLiteral("notes.txt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("older games")));
    refresh();
    EXPECT_EQ(dialog->currentFolder(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(listed(dialog->File1()),
              (QStringList{QStringLiteral("Game.map"), QStringLiteral("Other.MAP")}));
    EXPECT_TRUE(listed(dialog->Dir1()).contains(QStringLiteral("older games")));
    EXPECT_FALSE(dialog->Command1()->isEnabled());
    EXPECT_EQ(dialog->Command1()->text(), QStringLiteral("Load && Generate Data"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open Stars! game files"));
}

// With LastFolder gone, the dialog starts in the prefix's drive_c if that exists and in the home
// folder otherwise. The same answer must come from FallbackFolder, so the two cannot drift apart.
TEST_F(OpenFileDialogTest, MissingLastFolderFallsBackAsStartUpDoesAndUnreadableFolderListsNothing) {
    struct Case {
        const char* name;
        const char* prefixFolder; // made in a fresh folder, "" for none
        const char* expected;
    };
    const Case cases[] = {
        {"Wine prefix", "prefix/drive_c", "prefix/drive_c"},
        {"no Wine prefix", "", "home"},
    };
    for (const Case& c : cases) {
        QTemporaryDir system;
        ASSERT_TRUE(QDir(system.path()).mkpath(QStringLiteral("home")));
        if (*c.prefixFolder) {
            ASSERT_TRUE(QDir(system.path()).mkpath(QString::fromLatin1(c.prefixFolder)));
        }
        InstallFolderEnv env{PathToStd(system.filePath(QStringLiteral("prefix"))),
                             PathToStd(system.filePath(QStringLiteral("home")))};
        program.LastFolder = PathToStd(dir.filePath(QStringLiteral("gone")));
        // A dialog of its own, since the fixture's has already settled on a folder that exists.
        // Its messages are dropped.
        OpenFileDialog fresh(program, MessageFn([](const QString&) {}), env);
        EXPECT_EQ(fresh.currentFolder(),
                  QDir(system.filePath(QString::fromLatin1(c.expected))).absolutePath())
            << c.name;
        EXPECT_EQ(PathToStd(fresh.currentFolder()), FallbackFolder(env)) << c.name;
        // Neither "gone" nor "deeper" was made. Changing to such a folder must leave an empty file
        // list and still offer the drives, so the user can get out again.
        fresh.Dir1_Change(dir.filePath(QStringLiteral("gone/deeper")));
        EXPECT_EQ(fresh.File1()->count(), 0) << c.name;
        EXPECT_GT(fresh.Drive1()->count(), 0) << c.name;
    }
}

TEST_F(OpenFileDialogTest, ActivatingASubfolderListsItAndForgetsTheGameFolder) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    touch(QStringLiteral("sub/Deep.map"));
    refresh();
    QList<QListWidgetItem*> found =
        dialog->Dir1()->findItems(QStringLiteral("sub"), Qt::MatchEndsWith);
    ASSERT_FALSE(found.isEmpty());
    // The signal is emitted directly, because whether one click or two activates an entry depends
    // on the platform's style. The last match is taken in case an entry higher up also ends in
    // "sub".
    emit dialog->Dir1()->itemActivated(found.back());
    EXPECT_EQ(dialog->currentFolder(), QDir(dir.filePath(QStringLiteral("sub"))).absolutePath());
    EXPECT_EQ(listed(dialog->File1()), QStringList{QStringLiteral("Deep.map")});
    // The state for "no game folder" is a single space, not an empty string.
    EXPECT_EQ(program.GameFolder, " ");
}

// With reports for players 1 and 3, exactly rows 1 and 3 appear, and the lower number becomes the
// own race. The index of a row is the player number.
TEST_F(OpenFileDialogTest, PerPlayerReportsAreShownTickedWithTheLowestAsOwnRace) {
    touch(QStringLiteral("Game.map"));
    touch(QStringLiteral("Game.P1"));
    touch(QStringLiteral("Game.P3"));
    clickFile(QStringLiteral("Game.map"));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(dialog->Command1()->isEnabled());
    EXPECT_TRUE(dialog->Label1()->isVisible());
    for (int p = 1; p <= MaxPlayers; ++p) {
        bool found = p == 1 || p == 3;
        EXPECT_EQ(dialog->Check1(p)->isVisible(), found) << p;
        EXPECT_EQ(dialog->Player(p)->isVisible(), found) << p;
        EXPECT_EQ(dialog->TxtPxYear(p)->isVisible(), found) << p;
        EXPECT_EQ(dialog->Player(p)->isChecked(), p == 1) << p;
    }
    EXPECT_TRUE(dialog->Check1(3)->isChecked());
    EXPECT_EQ(dialog->Check1(3)->text(), QStringLiteral("Game.P3"));
    // Row 0 is kept for the old kind of report and stays hidden for per-player ones.
    EXPECT_FALSE(dialog->Check1(0)->isVisible());
    EXPECT_EQ(program.OwnRace, 1);
    EXPECT_EQ(program.ReportFormat, FormatPerPlayer);
    EXPECT_EQ(program.PlayerFiles[3].path, path(QStringLiteral("Game.P3")));

    // Choosing another own race moves the mark: OwnRace follows to 3 and player 1 loses it.
    clickBox(dialog->Player(3));
    EXPECT_EQ(program.OwnRace, 3);
    EXPECT_FALSE(dialog->Player(1)->isChecked());
    EXPECT_TRUE(dialog->Player(3)->isChecked());
}

// Game.PLA takes precedence over Game.P2: the old report is shown in row 0 and row 2 stays hidden.
// The check box is ticked but disabled, so the one report on offer cannot be dropped.
TEST_F(OpenFileDialogTest, AnOldReportIsOfferedAloneAndCannotBeUnticked) {
    touch(QStringLiteral("Game.map"));
    touch(QStringLiteral("Game.PLA"));
    touch(QStringLiteral("Game.P2"));
    clickFile(QStringLiteral("Game.map"));
    QCheckBox* old = dialog->Check1(0);
    EXPECT_TRUE(old->isVisible());
    EXPECT_FALSE(old->isEnabled());
    EXPECT_TRUE(old->isChecked());
    EXPECT_EQ(old->text(), QStringLiteral("Old Report game using Game.PLA"));
    EXPECT_FALSE(dialog->Check1(2)->isVisible());
    EXPECT_FALSE(dialog->Label1()->isVisible());
    EXPECT_EQ(program.ReportFormat, FormatOldReport);
    EXPECT_EQ(program.OwnRace, 1);
    // Shown in row 0 but stored as player 1, which agrees with OwnRace being 1.
    EXPECT_EQ(program.PlayerFiles[1].path, path(QStringLiteral("Game.PLA")));
}

// Choosing such a map enables the button all the same; it is the confirming that finds nothing to
// load, says so and leaves the dialog open.
TEST_F(OpenFileDialogTest, AMapWithoutReportsSaysSoAndConfirmingFindsNothingSelected) {
    touch(QStringLiteral("Game.map"));
    clickFile(QStringLiteral("Game.map"));
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("No Player files found for this map")});
    EXPECT_TRUE(dialog->Command1()->isEnabled());
    messages.clear();
    // The message from choosing the map was cleared above, so the comparison sees just what
    // confirming adds.
    confirm();
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("No planet files selected")});
    EXPECT_TRUE(dialog->isVisible());
}

// Game.PX is enough to hold back "No Player files found for this map", but X is no player number,
// so no row appears and confirming has nothing selected.
TEST_F(OpenFileDialogTest, AReportNamedLikeNoPlayerShowsNoRow) {
    touch(QStringLiteral("Game.map"));
    touch(QStringLiteral("Game.PX"));
    clickFile(QStringLiteral("Game.map"));
    EXPECT_TRUE(messages.empty());
    for (int p = 0; p <= MaxPlayers; ++p)
        EXPECT_FALSE(dialog->Check1(p)->isVisible()) << p;
    confirm();
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("No planet files selected")});
}

// The row of Game.P2 outlives the choice of Lone.map, which has no reports. A file is therefore
// still selected and confirming is accepted, unlike in a dialog where no row was ever shown.
TEST_F(OpenFileDialogTest, AMapWithoutReportsAfterAListedMapKeepsTheRows) {
    touch(QStringLiteral("Game.map"));
    touch(QStringLiteral("Game.P2"));
    touch(QStringLiteral("Lone.map"));
    clickFile(QStringLiteral("Game.map"));
    clickFile(QStringLiteral("Lone.map"));
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("No Player files found for this map")});
    EXPECT_TRUE(dialog->Check1(2)->isVisible());
    EXPECT_EQ(program.MapFilePath, path(QStringLiteral("Lone.map")));
    messages.clear();
    confirm();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// Confirming looks at the files again. With Game.P3 gone it reports the change, rebuilds the rows
// from what is left, here player 1 alone, and stays open for another try.
TEST_F(OpenFileDialogTest, AReportDeletedBeforeConfirmingRebuildsTheRows) {
    touch(QStringLiteral("Game.map"));
    touch(QStringLiteral("Game.P1"));
    touch(QStringLiteral("Game.P3"));
    clickFile(QStringLiteral("Game.map"));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("Game.P3"))));
    confirm();
    EXPECT_EQ(messages, std::vector<QString>{
                            QStringLiteral("Some files have been deleted/renamed. Try again")});
    EXPECT_FALSE(dialog->Check1(3)->isVisible());
    EXPECT_TRUE(dialog->Check1(1)->isVisible());
    EXPECT_TRUE(dialog->isVisible());
}

// Unticking the report does not move the own race away from player 1, so confirming finds the own
// race without its file, refuses, and ticks the row again.
TEST_F(OpenFileDialogTest, UntickingTheOwnRaceIsRefusedAndTheRowsComeBack) {
    touch(QStringLiteral("Game.map"));
    touch(QStringLiteral("Game.P1"));
    touch(QStringLiteral("Game.P3"));
    clickFile(QStringLiteral("Game.map"));
    clickBox(dialog->Check1(1));
    EXPECT_FALSE(dialog->Check1(1)->isChecked());
    // The selection is kept as text, "1" for ticked and "0" for not.
    EXPECT_EQ(program.PlayerFiles[1].selected, "0");
    confirm();
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral(
                            "You have not included the datafile you have selected as your race")});
    EXPECT_TRUE(dialog->Check1(1)->isChecked());
    EXPECT_TRUE(dialog->Player(1)->isChecked());
    EXPECT_EQ(program.PlayerFiles[1].selected, "1");
}

// Confirming rejects years that do not fit together, one message for each attempt, and the dialog
// stays open.
TEST_F(OpenFileDialogTest, ReportYearsAreCheckedAgainstTheGameYear) {
    touch(QStringLiteral("Game.map"));
    touch(QStringLiteral("Game.P1"));
    touch(QStringLiteral("Game.P3"));
    struct Case {
        QString gameYear;
        QString report3Year;
        QString message;
    };
    // An empty game year and "0" both count as not entered, so 2408 for a report has nothing to be
    // measured against. 2412 is later than the game's 2410. The last two cases step one past the
    // ends of the 16-bit range: 32767 + 1 and -32768 - 1.
    const Case cases[] = {
        {QStringLiteral(""), QStringLiteral("2408"),
         QStringLiteral("You have entered Years for player files but not for the Game")},
        {QStringLiteral("0"), QStringLiteral("2408"),
         QStringLiteral("You have entered Years for player files but not for the Game")},
        {QStringLiteral("2410"), QStringLiteral("2412"),
         QStringLiteral("One or more game files has a Year higher then the Game Year")},
        {QStringLiteral("32768"), QStringLiteral(""),
         QStringLiteral("The Game Year must be between -32768 and 32767")},
        {QStringLiteral("2410"), QStringLiteral("-32769"),
         QStringLiteral("The Year of every game file must be between -32768 and 32767")},
    };
    for (const Case& c : cases) {
        // Clicking the same map again keeps the years of the round before, so both fields are
        // typed anew for each case.
        clickFile(QStringLiteral("Game.map"));
        type(dialog->txtGameYear(), c.gameYear);
        type(dialog->TxtPxYear(3), c.report3Year);
        messages.clear();
        confirm();
        EXPECT_EQ(messages, std::vector<QString>{c.message}) << c.gameYear.toStdString();
        EXPECT_TRUE(dialog->isVisible());
    }
}

// Player 1 has no year typed and takes the game's, 2410, while player 3 keeps its own 2408. A
// report may thus be older than the game.
TEST_F(OpenFileDialogTest, AcceptedYearsGiveEachReportItsYear) {
    touch(QStringLiteral("Game.map"));
    touch(QStringLiteral("Game.P1"));
    touch(QStringLiteral("Game.P3"));
    clickFile(QStringLiteral("Game.map"));
    type(dialog->txtGameYear(), QStringLiteral("2410"));
    type(dialog->TxtPxYear(3), QStringLiteral("2408"));
    // Set to the opposite beforehand, so that the 0 checked below must come from confirming.
    program.DialogCancelled = 1;
    confirm();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(program.GameYear, 2410);
    EXPECT_EQ(program.DialogCancelled, 0);
    EXPECT_EQ(program.PlayerFiles[1].year, "2410");
    EXPECT_EQ(program.PlayerFiles[3].year, "2408");
}

// Moving the highlight by key is a full choice of the map: the path, the own race and the rows
// follow at every step without a click.
TEST_F(OpenFileDialogTest, ArrowKeysChooseTheMapTheyHighlight) {
    touch(QStringLiteral("alpha.map"));
    touch(QStringLiteral("alpha.p1"));
    touch(QStringLiteral("beta.map"));
    touch(QStringLiteral("beta.p2"));
    touch(QStringLiteral("beta.p3"));
    refresh();
    struct Step {
        Qt::Key key;
        const char* map;
        int ownRace;
    };
    // After a fresh listing nothing is highlighted, so the first Down lands on alpha.map. The
    // lowest report of alpha is p1 and that of beta is p2, hence the own races 1 and 2.
    const Step steps[] = {
        {Qt::Key_Down, "alpha.map", 1},
        {Qt::Key_Down, "beta.map", 2},
        {Qt::Key_Up, "alpha.map", 1},
        {Qt::Key_End, "beta.map", 2},
    };
    for (const Step& step : steps) {
        QTest::keyClick(dialog->File1(), step.key);
        EXPECT_EQ(highlightedFile(), QString::fromLatin1(step.map));
        EXPECT_EQ(program.MapFilePath, path(QString::fromLatin1(step.map))) << step.map;
        EXPECT_EQ(program.OwnRace, step.ownRace) << step.map;
        // Row 1 belongs to alpha and row 3 to beta, so these two checks show that the rows of the
        // map left behind are gone.
        EXPECT_EQ(dialog->Check1(1)->isVisible(), step.ownRace == 1) << step.map;
        EXPECT_EQ(dialog->Check1(3)->isVisible(), step.ownRace == 2) << step.map;
        EXPECT_TRUE(dialog->Command1()->isEnabled()) << step.map;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(OpenFileDialogTest, TheKeyboardAloneLoadsAGame) {
    touch(QStringLiteral("alpha.map"));
    touch(QStringLiteral("alpha.p1"));
    touch(QStringLiteral("beta.map"));
    touch(QStringLiteral("beta.p2"));
    refresh();
    QTest::keyClick(dialog->File1(), Qt::Key_Down);
    QTest::keyClick(dialog->File1(), Qt::Key_Down);
    program.DialogCancelled = 1;
    // Space presses the button that is given the key, so the load is started without the mouse.
    QTest::keyClick(dialog->Command1(), Qt::Key_Space);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(program.DialogCancelled, 0);
    EXPECT_EQ(program.MapFilePath, path(QStringLiteral("beta.map")));
    EXPECT_EQ(program.PlayerFiles[2].path, path(QStringLiteral("beta.p2")));
    // The first Down passed over alpha.map and listed its p1. Choosing beta.map must clear that
    // entry, or a report of another game would be loaded with it.
    EXPECT_EQ(program.PlayerFiles[1].path, "");
}

// A map without reports sends one message when it is chosen, so the number of messages counts the
// choices. Handling both the click and the change of highlight it causes would show up as two.
TEST_F(OpenFileDialogTest, EachWayOfChoosingAMapChoosesItOnce) {
    touch(QStringLiteral("lone.map"));
    touch(QStringLiteral("other.map"));
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"click", [this] { clickFile(QStringLiteral("lone.map")); }},
        {"arrow key",
         [this] {
             // Listing again also drops the highlight left by the click before, so Down starts
             // from nothing and lands on lone.map, the first entry.
             refresh();
             QTest::keyClick(dialog->File1(), Qt::Key_Down);
         }},
    };
    for (const auto& [how, chooseLone] : ways) {
        messages.clear();
        chooseLone();
        EXPECT_EQ(messages,
                  std::vector<QString>{QStringLiteral("No Player files found for this map")})
            << how;
        EXPECT_EQ(highlightedFile(), QStringLiteral("lone.map")) << how;
    }
}

// The second click does not change the highlight, yet it must look for reports again and find the
// game.p2 written in between. The folder is deliberately not listed again, since that would clear
// the highlight.
TEST_F(OpenFileDialogTest, AClickOnTheChosenMapListsItsReportsAfresh) {
    touch(QStringLiteral("game.map"));
    touch(QStringLiteral("game.p1"));
    clickFile(QStringLiteral("game.map"));
    EXPECT_FALSE(dialog->Check1(2)->isVisible());
    touch(QStringLiteral("game.p2"));
    clickListedFile(QStringLiteral("game.map"));
    EXPECT_TRUE(dialog->Check1(2)->isVisible());
    EXPECT_EQ(program.PlayerFiles[2].path, path(QStringLiteral("game.p2")));
    EXPECT_TRUE(messages.empty());
}

// Both folders hold a game.map, with different reports. After browsing to the second folder, a
// rescan must still look beside the chosen map: row 1 stays, row 2 goes with its deleted file, and
// row 5 would betray a search in the folder shown.
TEST_F(OpenFileDialogTest, ARescanAfterBrowsingElsewhereListsTheChosenMapInItsOwnFolder) {
    touch(QStringLiteral("game.map"));
    touch(QStringLiteral("game.p1"));
    touch(QStringLiteral("game.p2"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    touch(QStringLiteral("elsewhere/game.map"));
    touch(QStringLiteral("elsewhere/game.p5"));
    clickFile(QStringLiteral("game.map"));
    doubleClickFolder(dir.filePath(QStringLiteral("elsewhere")));
    ASSERT_EQ(dialog->currentFolder(),
              QDir(dir.filePath(QStringLiteral("elsewhere"))).absolutePath());
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("game.p2"))));
    confirm();
    EXPECT_EQ(messages, std::vector<QString>{
                            QStringLiteral("Some files have been deleted/renamed. Try again")});
    EXPECT_EQ(program.MapFilePath, path(QStringLiteral("game.map")));
    EXPECT_TRUE(dialog->Check1(1)->isVisible());
    EXPECT_FALSE(dialog->Check1(2)->isVisible());
    EXPECT_FALSE(dialog->Check1(5)->isVisible());
    // The rescan leaves the folder the user is browsing as it is.
    EXPECT_EQ(dialog->currentFolder(),
              QDir(dir.filePath(QStringLiteral("elsewhere"))).absolutePath());
    messages.clear();
    confirm();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Confirming records the folder of the chosen map, not the one shown.
    EXPECT_EQ(program.GameFolder, PathToStd(QDir(dir.path()).absolutePath()));
}

// The chosen map stays chosen while the user browses elsewhere: the line under the buttons
// names it with its folder, and says when that is not the folder shown.
TEST_F(OpenFileDialogTest, TheLineUnderTheButtonsNamesTheMapToLoadAndItsFolder) {
    touch(QStringLiteral("game.map"));
    touch(QStringLiteral("game.p1"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    touch(QStringLiteral("elsewhere/next.map"));
    touch(QStringLiteral("elsewhere/next.p2"));
    QLabel* line = dialog->mapToLoad();
    EXPECT_EQ(line->text(), QStringLiteral("Map to load: none chosen yet"));
    // The line shows the path with the platform's separators, while Qt's own paths use "/".
    QString native = QDir::toNativeSeparators(QDir(dir.path()).absolutePath());
    clickFile(QStringLiteral("game.map"));
    EXPECT_EQ(line->text(), QStringLiteral("Map to load: game.map in ") + native);
    EXPECT_FALSE(line->font().bold());
    // The tooltip holds the full path of the map, file name included.
    EXPECT_EQ(line->toolTip(), native + QDir::separator() + QStringLiteral("game.map"));
    EXPECT_TRUE(line->isVisible());
    // Below the buttons, inside the dialog.
    EXPECT_GE(line->geometry().top(), dialog->Command1()->geometry().bottom());
    EXPECT_TRUE(dialog->rect().contains(line->geometry()));

    doubleClickFolder(dir.filePath(QStringLiteral("elsewhere")));
    EXPECT_EQ(line->text(), QStringLiteral("Map to load: game.map in ") + native +
                                QStringLiteral(", not the folder shown"));
    // Bold marks that the map to load lies outside the folder shown; the note at the end of the
    // line says the same in words.
    EXPECT_TRUE(line->font().bold());
    confirm();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(program.MapFilePath, path(QStringLiteral("game.map")));

    // Choosing a map in the folder shown brings the two together again, so the note and the bold
    // type go.
    clickListedFile(QStringLiteral("next.map"));
    EXPECT_EQ(line->text(), QStringLiteral("Map to load: next.map in ") +
                                QDir::toNativeSeparators(dialog->currentFolder()));
    EXPECT_FALSE(line->font().bold());
}

// When the line is too long for its label, the folder is what gets shortened; the map's name at
// the start and the note at the end stay whole.
TEST_F(OpenFileDialogTest, ALongFolderLosesItsMiddleButNeverTheMapOrTheNote) {
    QString deep =
        QStringLiteral("a-folder-with-a-rather-long-name/") + QString(60, QLatin1Char('x'));
    ASSERT_TRUE(QDir(dir.path()).mkpath(deep));
    touch(deep + QStringLiteral("/game.map"));
    touch(deep + QStringLiteral("/game.p1"));
    dialog->Dir1_Change(dir.filePath(deep));
    clickListedFile(QStringLiteral("game.map"));
    // Going back up adds the note to the line, which leaves still less room for the folder.
    dialog->Dir1_Change(dir.path());
    QLabel* line = dialog->mapToLoad();
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("Map to load: game.map in ")));
    EXPECT_TRUE(line->text().endsWith(QStringLiteral(", not the folder shown")));
    // U+2026 is the ellipsis character, the sign that part of the folder was cut out.
    EXPECT_TRUE(line->text().contains(QChar(0x2026))) << line->text().toStdString();
    // Measured in the line's own font, because it is bold here and bold text runs wider.
    EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->text()), line->width());
}

// The year typed is the chosen game's: choosing another map empties it, the same map keeps it.
TEST_F(OpenFileDialogTest, ChoosingAnotherMapEmptiesTheGameYearOfTheOneBefore) {
    touch(QStringLiteral("game.map"));
    touch(QStringLiteral("game.p1"));
    touch(QStringLiteral("old.map"));
    touch(QStringLiteral("old.pla"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    touch(QStringLiteral("elsewhere/game.map"));
    touch(QStringLiteral("elsewhere/game.p1"));
    // Typed before any map is chosen: the first map takes it.
    type(dialog->txtGameYear(), QStringLiteral("2419"));
    clickFile(QStringLiteral("game.map"));
    EXPECT_EQ(dialog->txtGameYear()->text(), QStringLiteral("2419"));
    type(dialog->txtGameYear(), QStringLiteral("2420"));
    // A second click on the map already chosen lists its reports again but is no change of game,
    // so the year stays.
    clickListedFile(QStringLiteral("game.map"));
    EXPECT_EQ(dialog->txtGameYear()->text(), QStringLiteral("2420"));

    struct Case {
        const char* how;
        std::function<void()> choose;
    };
    // The second case has the same file name in another folder: maps are told apart by their full
    // path, so this too is another game.
    const Case cases[] = {
        {"another map of the folder", [this] { clickListedFile(QStringLiteral("old.map")); }},
        {"the same name in another folder",
         [this] {
             dialog->Dir1_Change(dir.filePath(QStringLiteral("elsewhere")));
             clickListedFile(QStringLiteral("game.map"));
         }},
    };
    for (const Case& c : cases) {
        clickFile(QStringLiteral("game.map"));
        // Typed after the choice, since choosing game.map again after another map empties the
        // field.
        type(dialog->txtGameYear(), QStringLiteral("2420"));
        c.choose();
        EXPECT_TRUE(dialog->txtGameYear()->text().isEmpty()) << c.how;
        // The field and the dialog's own copy of the text must be emptied together, or confirming
        // could use a year that is no longer shown.
        EXPECT_TRUE(dialog->state().gameYearText.empty()) << c.how;
    }
    // The old report took no year of the game before either.
    clickFile(QStringLiteral("game.map"));
    type(dialog->txtGameYear(), QStringLiteral("2420"));
    clickListedFile(QStringLiteral("old.map"));
    EXPECT_EQ(program.PlayerFiles[1].year, "");
    EXPECT_TRUE(messages.empty());
}

// Opening the folder that is already open must not count as browsing: the highlight and GameFolder
// stay. Moving to a subfolder clears both, GameFolder becoming a single space, though the map
// remains chosen.
TEST_F(OpenFileDialogTest, DoubleClickingTheOpenFolderChangesNothing) {
    touch(QStringLiteral("game.map"));
    touch(QStringLiteral("game.p1"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    struct Case {
        const char* name;
        QString folder;
        bool change;
    };
    const Case cases[] = {
        {"the open folder", dir.path(), false},
        {"a subfolder", dir.filePath(QStringLiteral("sub")), true},
    };
    for (const Case& c : cases) {
        clickFile(QStringLiteral("game.map"));
        // Copied before the double-click, which may overwrite the field.
        std::string gameFolder = program.GameFolder;
        doubleClickFolder(c.folder);
        EXPECT_EQ(dialog->currentFolder(), QDir(c.folder).absolutePath()) << c.name;
        EXPECT_EQ(program.GameFolder, c.change ? " " : gameFolder) << c.name;
        EXPECT_EQ(highlightedFile(), c.change ? QStringLiteral("") : QStringLiteral("game.map"))
            << c.name;
        // The listed reports stay in both cases; only a new map choice replaces them.
        EXPECT_TRUE(dialog->Check1(1)->isVisible()) << c.name;
        EXPECT_TRUE(dialog->Command1()->isEnabled()) << c.name;
        EXPECT_EQ(program.MapFilePath, path(QStringLiteral("game.map"))) << c.name;
    }
    EXPECT_TRUE(messages.empty());
}

// Something other than a regular file under a report's name is left out with a message that names
// it, and the other reports can still be loaded. Opening a FIFO to read could otherwise wait for a
// writer without end.
TEST_F(OpenFileDialogTest, AReportNameHeldByWhatIsNoRegularFileIsNamed) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
    };
    // mkfifo is a POSIX call, so on Windows the folder is the one case.
    std::vector<Case> cases = {
        {"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }},
#ifndef _WIN32
        {"FIFO", [](const QString& p) { ASSERT_EQ(mkfifo(PathToStd(p).c_str(), 0600), 0); }},
#endif
    };
    for (const Case& c : cases) {
        // Each case works in a folder of its own, named after it, so that the two kinds of game.p2
        // do not collide.
        QString game = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkdir(game));
        touch(QString::fromLatin1(c.name) + QStringLiteral("/game.map"));
        touch(QString::fromLatin1(c.name) + QStringLiteral("/game.p1"));
        c.make(game + QStringLiteral("/game.p2"));
        messages.clear();
        dialog->Dir1_Change(game);
        clickListedFile(QStringLiteral("game.map"));
        EXPECT_EQ(messages, std::vector<QString>{QStringLiteral(
                                "game.p2 is not a regular file and was left out")})
            << c.name;
        EXPECT_TRUE(dialog->Check1(1)->isVisible()) << c.name;
        EXPECT_FALSE(dialog->Check1(2)->isVisible()) << c.name;
        EXPECT_EQ(program.PlayerFiles[2].path, "") << c.name;
        messages.clear();
        confirm();
        EXPECT_TRUE(messages.empty()) << c.name;
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.name;
        // The accepted dialog has hidden itself; the next case needs it visible to click in and to
        // check its rows.
        dialog->show();
    }
}

// Cancelling this way merely hides the dialog: when it is shown again, the folder, the rows, the
// enabled button and both typed years are as they were left.
TEST_F(OpenFileDialogTest, CancelAndEscapeHideTheDialogWhichKeepsItsRows) {
    touch(QStringLiteral("Game.map"));
    touch(QStringLiteral("Game.P2"));
    struct Case {
        const char* how;
        std::function<void(OpenFileDialog&)> cancel;
    };
    const Case cases[] = {
        {"Cancel", [](OpenFileDialog& d) { QTest::mouseClick(d.Command2(), Qt::LeftButton); }},
        {"Escape", [](OpenFileDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        clickFile(QStringLiteral("Game.map"));
        type(dialog->txtGameYear(), QStringLiteral("2420"));
        type(dialog->TxtPxYear(2), QStringLiteral("2419"));
        // Reset for each way of cancelling, so that the 1 below is not left over from the one
        // before.
        program.DialogCancelled = 0;
        c.cancel(*dialog);
        EXPECT_EQ(program.DialogCancelled, 1) << c.how;
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << c.how;
        EXPECT_FALSE(dialog->isVisible()) << c.how;

        dialog->show();
        EXPECT_EQ(dialog->currentFolder(), QDir(dir.path()).absolutePath()) << c.how;
        EXPECT_TRUE(dialog->Check1(2)->isVisible()) << c.how;
        EXPECT_TRUE(dialog->Command1()->isEnabled()) << c.how;
        EXPECT_EQ(dialog->txtGameYear()->text(), QStringLiteral("2420")) << c.how;
        EXPECT_EQ(dialog->TxtPxYear(2)->text(), QStringLiteral("2419")) << c.how;
    }
}

// Unlike "Cancel" and Escape, closing by the frame discards the contents, and the next showing
// starts with empty fields and hidden rows.
TEST_F(OpenFileDialogTest, ClosingByTheFrameCancelsAndTheNextShowingStartsAfresh) {
    touch(QStringLiteral("Game.map"));
    touch(QStringLiteral("Game.P2"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    clickFile(QStringLiteral("Game.map"));
    type(dialog->txtGameYear(), QStringLiteral("2420"));
    type(dialog->TxtPxYear(2), QStringLiteral("2419"));
    // Browsing away first makes the folder check below meaningful: the reopened dialog must return
    // to the map's folder and not stay in "elsewhere".
    dialog->Dir1_Change(dir.filePath(QStringLiteral("elsewhere")));
    dialog->close();
    EXPECT_EQ(program.DialogCancelled, 1);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());

    dialog->show();
    // Back in LastFolder, the folder of the map chosen last, with every control as new.
    EXPECT_EQ(dialog->currentFolder(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(listed(dialog->File1()), QStringList{QStringLiteral("Game.map")});
    EXPECT_FALSE(dialog->Command1()->isEnabled());
    EXPECT_FALSE(dialog->Label1()->isVisible());
    EXPECT_TRUE(dialog->txtGameYear()->text().isEmpty());
    for (int p = 0; p <= MaxPlayers; ++p) {
        EXPECT_FALSE(dialog->Check1(p)->isVisible()) << p;
        EXPECT_FALSE(dialog->Player(p)->isVisible()) << p;
        EXPECT_FALSE(dialog->TxtPxYear(p)->isVisible()) << p;
        EXPECT_TRUE(dialog->TxtPxYear(p)->text().isEmpty()) << p;
    }
    // And it works as on its first showing.
    clickFile(QStringLiteral("Game.map"));
    EXPECT_TRUE(dialog->Check1(2)->isVisible());
    EXPECT_TRUE(dialog->Command1()->isEnabled());
    confirm();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(program.DialogCancelled, 0);
    // No year was typed after the reopening, so the report gets none; the earlier 2419 and 2420
    // must not come back.
    EXPECT_EQ(program.PlayerFiles[2].year, "");
}

} // namespace
} // namespace halvorn

namespace halvorn {
namespace {

// What Return does depends on the focus: it loads the chosen map from the map list and the year
// fields, cancels on "Cancel", and opens the highlighted folder in the folder list.
TEST_F(OpenFileDialogTest, ReturnLoadsAChosenMapAndOpensAFolderInTheFolderList) {
    touch(QStringLiteral("alpha.map"));
    touch(QStringLiteral("alpha.p1"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    refresh();
    // No map chosen yet: "Load && Generate Data" is disabled and Return does nothing.
    QTest::keyClick(dialog->File1(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    struct Case {
        const char* where;
        std::function<QWidget*()> focus;
    };
    const Case cases[] = {
        {"map list", [this] { return dialog->File1(); }},
        {"game year", [this] { return dialog->txtGameYear(); }},
        {"report year", [this] { return dialog->TxtPxYear(1); }},
    };
    for (const Case& c : cases) {
        dialog->show();
        // Clears the result of the round before, as does the next line for the flag, so that what
        // is checked below comes from this Return.
        dialog->setResult(QDialog::Rejected);
        program.DialogCancelled = 1;
        refresh();
        // The listing dropped the highlight, so Down chooses alpha.map, the only map, and enables
        // the button.
        QTest::keyClick(dialog->File1(), Qt::Key_Down);
        ASSERT_TRUE(dialog->Command1()->isEnabled()) << c.where;
        QWidget* focused = c.focus();
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.where;
        EXPECT_FALSE(dialog->isVisible()) << c.where;
        EXPECT_EQ(program.DialogCancelled, 0) << c.where;
        EXPECT_EQ(program.MapFilePath, path(QStringLiteral("alpha.map"))) << c.where;
    }
    EXPECT_TRUE(messages.empty());

    // Return on "Cancel" cancels.
    dialog->show();
    dialog->Command2()->setFocus();
    QTest::keyClick(dialog->Command2(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(program.DialogCancelled, 1);

    // Return in the folder list opens the folder highlighted; nothing is confirmed.
    dialog->show();
    refresh();
    QListWidget* folders = dialog->Dir1();
    QString sub = QDir::cleanPath(QDir(dir.filePath(QStringLiteral("sub"))).absolutePath());
    // Highlights the row by its stored path without opening it; the key press that follows has to
    // do that.
    for (int i = 0; i < folders->count(); ++i)
        if (folders->item(i)->data(Qt::UserRole).toString() == sub)
            folders->setCurrentRow(i);
    folders->setFocus();
    QTest::keyClick(folders, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->currentFolder(), sub);
    // Still 1 from the "Cancel" above; confirming would have set it to 0.
    EXPECT_EQ(program.DialogCancelled, 1);
}

// In both lists typing moves the highlight to a matching entry. In the folder list that opens
// nothing, while in the map list the highlighted map is also chosen.
TEST_F(OpenFileDialogTest, TypingInTheListsMovesToTheEntryThatStartsWithTheText) {
    for (const char* folder : {"Alpha", "beta", "bravo", "charlie"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(folder)));
    touch(QStringLiteral("apple.map"));
    touch(QStringLiteral("banana.map"));
    touch(QStringLiteral("banana.p2"));
    refresh();
    // The keys typed here all belong to one search, however slow the machine is.
    int interval = QApplication::keyboardInputInterval();
    // In milliseconds, so ten minutes. The setting belongs to the whole application, which is why
    // the old value is put back at the end.
    QApplication::setKeyboardInputInterval(600000);
    struct Step {
        bool afresh; // an arrow key first ends the search before
        const char* keys;
        const char* folder;
    };
    // Steps that are not afresh build on the search before: "b" finds beta, and "r" makes it "br",
    // which finds bravo. "A" is found by "a", so case does not count. A repeated "b" moves from
    // beta to bravo and then round to beta again.
    const Step steps[] =
        {
            {true, "b", "beta"},  {false, "r", "bravo"}, {true, "c", "charlie"},
            {true, "a", "Alpha"}, {true, "b", "beta"},   {false, "b", "bravo"},
            {false, "b", "beta"}, // the same letter again goes round the entries it starts
        };
    QListWidget* folders = dialog->Dir1();
    QString shown = dialog->currentFolder();
    for (const Step& step : steps) {
        if (step.afresh)
            QTest::keyClick(folders, Qt::Key_Home);
        QTest::keyClicks(folders, QString::fromLatin1(step.keys));
        ASSERT_NE(folders->currentItem(), nullptr) << step.keys;
        EXPECT_EQ(folders->currentItem()->text().trimmed(), QString::fromLatin1(step.folder))
            << step.keys;
        // Typing only moves the highlight: the folder shown stays.
        EXPECT_EQ(dialog->currentFolder(), shown);
    }

    // Both letters fit banana.map and neither apple.map, so one map is chosen, and its p2 makes
    // player 2 the own race.
    QTest::keyClicks(dialog->File1(), QStringLiteral("ba"));
    EXPECT_EQ(highlightedFile(), QStringLiteral("banana.map"));
    EXPECT_EQ(program.MapFilePath, path(QStringLiteral("banana.map")));
    EXPECT_EQ(program.OwnRace, 2);
    QApplication::setKeyboardInputInterval(interval);
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace halvorn
