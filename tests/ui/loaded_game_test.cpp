/*
 * Checks that a choice in the file dialog which ends without a new game leaves the loaded game as
 * it was, and that a later successful load replaces it. Two records matter here:
 * program.ReportFormat follows the map clicked in the dialog, while state.loadedGame describes the
 * game on display. The parameterised suite lets the two differ and then looks at the inspector,
 * overlays, menus and save path. The second suite compares the enabled state of the controls
 * before and after a load that fails. A failed load is staged by clicking Game.map and deleting it
 * before Command1 is pressed.
 */
#include "ui/annotation_tools.h"
#include "ui/game_text.h"
#include "ui/main_window.h"
#include "ui/open_file_dialog.h"
#include "ui/path_text.h"
#include "ui/planet_inspector.h"
#include "window_fixture_helpers.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace halvorn {
namespace {

// The colour of the first scanner range discs.
const QRgb ScannerRed = qRgb(64, 0, 0);

// How a choice in the file dialog ends without a new game.
enum class Ending { Cancel, FailedLoad, CancelOnUnsavedAnnotations };

// One run of the parameterised test. The name becomes part of the test's name, so it must be
// unique among the cases and made of letters, digits or underscores.
struct EndingCase {
    Ending ending;
    const char* name;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name;
// without it a failure would show the bytes of the struct.
void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadedGameTest : public WindowFixture, public ::testing::WithParamInterface<EndingCase> {
  protected:
    QString perPlayer;
    QString oldReport;

    // Both folders are copies because the FailedLoad ending deletes the map in oldReport; the
    // sample folders themselves have to stay whole for other tests.
    void SetUp() override {
        WindowFixture::SetUp();
        perPlayer = copyOfSample();
        oldReport = games.filePath(QStringLiteral("sample-old"));
        ASSERT_TRUE(CopyGameFiles(SampleOldGameFolder(), oldReport));
    }

    const InspectorLabels& labels() const { return window->inspector()->labels(); }

    // The first planet (1-based) with a scanner and a known gravity; 0 when there is none.
    int scannerPlanet() const {
        // Planet numbers start at 1 and rows at 0, so planet 5 is state.planets[4]. The result 0
        // therefore cannot be a planet, and the caller stops on it before it would index row -1.
        for (int i = 1; i <= state.PlanetCount; ++i) {
            const PlanetRow& planet = state.planets[i - 1];
            if (planet[col::ScanRange].Val() > 0 && planet[col::Grav].Val() > 0)
                return i;
        }
        return 0;
    }

    // In the dialog: browses to `folder`, clicks its map, types `year`, then `finish` ends it.
    void chooseMapThen(const QString& folder, const QString& year,
                       const std::function<void(OpenFileDialog*)>& finish) {
        inLoadDialog(folder, [&](OpenFileDialog* dialog) {
            dialog->txtGameYear()->setText(year);
            finish(dialog);
        });
    }

    // Ends a choice of the old-report map as `ending` says.
    void chooseOldReportMapAndEnd(Ending ending) {
        // The text in the plot box is the unsaved annotation that makes the load ask. Both it and
        // the Cancel answer have to be in place first, because the question comes up while the
        // call below is still running.
        if (ending == Ending::CancelOnUnsavedAnnotations) {
            window->annotationTools()->PlotBox()->setPlainText(QStringLiteral("L,1,2,3,4,5\n"));
            saveAnswer = Answer::Cancel;
        }
        chooseMapThen(oldReport, QStringLiteral("2500"), [&](OpenFileDialog* dialog) {
            // The click made the selection an old report.
            EXPECT_EQ(program.ReportFormat, FormatOldReport);
            if (ending == Ending::Cancel) {
                QTest::mouseClick(dialog->Command2(), Qt::LeftButton);
                return;
            }
            // The map goes after the click has selected it and before Command1 confirms it, so the
            // selection stands but reading the file fails.
            if (ending == Ending::FailedLoad) {
                ASSERT_TRUE(QFile::remove(oldReport + QStringLiteral("/Game.map")));
            }
            // Two endings come through here: FailedLoad stops at the missing file,
            // CancelOnUnsavedAnnotations at the question about saving.
            QTest::mouseClick(dialog->Command1(), Qt::LeftButton);
        });
    }

    // Ticks the Scanned button if needed and looks for the disc colour. A button that is already
    // ticked is left alone, since a click would untick it, so a caller who wants the discs drawn
    // afresh must untick it first.
    bool scannersDrawn() {
        if (!window->OvButt(ov::Scanned)->isChecked())
            click(ov::Scanned);
        return PixelsOf(picture(), ScannerRed) > 0;
    }

    // The planet's gravity, temperature and radiation as the inspector shows them.
    std::array<QString, 3> inspectedEnvironment(int number) {
        // The press makes the inspector show this planet, so the labels are read after it. Their
        // order must match the expected array in the test: gravity, temperature, radiation.
        pressAt(planetAt(number));
        return {labels().Current[0]->text(), labels().Current[1]->text(),
                labels().Current[2]->text()};
    }
};

TEST_P(LoadedGameTest, AChoiceThatLoadsNothingLeavesTheLoadedGameAlone) {
    const Ending ending = GetParam().ending;
    load(perPlayer, QStringLiteral("2420"));
    ASSERT_EQ(state.PlanetCount, 30);
    const int number = scannerPlanet();
    ASSERT_GT(number, 0);
    const PlanetRow& planet = state.planets[number - 1];
    // The expected texts come from the planet's row, so the test does not depend on particular
    // numbers in the sample.
    const std::array<QString, 3> environment{FromGameText(planet[col::Grav].textForm()),
                                             FromGameText(planet[col::Temp].textForm()),
                                             FromGameText(planet[col::Rad].textForm())};
    ASSERT_EQ(inspectedEnvironment(number), environment);
    ASSERT_TRUE(scannersDrawn());
    const QString caption = window->windowTitle();
    const std::string annotationFile = window->annotationFile();
    // From here on, the messages counted belong to the abandoned choice and not to the first load.
    messages.clear();

    chooseOldReportMapAndEnd(ending);

    // The dialog's choice stays behind as an old report. Code that took this format for the game
    // on display would treat the per-player game of 2420 wrongly, which the checks below would
    // show.
    EXPECT_EQ(program.ReportFormat, FormatOldReport);
    EXPECT_EQ(state.PlanetCount, 30);
    EXPECT_EQ(window->windowTitle(), caption);
    if (ending == Ending::FailedLoad) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Could not read ")))
            << messages[0].toStdString();
    }
    EXPECT_EQ(saveQuestions.size(), ending == Ending::CancelOnUnsavedAnnotations ? 1u : 0u);
    ASSERT_TRUE(state.loadedGame.has_value());
    EXPECT_EQ(state.loadedGame->ReportFormat, FormatPerPlayer);
    EXPECT_EQ(state.loadedGame->GameYear, 2420);
    EXPECT_EQ(window->annotationFile(), annotationFile);

