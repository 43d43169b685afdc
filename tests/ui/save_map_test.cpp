/*
 * The tests trigger the save menu action and check the file written, the messages shown and the
 * paths proposed to the user. With a game loaded, the map goes straight into the game's folder
 * under a name built from the year; without one, the user is asked for a path. The fixture records
 * messages and proposals in lists that keep growing, so expected counts include earlier saves in
 * the same test.
 */
#include "ui/main_window.h"
#include "ui/picture_box.h"
#include "window_fixture_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(MapImageName, CarriesTheYearAfterABlank) {
    struct Case {
        int year;
        const char* name;
    };
    // Zero and negative years count as no year and leave the name without a number; 1 is the
    // lowest year that appears in it.
    const Case cases[] = {
        {0, "Universe Map.bmp"},
        {-3, "Universe Map.bmp"},
        {2450, "Universe Map 2450.bmp"},
        {1, "Universe Map 1.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapImageName(c.year), c.name) << c.year;
}

class SaveMapTest : public WindowFixture {
  protected:
    QString folder;

    // Loads a fresh copy of the sample and draws the universe view. Messages are cleared last, so
    // that later counts cover saving alone. A failed assertion here leaves this helper but does
    // not stop the calling test.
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
        // Both images are brought to one pixel format, since QImage equality also depends on the
        // format. The comparison uses the picture as it is now, so call this before the view
        // changes again.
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
    const Case cases[] = {{"2450", "Universe Map 2450.bmp"}, {"", "Universe Map.bmp"}};
    for (const Case& c : cases) {
        loadWithYear(QString::fromLatin1(c.year));
        // The path is compared with the message text, which uses the platform's own separators.
        QString path = QDir::toNativeSeparators(QDir(folder).filePath(QString::fromLatin1(c.name)));
        // The message comes last: the picture is already in the file when it shows.
        bool existedAtMessage = false;
        onMessage = [&](const QString&) { existedAtMessage = QFileInfo::exists(path); };
        save();
        // The handler refers to locals of this loop pass, so it must be removed before they go out
        // of scope.
        onMessage = nullptr;
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0], QStringLiteral("Map saved to ") + path);
        EXPECT_TRUE(existedAtMessage);
        expectPictureIn(path);
        // With a game folder known, the user must not have been asked for a path.
        EXPECT_TRUE(saveProposals.empty());
        QDir(folder).removeRecursively();
    }
}

TEST_F(SaveMapTest, SavingAgainReplacesTheFile) {
    loadWithYear(QStringLiteral("2450"));
    QString path = QDir(folder).filePath(QStringLiteral("Universe Map 2450.bmp"));
    save();
    // Another view is selected between the saves, so the file is compared with the later picture,
    // and the listing shows that no second bitmap was added beside it.
    click(ov::Owned);
    save();
    EXPECT_EQ(messages.size(), 2u);
    expectPictureIn(path);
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
    // Only the start is compared, because the reason after the colon depends on the system.
    EXPECT_TRUE(
        messages[0].startsWith(QStringLiteral("Could not save to ") + path + QStringLiteral(": ")))
        << messages[0].toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(SaveMapTest, WithoutAGameTheUserChoosesWhere) {
    // No game is loaded in this test, so the proposal is the yearless name in the home folder.
    QString proposed = QDir::home().filePath(QStringLiteral("Universe Map.bmp"));
    // Cancelled: nothing happens.
    save();
    ASSERT_EQ(saveProposals.size(), 1u);
    EXPECT_EQ(saveProposals[0], proposed);
    EXPECT_TRUE(messages.empty());

    QString chosen = games.filePath(QStringLiteral("chosen.bmp"));
    saveAnswerPath = chosen;
    save();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Map saved to ") + QDir::toNativeSeparators(chosen));
    expectPictureIn(chosen);

    // The parent folder does not exist, so the file cannot be created. This failure is the second
    // message, after the successful save above.
    saveAnswerPath = games.filePath(QStringLiteral("missing/chosen.bmp"));
    save();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Could not save to ")))
        << messages[1].toStdString();
}

} // namespace
} // namespace halvorn
