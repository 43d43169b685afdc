/*
 * Drives the main window through its menus, overlay buttons and dialogs, and compares captions,
 * control states and picture pixels with the shared program and state. A load fills the controls
 * but leaves the map black, so a test that looks at the picture loads a game, draws something and
 * then reads picture(). The fixture records messages and questions in lists, and a modal window is
 * handled by a WhenModal callback set before the action that opens it. Swatches, combo entries and
 * planet rows count from 0, while race numbers, as used in program.RaceColours, count from 1.
 */
#include "generation/caption.h"
#include "ui/main_window.h"
#include "ui/open_file_dialog.h"
#include "ui/path_text.h"
#include "ui/picture_box.h"
#include "ui/race_colour_dialog.h"
#include "view/map_coordinates.h"
#include "window_fixture_helpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace halvorn {
namespace {

// Filled in during static initialisation, normally before main() runs, so SampleGameFolder() has
// to work without a QApplication object.
const QString SampleFolder = SampleGameFolder();

// The mask drops the alpha byte: an opaque black pixel reads 0xff000000 and would otherwise count
// as lit. An image without pixels counts as black.
bool allBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0)
                return false;
    return true;
}

// Counts the pixels that are not pure black, with alpha masked off as in allBlack(); even a colour
// of (1, 0, 0) counts as lit.
int litPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) != 0 ? 1 : 0;
    return count;
}

class MainWindowTest : public WindowFixture {
  protected:
    // The picture pixel at the centre of planet row `row` (0-based).
    QRgb planetPixel(std::size_t row) const {
        const PlanetRow& planet = state.planets[row];
        // MapToPicture() answers in picture units, of which PictureUnits span the whole image, so
        // the result is scaled to pixels. A point at half of PictureUnits in an image 600 pixels
        // wide lands on pixel 300, whatever size the window has.
        PicturePoint at =
            MapToPicture(state.view, planet[col::MapX].Val(), planet[col::MapY].Val());
        QImage image = picture();
        return image.pixel(static_cast<int>(at.x * image.width() / PictureUnits),
                           static_cast<int>(at.y * image.height() / PictureUnits));
    }
    // Returns a 0-based row for planetPixel(). When no planet matches, ADD_FAILURE marks the test
    // as failed without leaving it, and row 0 is returned just so that the function has a value.
    std::size_t firstPlanetOfRace(int race) const {
        for (std::size_t i = 0; i < state.planets.size(); ++i)
            if (state.planets[i][col::RaceIndex].Val() == race)
                return i;
        ADD_FAILURE() << "no planet of race " << race;
        return 0;
    }
};

TEST_F(MainWindowTest, StartsWithTheVersionCaptionAndNothingToDraw) {
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(VersionCaption()));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Halvorn for Stars!   Version ")));
    for (int k = 0; k <= ov::DisplayHVN; ++k)
        EXPECT_FALSE(window->OvButt(k)->isEnabled()) << k;
    EXPECT_FALSE(window->EstHab()->isEnabled());
    EXPECT_FALSE(window->Combo1()->isEnabled());
    EXPECT_FALSE(window->mnuOver()->menuAction()->isEnabled());
    for (int k = 0; k < MaxRaces; ++k)
        EXPECT_FALSE(window->RaceC(k)->isVisible()) << k;
    EXPECT_EQ(program.LastFolder, FindInstallFolder({"", PathToStd(home.path())}));
    EXPECT_EQ(state.DrawColours[1], (Rgb{255, 255, 255}));
    EXPECT_EQ(state.DrawColours[7], (Rgb{255, 0, 255}));
    // The tab texts are compared as one list, so a tab that is added, dropped or moved fails here.
    QStringList tabs;
    for (int i = 0; i < window->Detail()->count(); ++i)
        tabs << window->Detail()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Planet"), QStringLiteral("Minerals"),
                                 QStringLiteral("Pop."), QStringLiteral("Hab"),
                                 QStringLiteral("HVN"), QStringLiteral("Fleets")}));
}