    // The inspector and the scanners still describe the game on display.
    EXPECT_EQ(inspectedEnvironment(number), environment);
    // The button is still ticked from the first scannersDrawn() call. Unticking it makes the next
    // call tick it again, so the discs are drawn anew while program.ReportFormat says old report.
    click(ov::Scanned); // unticked
    EXPECT_TRUE(scannersDrawn());
    // An old-report game switches off mnuTerra and EstHab, as the next suite shows, so their
    // staying enabled means the loaded game's format counts.
    EXPECT_TRUE(window->mnuTerra()->isEnabled());
    EXPECT_TRUE(window->mnuStarGate()->isEnabled());
    EXPECT_TRUE(window->EstHab()->isEnabled());

    // "Save Map" writes into the loaded game's folder with its year.
    messages.clear();
    window->mnuSave()->trigger();
    // The dialog last held oldReport and the year 2500; a path built from that choice would end in
    // "Universe Map 2500.bmp" in the other folder.
    QString saved = QDir(perPlayer).filePath(QStringLiteral("Universe Map 2420.bmp"));
    EXPECT_TRUE(QFileInfo(saved).isFile());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Map saved to ") + QDir::toNativeSeparators(saved));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LoadedGameTest,
    ::testing::Values(EndingCase{Ending::Cancel, "Cancel"},
                      EndingCase{Ending::FailedLoad, "FailedLoad"},
                      EndingCase{Ending::CancelOnUnsavedAnnotations, "CancelOnUnsavedAnnotations"}),
    [](const ::testing::TestParamInfo<EndingCase>& ending) { return ending.param.name; });

class GenerationControlsTest : public WindowFixture {};

// The counterpart of the test above: the second load succeeds, so state.loadedGame takes over the
// new folder, format and year, and the controls follow the old report.
TEST_F(GenerationControlsTest, TheNextSuccessfulLoadDescribesTheNewGame) {
    QString perPlayer = copyOfSample();
    QString oldReport = games.filePath(QStringLiteral("sample-old"));
    ASSERT_TRUE(CopyGameFiles(SampleOldGameFolder(), oldReport));
    load(perPlayer, QStringLiteral("2420"));
    load(oldReport, QStringLiteral("2500"));
    ASSERT_TRUE(state.loadedGame.has_value());
    EXPECT_EQ(state.loadedGame->ReportFormat, FormatOldReport);
    EXPECT_EQ(state.loadedGame->GameFolder, PathToStd(oldReport));
    EXPECT_EQ(state.loadedGame->GameYear, 2500);
    EXPECT_FALSE(window->mnuTerra()->isEnabled());
    EXPECT_FALSE(window->EstHab()->isEnabled());
}

// A game whose map and report hold nothing but their header lines.
// A map of one planet and a report that knows none.
QString GameWithoutReportedPlanets(const QString& folder) {
    // EXPECT rather than ASSERT, because the fatal form returns without a value and does not
    // compile in a function that returns a QString.
    EXPECT_TRUE(QDir().mkpath(folder));
    QFile map(folder + QStringLiteral("/Game.map"));
    EXPECT_TRUE(map.open(QIODevice::WriteOnly));
    // The single planet row is why the case below expects a PlanetCount of 1.
    map.write("#\tX\tY\tName\r\n1\t1100\t1100\tKent\r\n");
    QFile sample(SampleGameFolder() + QStringLiteral("/Game.p1"));
    QFile report(folder + QStringLiteral("/Game.p1"));
    EXPECT_TRUE(sample.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.open(QIODevice::WriteOnly));
    report.write(sample.readLine());
    // The QFile objects close as the function returns, so their contents are written out before
    // the caller loads the folder.
    return folder;
}

// Every control a generation switches on or off.
struct ControlStates {
    bool overlaysMenu, estHab, terra, starGate, combo;
    std::array<bool, ov::Count> buttons;
    // Compares member by member, so a control added to the struct must also be filled in by
    // StatesOf to be checked.
    bool operator==(const ControlStates&) const = default;
};

ControlStates StatesOf(const MainWindow& window) {
    ControlStates states{window.mnuOver()->menuAction()->isEnabled(),
                         window.EstHab()->isEnabled(),
                         window.mnuTerra()->isEnabled(),
                         window.mnuStarGate()->isEnabled(),
                         window.Combo1()->isEnabled(),
                         {}};
    // The empty braces above start the buttons as false; an entry beyond DisplayHVN would stay
    // false on both sides of a comparison.
    for (int k = 0; k <= ov::DisplayHVN; ++k)
        states.buttons[k] = window.OvButt(k)->isEnabled();
    return states;
}

TEST_F(GenerationControlsTest, MenusAfterAFailedLoadComeBackExactlyAsTheyWere) {
    struct Case {
        const char* before; // the game loaded before the failed load
        std::function<QString()> folder;
        int planets;
    };
    // The folders are made by functions, so a game's files are created when its turn comes.
    const Case cases[] = {
        {"no game", [] { return QString(); }, 0},
        {"a game without reported planets",
         [&] { return GameWithoutReportedPlanets(games.filePath(QStringLiteral("empty"))); }, 1},
        {"a per-player game", [&] { return copyOfSample(QStringLiteral("per-player")); }, 30},
        {"an old-report game",
         [&] {
             QString folder = games.filePath(QStringLiteral("old"));
             EXPECT_TRUE(CopyGameFiles(SampleOldGameFolder(), folder));
             return folder;
         },
         12},
    };
    for (const Case& c : cases) {
        // The old window is destroyed before program and state are reset, and the new one is built
        // on the fresh values, so nothing carries over from the previous case.
        window.reset();
        program = ProgramState{};
        state = MainWindowState{};
        remakeWindow(recordingHooks());
        QString folder = c.folder();
        if (!folder.isEmpty())
            load(folder);
        ASSERT_EQ(state.PlanetCount, c.planets) << c.before;
        const ControlStates before = StatesOf(*window);
        // With any game, reported planets or not, the overlays can be used.
        EXPECT_EQ(before.overlaysMenu, !folder.isEmpty()) << c.before;
        EXPECT_EQ(before.buttons[ov::Universe], !folder.isEmpty()) << c.before;
        messages.clear();

        QString doomed = copyOfSample(QStringLiteral("doomed"));
        // The handler is set before mnuMap is triggered, because trigger() returns after the
        // dialog has ended.
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<OpenFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->Dir1_Change(doomed);
            QList<QListWidgetItem*> found =
                dialog->File1()->findItems(QStringLiteral("Game.map"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            emit dialog->File1()->itemClicked(found.front());
            ASSERT_TRUE(QFile::remove(doomed + QStringLiteral("/Game.map")));
            QTest::mouseClick(dialog->Command1(), Qt::LeftButton);
        });
        window->mnuMap()->trigger();
        ASSERT_EQ(messages.size(), 1u) << c.before;
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Could not read ")))
            << messages[0].toStdString();
        EXPECT_EQ(StatesOf(*window), before) << c.before;
        // The next case makes its copy under the same name, so this folder has to go first.
        QDir(doomed).removeRecursively();
    }
}

} // namespace
} // namespace halvorn
