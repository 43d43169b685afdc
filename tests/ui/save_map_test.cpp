/*
 * Triggers the main window's save and export actions and checks what reaches the disk, the message
 * list and the save proposals. Most tests load a copy of the sample game, save, and compare the
 * written image with the shown picture pixel by pixel. The fixture's hooks take the place of real
 * dialogs: saveAnswerPath is the reply to a save dialog, saveProposals collects the paths offered
 * and messages the texts. The last test takes out the message hook, so real modal boxes open and a
 * callback has to close them.
 */
#include "ui/main_window.h"
#include "ui/picture_box.h"
#include "ui/planet_grid_window.h"
#include "window_fixture_helpers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace halvorn {
namespace {

class SaveMapTest : public WindowFixture {
  protected:
    // The game copy of the latest loadWithYear call; the tests build their expected paths from it.
    QString folder;

    // Messages are cleared last, so a test counts just what its own actions report. A failed
    // ASSERT here returns from this helper, not from the test that called it.
    void loadWithYear(const QString& year) {
        folder = copyOfSample();
        load(folder, year);
        ASSERT_EQ(state.PlanetCount, 30);
        click(ov::Universe);
        messages.clear();
    }
    void save() { window->mnuSave()->trigger(); }
    // The saved file holds exactly the picture's pixels.
    void expectPictureIn(const QString& path) {
        QImage saved(path, "BMP");
        ASSERT_FALSE(saved.isNull()) << path.toStdString();
        // QImage equality also compares the pixel format, and a file may load in another format
        // than the picture has, so both sides are converted to RGB32 first.
        QImage shown = picture().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(saved.size(), shown.size());
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), shown);
    }
};

TEST_F(SaveMapTest, WritesTheMapIntoTheGameFolderThenSaysSo) {
    struct Case {
        const char* year;
        const char* name;
    };
    // An empty year drops the number together with the space before it.
    const Case cases[] = {{"2450", "Universe Map 2450.bmp"}, {"", "Universe Map.bmp"}};
    for (const Case& c : cases) {
        loadWithYear(QString::fromLatin1(c.year));
        QString path = QDir::toNativeSeparators(QDir(folder).filePath(QString::fromLatin1(c.name)));
        // The message comes last: the picture is already in the file when it shows.
        bool existedAtMessage = false;
        onMessage = [&](const QString&) { existedAtMessage = QFileInfo::exists(path); };
        save();
        // The callback refers to locals of this pass, so it has to be gone before they are.
        onMessage = nullptr;
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0], QStringLiteral("Map saved to ") + path);
        EXPECT_TRUE(existedAtMessage);
        expectPictureIn(path);
        EXPECT_TRUE(saveProposals.empty());
        QDir(folder).removeRecursively();
    }
}

TEST_F(SaveMapTest, SavingAgainReplacesTheFile) {
    loadWithYear(QStringLiteral("2450"));
    QString path = QDir(folder).filePath(QStringLiteral("Universe Map 2450.bmp"));
    save();
    // Another view is chosen between the saves, so the file has to match the second picture, not
    // the first.
    click(ov::Owned);
    save();
    EXPECT_EQ(messages.size(), 2u);
    expectPictureIn(path);
    // One bitmap in the folder shows that the second save did not go to a new name beside the
    // first.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.bmp")}),
              QStringList{QStringLiteral("Universe Map 2450.bmp")});
}

TEST_F(SaveMapTest, AFailedWriteShowsOnlyTheFailure) {
    loadWithYear(QStringLiteral("2450"));
    QString path =
        QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("Universe Map 2450.bmp")));
    // A folder where the file would be: the write fails even for root.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Universe Map 2450.bmp")));
    save();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(
        messages[0].startsWith(QStringLiteral("Could not save to ") + path + QStringLiteral(": ")))
        << messages[0].toStdString();
    // The folder in the way has to survive: a failed save may not clear it to make room.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// Without a game the picture is black: neither save offers to write it, and the status row