// A press on a control that needs a game, before one is loaded, is answered in the status row
// and changes nothing; once a game is loaded the same presses draw.
TEST_F(MainWindowTest, WithoutAGameTheOverlayControlsSayThatAGameMustBeLoadedFirst) {
    const QString note = QStringLiteral("A game must be loaded first: File, Load Data");
    QLabel* status = window->statusNote();
    EXPECT_TRUE(status->text().isEmpty());
    // These controls are disabled until a game is loaded. A disabled Qt button emits no clicked
    // signal, so the note cannot come from the slots that draw the overlays.
    std::vector<QWidget*> controls{window->EstHab()};
    for (int k = 0; k <= ov::DisplayHVN; ++k)
        controls.push_back(window->OvButt(k));
    for (QWidget* control : controls) {
        // Clearing the row first makes sure that the note was set by this press and is not left
        // over from the control before.
        status->clear();
        QTest::mouseClick(control, Qt::LeftButton);
        EXPECT_EQ(status->text(), note) << control->toolTip().toStdString();
        EXPECT_TRUE(status->isVisible());
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(allBlack(picture()));
    // A press that was merely answered must not leave a button ticked, or the overlay would count
    // as chosen when a game is loaded later.
    for (int k = 0; k <= ov::DisplayHVN; ++k)
        EXPECT_FALSE(state.buttons.ticked[k]) << k;

    load(SampleFolder);
    click(ov::Universe);
    EXPECT_TRUE(state.buttons.ticked[ov::Universe]);
    EXPECT_FALSE(allBlack(picture()));
    EXPECT_NE(status->text(), note);
}

// "Load && Generate Data" leaves the map black: the status row says what was read.
TEST_F(MainWindowTest, TheStatusRowSaysWhatTheLoadRead) {
    struct Case {
        QString folder;
        QString year;
        const char* summary;
    };
    // The three loads follow one another in the same window, so the row has to be rewritten for
    // each. The old-report game is summed up without a year or a number of reports, and the third
    // case reads the first folder again under the year 2483, which shows that the typed year
    // reaches the text.
    const Case cases[] = {
        {SampleFolder, QStringLiteral("2420"),
         "Game.map: 30 planets, 4 races, year 2420, 4 reports"},
        {SampleOldGameFolder(), QString(), "Game.map: 12 planets, 3 races, old report"},
        {SampleFolder, QStringLiteral("2483"),
         "Game.map: 30 planets, 4 races, year 2483, 4 reports"},
    };
    for (const Case& c : cases) {
        load(c.folder, c.year);
        EXPECT_EQ(window->statusNote()->text(), QString::fromLatin1(c.summary));
        EXPECT_TRUE(window->statusNote()->isVisible()) << c.summary;
        EXPECT_TRUE(allBlack(picture())) << c.summary;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, OverlayButtonsCarryTheirTooltips) {
    // The position in this array is the overlay's number, so the texts must keep the order of the
    // ov constants. An overlay added up to DisplayHVN needs its text here too, or the loop would
    // read past the end.
    const char* tooltips[] = {"Clear Map",
                              "Zoom In (Keeps existing Overlays)",
                              "Show Universe",
                              "Show Borders",
                              "Show Biggest is Best Borders",
                              "Show Hab values for your Race",
                              "Show Planets Owned",
                              "Show Current Scanned Planets",
                              "Show Difficulty of Attack",
                              "Show Growth",
                              "Display HVN"};
    for (int k = 0; k <= ov::DisplayHVN; ++k) {
        EXPECT_EQ(window->OvButt(k)->toolTip(), QString::fromLatin1(tooltips[k])) << k;
        EXPECT_TRUE(window->OvButt(k)->isCheckable()) << k;
        EXPECT_FALSE(window->OvButt(k)->icon().isNull()) << k;
    }
    EXPECT_EQ(window->OvButt(ov::DisplayHVN)->text(), QStringLiteral("HVN"));
    EXPECT_EQ(window->EstHab()->text(), QStringLiteral("Show Est Hab"));
    EXPECT_EQ(window->RaceC(0)->toolTip(), QStringLiteral("Click to Change Colour"));
}

TEST_F(MainWindowTest, DataAndHelpMenusOpenTheirWindowsWithOrWithoutAGame) {
    struct Case {
        QAction* action;
        const char* title;
    };
    const Case cases[] = {
        {window->mnuGrid(), "Planet Grid"},
        {window->mnuGrid2(), "Empire Statistics"},
        {window->mnuFleetGrid(), "Fleet Grid"},
        {window->mnuAbout(), "About Halvorn for Stars!"},
        {window->mnuKey(), "Key"},
        {window->mnuThanks(), "Special Thanks to"},
    };
    // The run without a game has to come first, because the game loaded for the second run stays
    // loaded.
    for (bool withGame : {false, true}) {
        if (withGame)
            load(SampleFolder);
        for (const Case& c : cases) {
            EXPECT_TRUE(c.action->isEnabled()) << c.title;
            // Starts empty for each entry, so an entry that opens no window fails the comparison
            // instead of passing with the title of the one before.
            QString seen;
            WhenModal([&seen](QWidget* modal) { seen = modal->windowTitle(); });
            c.action->trigger();
            EXPECT_EQ(seen, QString::fromLatin1(c.title)) << withGame;
        }
    }
    EXPECT_TRUE(messages.empty());
}

// In a Qt menu text the & stands before the letter that serves as access key, so "E&xit" answers
// to X. Comparing the raw texts checks these letters, and the list also fixes the order of the
// menus.
TEST_F(MainWindowTest, MenuEntriesCarryTheirAccessKeys) {
    QStringList menus;
    for (QAction* action : window->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Overlays"),
                                  QStringLiteral("&Data"), QStringLiteral("&Help")}));
    EXPECT_EQ(window->mnuExit()->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(window->mnuGrid()->text(), QStringLiteral("Planet &Grid"));
    EXPECT_EQ(window->mnuGrid2()->text(), QStringLiteral("&Empire Statistics"));
    EXPECT_EQ(window->mnuFleetGrid()->text(), QStringLiteral("&Fleet Grid"));
    EXPECT_EQ(window->mnuThanks()->text(), QStringLiteral("&Thanks to..."));
}

TEST_F(MainWindowTest, ResizingMovesTheMapAndRaceColumnUnlessTheWindowIsTooSmall) {
    QWidget* client = window->centralWidget();
    window->resize(1200, 900);
    // Lets the resize event and the layout that follows from it run before the geometry is read.
    QApplication::processEvents();
    QRect map = window->Universe()->geometry();
    EXPECT_EQ(map.width(), map.height());
    // The divisions are whole-number ones: the map ends 335 / 15 = 22 pixels above the client
    // area's bottom edge, the swatches start 1020 / 15 = 68 pixels from its right edge, and the
    // tabs begin 100 / 15 = 6 pixels beyond the map's width. QRect::bottom() is the last row
    // inside the rectangle, hence the + 1.
    EXPECT_NEAR(map.bottom() + 1, client->height() - (1585 - 690 - 560) / 15, 2);
    EXPECT_NEAR(window->RaceC(0)->geometry().left(), client->width() - (1140 - 120) / 15, 1);
    EXPECT_NEAR(window->Detail()->geometry().left(), map.width() + 100 / 15, 1);
    // At this size no new layout is made, so the map must keep exactly the rectangle it got at
    // 1200 by 900.
    window->resize(150, 120);
    QApplication::processEvents();
    EXPECT_EQ(window->Universe()->geometry(), map);
}

TEST_F(MainWindowTest, LoadingTheSampleGameFillsTheWindow) {
    load(SampleFolder, QStringLiteral("2420"));
    EXPECT_TRUE(messages.empty());
    // The year is in the caption because one was typed; a load without it gives just "{ Game.map
    // }", as a later test expects.
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(VersionCaption()) +
                                         QStringLiteral("  { Game.map  Year: 2420 }"));
    EXPECT_EQ(state.PlanetCount, 30);
    ASSERT_EQ(state.RaceCount, 4);
    for (int k = 0; k <= ov::DisplayHVN; ++k) {
        EXPECT_TRUE(window->OvButt(k)->isEnabled()) << k;
        EXPECT_FALSE(window->OvButt(k)->isChecked()) << k;
    }
    EXPECT_TRUE(window->EstHab()->isEnabled());
    EXPECT_TRUE(window->Combo1()->isEnabled());
    EXPECT_TRUE(window->mnuOver()->menuAction()->isEnabled());
    EXPECT_TRUE(window->mnuTerra()->isEnabled());
    EXPECT_TRUE(window->mnuStarGate()->isEnabled());
    ASSERT_EQ(window->Combo1()->count(), 4);
    EXPECT_EQ(window->Combo1()->currentIndex(), 0);
    // The loop runs over the slots for MaxRaces, not just the four in use: from slot 4 on, the
    // names must be empty and the swatches hidden, so that no race of another game could linger
    // there.
    for (int k = 0; k < MaxRaces; ++k) {
        QString name = k < 4 ? window->Combo1()->itemText(k) : QString();
        EXPECT_EQ(window->Race(k)->text(), name) << k;
        EXPECT_EQ(window->RName(k)->text(), name) << k;
        EXPECT_EQ(window->RaceC(k)->isVisible(), k < 4) << k;
    }
    // Combo entry 0 is race number 1 in program.races.
    EXPECT_EQ(window->Combo1()->itemText(0).toStdString(),
              program.races(field::RaceName, 1).textForm());
    // Each visible swatch shows its race's colour.
    for (int k = 0; k < 4; ++k) {
        // Swatch k belongs to race k + 1. The lower limit of 20 pixels tells a filled swatch from
        // a few stray pixels of the same colour.
        Rgb c = program.RaceColours[k + 1];
        EXPECT_GT(PixelsOf(window->RaceC(k)->image(), qRgb(c.red, c.green, c.blue)), 20) << k;
    }
    EXPECT_EQ(window->ProgressBar1()->maximum(), state.view.GridCount + 1);
    EXPECT_TRUE(allBlack(picture()));
}