// says why.
TEST_F(SaveMapTest, WithoutAGameNothingIsOfferedAndTheStatusRowSaysWhy) {
    // A path stands ready as the answer, so an action that did ask and write would leave a file
    // for the last check to find.
    saveAnswerPath = games.filePath(QStringLiteral("chosen.bmp"));
    for (QAction* save : {window->mnuSave(), window->mnuSaveAs()}) {
        // Cleared for each action, so the note left by the first cannot satisfy the check on the
        // second.
        window->statusNote()->clear();
        save->trigger();
        EXPECT_EQ(window->statusNote()->text(),
                  QStringLiteral("A game must be loaded first: File, Load Data"))
            << save->text().toStdString();
    }
    EXPECT_TRUE(saveProposals.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(QFileInfo::exists(saveAnswerPath));
}

class SaveMapAsTest : public SaveMapTest {
  protected:
    // A fatal failure in loadWithYear during SetUp keeps the test body from running, so the tests
    // can rely on a loaded game.
    void SetUp() override {
        SaveMapTest::SetUp();
        loadWithYear(QStringLiteral("2450"));
        click(ov::Owned);
        messages.clear();
    }
};

TEST_F(SaveMapAsTest, ProposesTheMapNameInTheGameFolderAndWritesEitherFormat) {
    EXPECT_EQ(window->mnuSaveAs()->text(), QStringLiteral("Save Map As..."));
    struct Case {
        const char* name;
        const char* format;
    };
    // The suffix of the answered path decides the format, in either letter case.
    const Case cases[] = {{"turn.png", "PNG"}, {"turn.bmp", "BMP"}, {"TURN.PNG", "PNG"}};
    for (const Case& c : cases) {
        saveProposals.clear();
        messages.clear();
        saveAnswerPath = games.filePath(QString::fromLatin1(c.name));
        window->mnuSaveAs()->trigger();
        ASSERT_EQ(saveProposals.size(), 1u);
        // The proposal is the same in each pass, even after an earlier pass has saved under
        // another path.
        EXPECT_EQ(QDir::fromNativeSeparators(saveProposals[0]),
                  QDir(folder).filePath(QStringLiteral("Universe Map 2450.bmp")));
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0],
                  QStringLiteral("Map saved to ") + QDir::toNativeSeparators(saveAnswerPath));
        QFile written(saveAnswerPath);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        QByteArray head = written.read(4);
        // The leading bytes tell the real format whatever the file is called. Each line compares
        // two booleans: for turn.bmp the first is true on both sides and the second false on both.
        EXPECT_EQ(head.startsWith("BM"), std::string(c.format) == "BMP") << c.name;
        EXPECT_EQ(head.startsWith("\x89PNG"), std::string(c.format) == "PNG") << c.name;
        written.close();
        QImage saved(saveAnswerPath, c.format);
        ASSERT_FALSE(saved.isNull()) << c.name;
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
                  picture().convertToFormat(QImage::Format_RGB32))
            << c.name;
    }
    // "Save Map" itself still writes the specified name without asking.
    saveProposals.clear();
    window->mnuSave()->trigger();
    EXPECT_TRUE(saveProposals.empty());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Universe Map 2450.bmp")));
}

TEST_F(SaveMapAsTest, ACancelWritesNothingAndOnlyARegularFileIsReplaced) {
    // An empty answer path acts as a cancelled dialog.
    saveAnswerPath.clear();
    window->mnuSaveAs()->trigger();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(
        QDir(games.path())
            .entryList(QStringList{QStringLiteral("*.png"), QStringLiteral("*.bmp")}, QDir::Files)
            .size(),
        0);

    saveAnswerPath = games.filePath(QStringLiteral("taken.png"));
    ASSERT_TRUE(QDir(games.path()).mkdir(QStringLiteral("taken.png")));
    window->mnuSaveAs()->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Could not save to ")))
        << messages[0].toStdString();
    EXPECT_TRUE(QFileInfo(saveAnswerPath).isDir());
#ifndef _WIN32
    messages.clear();
    saveAnswerPath = games.filePath(QStringLiteral("pipe.bmp"));
    // A named pipe exists but is no regular file. Opening one for writing can block until a reader
    // comes, so the save has to refuse it beforehand. Replacing it with a picture would fail the
    // S_ISFIFO check below.
    ASSERT_EQ(mkfifo(saveAnswerPath.toLocal8Bit().constData(), 0600), 0);
    window->mnuSaveAs()->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Could not save to ")))
        << messages[0].toStdString();
    struct stat info {};
    ASSERT_EQ(stat(saveAnswerPath.toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
#endif
}

TEST_F(SaveMapAsTest, ThePlanetGridExportsTheSameCsvAsTheBatchTool) {
    QString csvPath = games.filePath(QStringLiteral("planets.csv"));
    saveAnswerPath = csvPath;
    // Set up before the trigger, because a modal window runs its own event loop inside that call.
    // A failed ASSERT leaves just the callback, so the count of proposals afterwards also catches
    // an export that never happened.
    WhenModal([](QWidget* modal) {
        auto* grid = qobject_cast<PlanetGridWindow*>(modal);
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(grid->mnuExportCsv(), nullptr);
        EXPECT_EQ(grid->mnuExportCsv()->text(), QStringLiteral("Export CSV..."));
        grid->mnuExportCsv()->trigger();
    });
    window->mnuGrid()->trigger();
    ASSERT_EQ(saveProposals.size(), 1u);
    EXPECT_EQ(QDir::fromNativeSeparators(saveProposals[0]),
              QDir(folder).filePath(QStringLiteral("Planet Grid 2450.csv")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              QStringLiteral("Planet table saved to ") + QDir::toNativeSeparators(csvPath));

    QProcess cli;
    cli.start(QStringLiteral(HALVORN_BINARY_DIR "/halvorn-cli"),
              {QStringLiteral("tables"), folder + QStringLiteral("/Game.map"),
               QStringLiteral("--year"), QStringLiteral("2450"), QStringLiteral("--csv")});
    // This is also false when the tool could not be started. The exit code means something only
    // once the process has finished.
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    QByteArray printed = cli.readAllStandardOutput();
    QFile written(csvPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a change to separators, quoting or number format in one exporter
    // has to appear in the other too.
    EXPECT_EQ(written.readAll(), printed);
    // Two empty outputs would be equal as well; the header row shows that a table was really
    // printed.
    EXPECT_TRUE(printed.startsWith("Number,MapX,MapY,Name,"));
}

TEST_F(SaveMapAsTest, TheRealBoxesCarryTheIconOfTheirKind) {
    // The other hooks stay in place, so saveAnswerPath still answers the save dialog of the
    // recording case. The game is loaded again into the remade window.
    MainWindowHooks hooks = recordingHooks();
    hooks.message = nullptr;
    remakeWindow(hooks);
    load(folder, QStringLiteral("2450"));
    struct Case {
        std::function<void()> act;
        QMessageBox::Icon icon;
        const char* startsWith;
    };
    // The cases share one window and one folder and run in this order. The last removes Game.HVN,
    // so a case added after it would have to do without that file.
    const Case cases[] = {
        {[this] { window->SaveHVN_Click(); }, QMessageBox::Information, "Saved to "},
        {[this] { window->mnuSave()->trigger(); }, QMessageBox::Information, "Map saved to "},
        {[this] {
             saveAnswerPath = folder + QStringLiteral("/Game-history.sqlite");
             window->mnuRecordTurn()->trigger();
         },
         QMessageBox::Information, "Recorded the turn of 2450 in "},
        {[this] {
             QFile::remove(folder + QStringLiteral("/Game.HVN"));
             click(ov::DisplayHVN);
         },
         QMessageBox::Warning, "No file found for this map"},
    };
    for (const Case& c : cases) {
        // NoIcon and an empty text match no case, so both checks fail if no box appears.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            // Icon and text are copied out before the click, since the box may no longer exist
            // once the action returns. The click on Ok ends the modal loop; without it the action
            // would not come back.
            icon = box->icon();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        c.act();
        EXPECT_EQ(icon, c.icon) << c.startsWith;
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.startsWith))) << text.toStdString();
    }
}

} // namespace
} // namespace halvorn