// A ticked overlay button stands out from the others in the highlight colour, and loses it when
// unticked.
TEST_F(MainWindowTest, ATickedOverlayButtonShowsInTheHighlightColour) {
    load(SampleFolder);
    QToolButton* button = window->OvButt(ov::Universe);
    const QRgb highlight = button->palette().color(QPalette::Highlight).rgb();
    // Grabs the button again on each call, so it reports the look at that moment and has to be
    // called after the click it is meant to judge.
    auto highlighted = [&] { return PixelsOf(button->grab().toImage(), highlight); };
    const int area = button->width() * button->height();
    // The two limits lie well apart so that a few pixels of the icon or frame in the highlight
    // colour do no harm: a button of 30 by 30 pixels must have fewer than 45 when unticked and
    // more than 180 when ticked.
    EXPECT_LT(highlighted(), area / 20);
    click(ov::Universe);
    ASSERT_TRUE(button->isChecked());
    EXPECT_GT(highlighted(), area / 5);
    click(ov::Universe);
    ASSERT_FALSE(button->isChecked());
    EXPECT_LT(highlighted(), area / 20);
}

TEST_F(MainWindowTest, TickingOverlaysDrawsAndClearMapUnticksThem) {
    load(SampleFolder);
    EXPECT_EQ(window->windowTitle(),
              QString::fromStdString(VersionCaption()) + QStringLiteral("  { Game.map }"));
    click(ov::Universe);
    EXPECT_TRUE(state.buttons.ticked[ov::Universe]);
    EXPECT_TRUE(window->OvButt(ov::Universe)->isChecked());
    EXPECT_GT(PixelsOf(picture(), qRgb(255, 255, 255)), 20);
    // The window's own focus; the offscreen platform may keep the hidden dialog active.
    EXPECT_EQ(window->focusWidget(), window->Universe());
    click(ov::Owned);
    // RaceIndex and RaceColours use the same numbering, so race 2 is looked up without the shift
    // that the swatches need. The Owned overlay has to be drawn before its colour can be found at
    // the planet.
    std::size_t planet = firstPlanetOfRace(2);
    Rgb c = program.RaceColours[2];
    EXPECT_EQ(planetPixel(planet) & 0xffffff, qRgb(c.red, c.green, c.blue) & 0xffffff);

    click(ov::ClearMap);
    // Clear Map is a checkable button itself, so the loop also covers that it does not stay ticked
    // after doing its work.
    for (int k = 0; k <= ov::DisplayHVN; ++k) {
        EXPECT_FALSE(state.buttons.ticked[k]) << k;
        EXPECT_FALSE(window->OvButt(k)->isChecked()) << k;
    }
    EXPECT_TRUE(allBlack(picture()));
}

TEST_F(MainWindowTest, OverlayMenuDrawsOverTheMapAndTheStargatesAsk) {
    load(SampleFolder);
    // The entry is picked by its text; if it were renamed nothing would be triggered, and the
    // pixel count below would fail because the map is still black.
    for (QAction* action : window->mnuOver()->actions()) {
        if (action->text() == QStringLiteral("Show Names"))
            action->trigger();
    }
    EXPECT_GT(litPixels(picture()), 100);
    // The reply has to be set before the trigger, because the question is put and answered while
    // trigger() runs. Exactly one question is expected, and no message.
    answerYes = false;
    window->mnuStarGate()->trigger();
    EXPECT_EQ(questions, std::vector<QString>{
                             QStringLiteral("Stargate Network: Show Safe gating distance only?")});
    EXPECT_TRUE(messages.empty());
}

// "Fleets" marks the own fleets of the sample's fleet dump in the race's colour, and the
// picture drawn again at another size still shows them.
TEST_F(MainWindowTest, TheFleetsEntryMarksTheFleetsAndIsDrawnAgainOnResize) {
    load(SampleFolder);
    QAction* fleets = nullptr;
    for (QAction* action : window->mnuOver()->actions())
        if (action->text() == QStringLiteral("Fleets"))
            fleets = action;
    // The pointer stays null when no entry is called "Fleets", and the test must stop before using
    // it.
    ASSERT_NE(fleets, nullptr);
    fleets->trigger();
    // Works out the marker's pixel from the current view and picture on each call, so the same
    // check holds after the resize has changed the scale.
    auto ownFleetShown = [&] {
        const FleetRow& own = state.fleets[1]; // in deep space: the marker is on the fleet
        EXPECT_EQ(own.owner, state.OwnRaceName);
        // A fleet has game coordinates, which become map coordinates first, then picture units,
        // then a pixel of the image. Planet rows already carry MapX and MapY, so planetPixel() can
        // leave out the first step.
        MapPoint map = MapFromGame(state.view, own.x, own.y);
        PicturePoint at = MapToPicture(state.view, map.x, map.y);
        QPoint pixel = imagePixel(QPointF(at.x, at.y));
        Rgb c = program.RaceColours[own.raceIndex];
        return picture().pixel(pixel) == qRgb(c.red, c.green, c.blue);
    };
    EXPECT_TRUE(ownFleetShown());
    const int width = picture().width();
    // The spy is connected before the resize so that it sees the timeout of the settle timer,
    // after which the picture has its new size. The wait gives up after 10 seconds.
    QSignalSpy settled(window->resizeSettle(), &QTimer::timeout);
    window->resize(window->width() + 200, window->height() + 200);
    ASSERT_TRUE(settled.wait(10000));
    // Without a picture of another width, the check below would just repeat the first one.
    ASSERT_NE(picture().width(), width);
    EXPECT_TRUE(ownFleetShown());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, ShowEstHabDrawsDiscsOverThePicture) {
    load(SampleFolder);
    // No overlay is ticked yet, so any extra lit pixels come from the EstHab press.
    QImage before = picture();
    window->EstHab()->click();
    EXPECT_GT(litPixels(picture()), litPixels(before));
    // A planet never reported is the small dark disc.
    std::size_t unreported = state.planets.size();
    // The number of planets stands for "not found yet"; the loop ends at the first row without an
    // AgeText, and the assertion below stops the test if there is none.
    for (std::size_t i = 0; i < state.planets.size() && unreported == state.planets.size(); ++i)
        if (!state.planets[i][col::AgeText].isSet())
            unreported = i;
    ASSERT_LT(unreported, state.planets.size());
    // planetAt() takes a planet number counted from 1, hence the + 1 on the row.
    QPoint at = imagePixel(planetAt(static_cast<int>(unreported) + 1));
    EXPECT_TRUE(ColourNear(picture(), at.x(), at.y(), qRgb(80, 60, 60), 1));
    EXPECT_TRUE(messages.empty());
}

// The sample map with a report of player 1 that names no owner: a game without races.
QString GameWithoutRaces(const QString& folder) {
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(QFile::copy(SampleFolder + QStringLiteral("/Game.map"),
                            folder + QStringLiteral("/Game.map")));
    QFile sample(SampleFolder + QStringLiteral("/Game.p1"));
    QFile report(folder + QStringLiteral("/Game.p1"));
    EXPECT_TRUE(sample.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.open(QIODevice::WriteOnly));
    report.write(sample.readLine()); // the header
    while (!sample.atEnd()) {
        QByteArray row = sample.readLine();
        // Keeps the rows whose second tab-separated field is empty: a row that starts "A", tab,
        // tab is copied, while one with a name between the two tabs is dropped. value(1) also
        // gives an empty array for a row with fewer fields, so such a row is kept instead of
        // causing an index error.
        if (row.split('\t').value(1).isEmpty())
            report.write(row);
    }
    return folder;
}

TEST_F(MainWindowTest, ShowEstHabWithoutARaceDrawsNothing) {
    load(GameWithoutRaces(games.filePath(QStringLiteral("no-races"))));
    ASSERT_EQ(state.PlanetCount, 30);
    ASSERT_EQ(state.RaceCount, 0);
    ASSERT_EQ(window->Combo1()->count(), 0);
    ASSERT_TRUE(window->EstHab()->isEnabled());
    // The universe is drawn first so that the comparison starts from a picture with content, and a
    // press that wiped the map would be noticed as well.
    click(ov::Universe);
    QImage before = picture();
    window->EstHab()->click();
    EXPECT_EQ(picture(), before);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, FileDialogMessagesShowOverTheDialog) {
    MainWindowHooks hooks = recordingHooks();
    hooks.message = nullptr; // the real message box
    // The window is built anew because it receives its hooks when it is made. The dialog is
    // fetched after this, since one taken earlier would belong to the old window.
    remakeWindow(hooks);
    QString folder = games.filePath(QStringLiteral("lone"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The map is copied without any report file beside it, which is what brings up the message.
    ASSERT_TRUE(QFile::copy(SampleFolder + QStringLiteral("/Game.map"),
                            folder + QStringLiteral("/Game.map")));
    OpenFileDialog* dialog = window->openFileDialog();
    dialog->Dir1_Change(folder);
    ASSERT_EQ(dialog->File1()->count(), 1);
    QWidget* parent = nullptr;
    QString text;
    WhenModal([&](QWidget* modal) {
        parent = modal->parentWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            text = box->text();
    });
    // The message box is modal, so emit returns after the box has ended, and by then the handler
    // above has filled in text and parent.
    emit dialog->File1()->itemClicked(dialog->File1()->item(0));
    EXPECT_EQ(text, QStringLiteral("No Player files found for this map"));
    // A box with the main window as its parent could open behind the file dialog.
    EXPECT_EQ(parent, dialog);
}

TEST_F(MainWindowTest, TheLoadOptionChoosesTheMapInTheFileList) {
    QString folder = copyOfSample();
    // The second map comes before Game.map in the alphabet, which tells a choice by name from one
    // that just takes the first entry of a sorted list.
    ASSERT_TRUE(
        QFile::copy(folder + QStringLiteral("/Game.map"), folder + QStringLiteral("/Another.map")));
    ASSERT_TRUE(window->loadMapFile(folder + QStringLiteral("/Game.map")));
    EXPECT_EQ(state.PlanetCount, 30);
    QListWidget* files = window->openFileDialog()->File1();
    ASSERT_EQ(files->count(), 2);
    ASSERT_NE(files->currentItem(), nullptr);
    EXPECT_EQ(files->currentItem()->text(), QStringLiteral("Game.map"));
}

TEST_F(MainWindowTest, AFailedGenerationKeepsThePreviousGameAndMap) {
    QTemporaryDir copy;
    for (const QString& name : QDir(SampleFolder).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(SampleFolder + QStringLiteral("/") + name, copy.filePath(name)));
    load(copy.path(), QStringLiteral("2420"));
    click(ov::Universe);
    QImage before = picture();
    QString caption = window->windowTitle();

    // The folder and the map are chosen before the dialog is shown, so the handler below has
    // nothing left to do but confirm. The file must still exist at the click, because it is the
    // click that makes the selection.
    OpenFileDialog* dialog = window->openFileDialog();
    dialog->Dir1_Change(copy.path());
    emit dialog->File1()->itemClicked(dialog->File1()->item(0));
    ASSERT_TRUE(QFile::remove(copy.filePath(QStringLiteral("Game.map"))));
    WhenModal([](QWidget* modal) {
        QTest::mouseClick(qobject_cast<OpenFileDialog*>(modal)->Command1(), Qt::LeftButton);
    });
    window->mnuMap()->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(
        messages[0].contains(QDir::toNativeSeparators(copy.filePath(QStringLiteral("Game.map")))))
        << messages[0].toStdString();
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(state.PlanetCount, 30);
    EXPECT_TRUE(window->OvButt(ov::Universe)->isChecked());
    EXPECT_TRUE(window->OvButt(ov::Borders)->isEnabled());
    EXPECT_TRUE(window->EstHab()->isEnabled());
    EXPECT_TRUE(window->mnuOver()->menuAction()->isEnabled());
    // The whole image is compared, so a failed load that cleared or redrew even part of the map
    // would be found.
    EXPECT_EQ(picture(), before);
}

// A clicked map is not enough to start a load. The dialog is closed from its window first, with no
// game loaded, and then ended through Command2 with one loaded; in both cases the caption and
// planet count stay as they were.
TEST_F(MainWindowTest, NoGenerationWithoutAConfirmedSelection) {
    OpenFileDialog* dialog = window->openFileDialog();
    dialog->Dir1_Change(SampleFolder);
    emit dialog->File1()->itemClicked(dialog->File1()->item(0));
    WhenModal([](QWidget* modal) { modal->close(); });
    window->mnuMap()->trigger();
    EXPECT_EQ(state.PlanetCount, 0);
    EXPECT_EQ(window->windowTitle(), QString::fromStdString(VersionCaption()));

    load(SampleFolder);
    QString caption = window->windowTitle();
    WhenModal([](QWidget* modal) {
        QTest::mouseClick(qobject_cast<OpenFileDialog*>(modal)->Command2(), Qt::LeftButton);
    });
    window->mnuMap()->trigger();
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(state.PlanetCount, 30);
}

TEST_F(MainWindowTest, ANewColourShowsOnTheSwatchAndInTheNextRedraw) {
    load(SampleFolder);
    // The overlay is ticked before the colour changes, so the redraw that follows the dialog has
    // owned planets to paint.
    click(ov::Owned);
    const Rgb fresh{10, 200, 250};
    WhenModal([fresh](QWidget* modal) {
        auto* editor = qobject_cast<RaceColourDialog*>(modal);
        ASSERT_NE(editor, nullptr);
        // Swatch 2 stands for race 3, which is why the new colour is looked up below as
        // RaceColours[3] and on a planet of race 3.
        EXPECT_EQ(editor->swatchIndex(), 2);
        editor->RedSlide()->setValue(fresh.red);
        editor->GreenSlide()->setValue(fresh.green);
        editor->BlueSlide()->setValue(fresh.blue);
        QTest::mouseClick(editor->butOK(), Qt::LeftButton);
    });
    QTest::mouseClick(window->RaceC(2), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(program.RaceColours[3], fresh);
    QRgb pixel = qRgb(fresh.red, fresh.green, fresh.blue);
    EXPECT_GT(PixelsOf(window->RaceC(2)->image(), pixel), 20);
    // Nothing is clicked between the dialog and this check, so the map must have been redrawn by
    // accepting the colour.
    EXPECT_EQ(planetPixel(firstPlanetOfRace(3)) & 0xffffff, pixel & 0xffffff);

    // A new generation brings the default colours back.
    load(SampleFolder);
    EXPECT_NE(program.RaceColours[3], fresh);
}

TEST_F(MainWindowTest, ExitClosesTheWindowAndEndsTheProgram) {
    // The spy is connected before the trigger, since the signal is sent while trigger() runs. The
    // count of 1 also rules out a second signal for the same exit.
    QSignalSpy closed(window.get(), &MainWindow::closed);
    window->mnuExit()->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace halvorn
