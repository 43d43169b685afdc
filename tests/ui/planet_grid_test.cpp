/*
 * Drives the planet grid through real mouse presses, key strokes and resizes on a shown window,
 * and compares what its model, headers, clipboard text and geometry then hold with a generated
 * sample game. The fixture's tests share that game, while each gets a fresh grid filled in planet
 * order. A second set of tests feeds small hand-made tables straight to the header-press handler,
 * or calls the key and naming functions alone, so that ties, missing numbers and an empty table
 * can be checked exactly. Results are read back through the view's model, so the order seen is the
 * sorted one and not that of the underlying table.
 */
#include "analysis/race_colours.h"
#include "grid_test_helpers.h"
#include "model/table_text.h"
#include "ui/planet_grid_model.h"
#include "ui/planet_grid_window.h"
#include "ui/twips.h"
#include "window_fixture_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

// The sample game, generated once for the whole suite.
class PlanetGridSample : public ::testing::Test {
  protected:
    // Static, because the test framework builds a new fixture object for each test and members
    // would be lost between them. ASSERT_NO_FATAL_FAILURE stops the set-up here when the generator
    // hits a fatal assertion.
    static void SetUpTestSuite() {
        program = new ProgramState;
        window = new MainWindowState;
        ASSERT_NO_FATAL_FAILURE(GenerateSampleGame(*program, *window));
    }
    static void TearDownTestSuite() {
        delete program;
        delete window;
    }

    // Filled before it is shown, then held until the window is exposed: the tests send mouse
    // events to computed positions, which need a laid-out window on screen.
    void SetUp() override {
        grid.fill(*window, *program);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Shared by the tests of this fixture, so a change to either outlives the test that makes it
    // and must be undone there. The grid below is not static and starts anew each time.
    static ProgramState* program;
    static MainWindowState* window;
    PlanetGridWindow grid;
};
ProgramState* PlanetGridSample::program = nullptr;
MainWindowState* PlanetGridSample::window = nullptr;

// The texts of grid column j from top to bottom as the grid shows them.
std::vector<QString> ColumnTexts(const PlanetGridWindow& grid, int j) {
    std::vector<QString> texts;
    // The view's own model, so row 0 is the top row after any sorting, not the first planet of the
    // table.
    QAbstractItemModel* shown = grid.DG()->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        texts.push_back(shown->index(row, j).data().toString());
    return texts;
}

// The planet numbers from top to bottom.
std::vector<int> PlanetOrder(const PlanetGridWindow& grid) {
    std::vector<int> numbers;
    // Column 0 holds the planet number. A text that is no number would come out as 0.
    for (const QString& text : ColumnTexts(grid, 0))
        numbers.push_back(text.toInt());
    return numbers;
}

// A real press (and release) on the header of column j, `twips` below the grid's top edge.
void PressHeader(QHeaderView* header, int j, Qt::MouseButton button, double twips = 100) {
    // The header may belong to the main grid or to its frozen column, so the climb goes on until
    // it meets the grid itself. The header must lie inside a PlanetGridView, since nothing else
    // ends the loop.
    QWidget* gridView = header->parentWidget();
    while (qobject_cast<PlanetGridView*>(gridView) == nullptr)
        gridView = gridView->parentWidget();
    // The distance in twips counts from the grid's top edge, but mouse events take positions
    // within the header's viewport. Taking off the viewport's own offset turns one into the other.
    int top = header->viewport()->mapTo(gridView, QPoint(0, 0)).y();
    // The middle of the section keeps the press away from the borders, where it would start a
    // resize instead of a sort.
    QPoint at(header->sectionViewportPosition(j) + header->sectionSize(j) / 2,
              TwipsToPixels(twips, LogicalDpi(header)) - top);
    QTest::mousePress(header->viewport(), button, {}, at);
    QTest::mouseRelease(header->viewport(), button, {}, at);
}

QHeaderView* MainHeader(const PlanetGridWindow& grid) {
    return grid.DG()->horizontalHeader();
}

// Positions in the grid, counted from 0 in the order of the header texts. Cells of the planet
// table are addressed with the col:: constants instead, and the two must not be mixed.
constexpr int NameColumn = 3;
constexpr int PopulationColumn = 7;
constexpr int IronMRColumn = 17;
constexpr int IronMCColumn = 20;

// Strictly less, as std::is_sorted requires: names that differ only in case compare as equal, so
// either order of them passes.
bool CaseInsensitiveAscending(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

TEST_F(PlanetGridSample, OneRowPerPlanetUnderTheHeaders) {
    EXPECT_EQ(grid.windowTitle(), QStringLiteral("Planet Grid"));
    ASSERT_EQ(grid.DG()->model()->rowCount(), window->PlanetCount);
    const char* headers[GridColumnCount] = {
        "#",         "X Co-ord",   "Y Co-ord",    "Name",        "Owner",       "Starbase",
        "Age",       "Population", "SOI ",        "Hab",         "Mines",       "Factories",
        "Resources", "Defenses",   "Stored Iron", "Stored Bora", "Stored Germ", "Iron MR",
        "Bora MR",   "Germ MR",    "Iron MC",     "Bora MC",     "Germ MC"};
    // In twips, 1440 to the inch, and converted with the grid's own resolution below, so the
    // expected pixel widths follow the screen the test runs on.
    const double widths[GridColumnCount] = {500,  750, 750, 1250, 1000, 1500, 1000, 1000,
                                            750,  750, 750, 750,  750,  750,  1000, 1000,
                                            1000, 750, 750, 750,  750,  750,  750};
    ASSERT_EQ(grid.DG()->model()->columnCount(), GridColumnCount);
    double dpi = LogicalDpi(&grid);
    for (int j = 0; j < GridColumnCount; ++j) {
        EXPECT_EQ(grid.DG()->model()->headerData(j, Qt::Horizontal).toString(),
                  QString::fromLatin1(headers[j]));
        EXPECT_EQ(grid.DG()->columnWidth(j), TwipsToPixels(widths[j], dpi)) << j;
    }
    EXPECT_EQ(PlanetOrder(grid).front(), 1);
    EXPECT_EQ(PlanetOrder(grid).back(), window->PlanetCount);
}

TEST_F(PlanetGridSample, CellsShowTheTableWithUnknownAsZero) {
    // Planet number less one is the right row only while the grid is in planet order, as it is
    // straight after filling.
    auto cell = [&](int planet, int j) {
        return grid.DG()->model()->index(planet - 1, j).data().toString();
    };
    // Index 1 is planet 2. The assertion makes sure the table really says "Unknown" there, so the
    // "0" expected below can only come from the grid's translation.
    const PlanetRow& praaren = window->planets[1];
    ASSERT_TRUE(praaren[col::IronMR].equals("Unknown"));
    EXPECT_EQ(cell(2, IronMRColumn), QStringLiteral("0"));
    EXPECT_EQ(cell(2, IronMCColumn), QStringLiteral("84"));
    EXPECT_EQ(cell(2, NameColumn), QStringLiteral("Praaren"));
    EXPECT_EQ(cell(16, NameColumn), QString::fromUtf8("\xC3\x86r\xC3\xB8")); // from Windows-1252
    EXPECT_EQ(cell(6, 9), QStringLiteral("94"));                             // Hab, a number
    EXPECT_EQ(cell(29, 4), QStringLiteral(""));                              // never reported
    EXPECT_EQ(cell(11, 17), QStringLiteral("Remote"));
}

TEST_F(PlanetGridSample, RowsAreTintedWithAThirdOfTheOwnersColour) {
    // Components that don't divide evenly by 3, to tell rounding from cutting off. The grid is
    // filled again so that it works from the new colour.
    program->RaceColours[1] = {100, 200, 50};
    grid.fill(*window, *program);
    QAbstractItemModel* shown = grid.DG()->model();
    for (int i = 0; i < window->PlanetCount; ++i) {
        // Race 0 stands for no owner and gives plain black, whatever colour the list holds at
        // index 0.
        int race = static_cast<int>(window->planets[i][col::RaceIndex].Val());
        Rgb c = program->RaceColours[race];
        QColor expected = race == 0
                              ? QColor(0, 0, 0)
                              : QColor(CInt(c.red / 3.0), CInt(c.green / 3.0), CInt(c.blue / 3.0));
        // The first column, one in the middle and the last, to show that the tint covers the whole
        // row.
        for (int j : {0, NameColumn, 22}) {
            QModelIndex index = shown->index(i, j);
            EXPECT_EQ(index.data(Qt::BackgroundRole).value<QBrush>().color(), expected) << i;
            EXPECT_EQ(index.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
        }
    }
    // Planet 6 belongs to race 1: 100/3 = 33.3 gives 33, 200/3 = 66.7 gives 67 and 50/3 = 16.7
    // gives 17.
    EXPECT_EQ(GridRowBackground(window->planets[5], program->RaceColours), QColor(33, 67, 17));

    // And the view paints it: beside the text of "SOI ", planet 6 (race 1) and
    // planet 8 (no owner).
    QImage shot = grid.DG()->viewport()->grab().toImage();
    // Reads one painted pixel near the cell's right edge at half its height. The row is again
    // planet less one, so the grid must still be unsorted.
    auto background = [&](int planet) {
        QRect cell = grid.DG()->visualRect(shown->index(planet - 1, 8));
        return QColor(shot.pixel(cell.right() - 3, cell.center().y()));
    };
    EXPECT_EQ(background(6), QColor(33, 67, 17));
    EXPECT_EQ(background(8), QColor(0, 0, 0));
    // The program state is shared, so the default colours go back for the tests that follow. With
    // them race 1 has a red of 255, a third of which is the 85 expected next.
    program->RaceColours = DefaultRaceColours();
    EXPECT_EQ(GridRowBackground(window->planets[5], program->RaceColours), QColor(85, 0, 0));
}

TEST_F(PlanetGridSample, LeftAndRightPressesOnNameSortIgnoringCase) {
    PressHeader(MainHeader(grid), NameColumn, Qt::LeftButton);
    std::vector<QString> names = ColumnTexts(grid, NameColumn);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), CaseInsensitiveAscending));
    // A header press also moves the current cell into the pressed column.
    EXPECT_EQ(grid.DG()->currentIndex().column(), NameColumn);

    PressHeader(MainHeader(grid), NameColumn, Qt::RightButton);
    std::vector<QString> reversed = ColumnTexts(grid, NameColumn);
    // Walking backwards turns the descending check into the ascending one, so the same comparison
    // serves both.
    EXPECT_TRUE(std::is_sorted(reversed.rbegin(), reversed.rend(), CaseInsensitiveAscending));
    // An exact mirror image is expected although ties keep planet order both ways. That holds as
    // long as no two sample names differ in case alone; identical names do no harm.
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(reversed, names);
}

TEST_F(PlanetGridSample, PressesOnPopulationSortByNumberWithTextsLast) {
    // Here the whole text must be a number, which is stricter than the leading number the grid
    // sorts by.
    auto isNumber = [](const QString& t) {
        bool ok = false;
        t.toDouble(&ok);
        return ok;
    };
    auto isPopulationText = [](const QString& t) {
        return t == QStringLiteral("Uninhabited") || t.isEmpty();
    };
    PressHeader(MainHeader(grid), PopulationColumn, Qt::LeftButton);
    std::vector<QString> ascending = ColumnTexts(grid, PopulationColumn);
    // The first text splits the column in two: numbers in rising order before it, texts alone
    // after it. The assertion demands that the sample has such texts, or their place would go
    // untested.
    auto firstText = std::find_if_not(ascending.begin(), ascending.end(), isNumber);
    ASSERT_NE(firstText, ascending.end());
    EXPECT_TRUE(
        std::is_sorted(ascending.begin(), firstText, [](const QString& a, const QString& b) {
            return a.toDouble() < b.toDouble();
        }));
    EXPECT_TRUE(std::all_of(firstText, ascending.end(), isPopulationText));
    EXPECT_EQ(ascending.front(), QStringLiteral("20400"));

    // Descending, the biggest planet comes first and the texts stay last.
    PressHeader(MainHeader(grid), PopulationColumn, Qt::MiddleButton);
    // The middle button sorts descending, just as the right one does.
    std::vector<QString> descending = ColumnTexts(grid, PopulationColumn);
    auto lastText = std::find_if_not(descending.begin(), descending.end(), isNumber);
    ASSERT_NE(lastText, descending.end());
    ASSERT_NE(lastText, descending.begin()); // the number before it is read below
    EXPECT_EQ(descending.front(), QStringLiteral("1350000"));
    EXPECT_TRUE(
        std::is_sorted(descending.begin(), lastText, [](const QString& a, const QString& b) {
            return a.toDouble() > b.toDouble();
        }));
    EXPECT_TRUE(std::all_of(lastText, descending.end(), isPopulationText));
    // Both directions must put the same number of rows in the text part, so no row changes sides.
    EXPECT_EQ(descending.end() - lastText, ascending.end() - firstText);
    EXPECT_EQ(*(lastText - 1), QStringLiteral("20400"));
    // The texts keep planet order in both directions.
    std::vector<int> order = PlanetOrder(grid);
    // The two lists run row by row in parallel, so the offset of the first text in one finds the
    // same row in the other.
    EXPECT_TRUE(std::is_sorted(order.begin() + (lastText - descending.begin()), order.end()));
}

TEST_F(PlanetGridSample, TheFrozenNumberColumnSortsToo) {
    // The frozen column is a table view of its own with the other columns hidden, and its width
    // has to match column 0 of the main grid.
    QTableView* frozen = grid.DG()->frozenColumn();
    EXPECT_FALSE(frozen->isColumnHidden(0));
    EXPECT_EQ(frozen->columnWidth(0), grid.DG()->columnWidth(0));
    for (int j = 1; j < GridColumnCount; ++j)
        EXPECT_TRUE(frozen->isColumnHidden(j)) << j;
    // Pressed on the frozen header but read from the main grid, so this fails if the two views
    // don't sort together.
    PressHeader(frozen->horizontalHeader(), 0, Qt::RightButton);
    std::vector<int> order = PlanetOrder(grid);
    EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend()));
    EXPECT_EQ(order.front(), window->PlanetCount);
}

TEST_F(PlanetGridSample, APressBelowTheHeaderDoesNotSort) {
    QWidget* cells = grid.DG()->viewport();
    QRect nameCell = grid.DG()->visualRect(grid.DG()->model()->index(2, NameColumn));
    QTest::mouseClick(cells, Qt::RightButton, {}, nameCell.center());
    QTest::mouseClick(cells, Qt::LeftButton, {}, nameCell.center());
    std::vector<int> order = PlanetOrder(grid);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // Shows that the clicks did reach the third row, so the unchanged order isn't due to events
    // that went astray.
    EXPECT_EQ(grid.DG()->currentIndex().row(), 2);
}

// Dragging a column's border widens the column; the press that takes the border does not sort,
// on either side of it, while a press a little further in still does.
TEST_F(PlanetGridSample, DraggingAColumnBorderWidensItWithoutSorting) {
    QHeaderView* header = MainHeader(grid);
    QWidget* gridView = grid.DG();
    // At 100 twips a press would normally sort, so an unchanged order below is owed to the border
    // and not to the height.
    const int y = TwipsToPixels(100, LogicalDpi(header)) -
                  header->viewport()->mapTo(gridView, QPoint(0, 0)).y();
    // -1 is the last pixel of the Name section and 0 the first pixel of the next one. Both must
    // take hold of the same border and widen Name.
    for (int side : {-1, 0}) {
        // Read anew on each pass, because the first drag has moved the border 30 pixels to the
        // right.
        const int border = header->sectionViewportPosition(NameColumn + 1);
        const int x = border + side;
        const int width = header->sectionSize(NameColumn);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(x, y));
        // A move has no button of its own, so the held left button goes into the separate set of
        // pressed buttons. Without it the header would not take the move as a drag.
        QMouseEvent drag(QEvent::MouseMove, QPointF(x + 30, y),
                         header->viewport()->mapToGlobal(QPointF(x + 30, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &drag);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(x + 30, y));
        EXPECT_EQ(header->sectionSize(NameColumn), width + 30) << "pressed at " << side;
        std::vector<int> order = PlanetOrder(grid);
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "pressed at " << side;
    }
    // The grip margin is the style's width of the zone that takes hold of a border. Two pixels
    // more lie clear of it: with a border at 200 and a margin of 4 the press lands at 194.
    const int grip = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
    const int inside = header->sectionViewportPosition(NameColumn + 1) - grip - 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(inside, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(inside, y));
    std::vector<QString> names = ColumnTexts(grid, NameColumn);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), CaseInsensitiveAscending));
}

TEST_F(PlanetGridSample, APressOnTheHeaderTwoHundredTwipsBelowTheTopDoesNotSort) {
    double dpi = LogicalDpi(&grid);
    // A header row taller than 200 twips, as a large font makes it.
    for (QHeaderView* header : grid.DG()->headers())
        header->setMinimumHeight(TwipsToPixels(400, dpi));
    // Changing the size by a pixel and running the event loop lets the layout take up the taller
    // headers before any position is read.
    grid.resize(grid.size() + QSize(1, 1));
    QApplication::processEvents();
    int limit = TwipsToPixels(200, dpi);
    for (QHeaderView* header : grid.DG()->headers()) {
        int top = header->viewport()->mapTo(grid.DG(), QPoint(0, 0)).y();
        // The header has to reach past the 200-twip line. Otherwise the presses would land below
        // it and the test would pass without proving anything.
        ASSERT_GT(top + header->viewport()->height(), limit + 1);
    }
    for (QHeaderView* header : grid.DG()->headers())
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            PressHeader(header, 0, button, 200);
            PressHeader(header, NameColumn, button, 200);
            std::vector<int> order = PlanetOrder(grid);
            EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << button;
        }
    // Just above the line, the press sorts.
    PressHeader(MainHeader(grid), 0, Qt::RightButton, PixelsToTwips(limit - 1, dpi));
    // The press before this was one pixel above the line: with a limit of 13 pixels, 12 sorts and
    // 13 doesn't. So 200 twips itself is already outside.
    std::vector<int> order = PlanetOrder(grid);
    EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend()));
}

TEST_F(PlanetGridSample, EachFillingStartsInPlanetOrder) {
    PressHeader(MainHeader(grid), NameColumn, Qt::LeftButton);
    std::vector<int> byName = PlanetOrder(grid);
    // If name order happened to equal planet order, the refill would have nothing to undo, so that
    // case stops the test.
    ASSERT_FALSE(std::is_sorted(byName.begin(), byName.end()));
    grid.fill(*window, *program);
    std::vector<int> order = PlanetOrder(grid);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // An empty list also counts as sorted, hence the check on the number of rows.
    EXPECT_EQ(order.size(), static_cast<std::size_t>(window->PlanetCount));
}

TEST_F(PlanetGridSample, TheMenuEntryKeepsOneGridAndRefillsItEachTime) {
    QWidget main;
    std::vector<std::vector<int>> opened;
    for (int opening = 0; opening < 2; ++opening) {
        // Set up before the grid is opened, so that it can act while the window is modal. Its
        // reject() closes the window again.
        WhenModal([&](QWidget* modal) {
            auto* shown = qobject_cast<PlanetGridWindow*>(modal);
            ASSERT_NE(shown, nullptr);
            opened.push_back(PlanetOrder(*shown));
            // Leaves the grid sorted by name when it closes, so the second opening shows whether a
            // refill restores planet order.
            PressHeader(MainHeader(*shown), NameColumn, Qt::LeftButton);
            shown->reject();
        });
        ShowPlanetGrid(&main, *window, *program);
    }
    // A failed assertion inside the callback leaves only the callback. This one guards opened[1]
    // below.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(std::is_sorted(opened[1].begin(), opened[1].end()));
    EXPECT_EQ(opened[1].size(), static_cast<std::size_t>(window->PlanetCount));
    // The window becomes a child of the given parent and is used again, so two openings leave one
    // child and not two.
    EXPECT_EQ(main.findChildren<PlanetGridWindow*>().size(), 1);
}

TEST_F(PlanetGridSample, ASmallWindowIsMadeTwoThousandTwipsAndTheGridFillsIt) {
    double dpi = LogicalDpi(&grid);
    grid.resize(TwipsToPixels(1500, dpi), TwipsToPixels(1500, dpi));
    QApplication::processEvents();
    // The minimum applies to the outer size with the window frame, so the frame geometry is
    // measured here and not the inner width and height.
    QSize outer = grid.frameGeometry().size();
    EXPECT_EQ(outer.width(), TwipsToPixels(2000, dpi));
    EXPECT_EQ(outer.height(), TwipsToPixels(2000, dpi));
    // The grid fills the window below its menu bar.
    auto* menus = grid.findChild<QMenuBar*>();
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(grid.DG()->geometry(), grid.rect().adjusted(0, menus->height(), 0, 0));
    grid.resize(TwipsToPixels(9000, dpi), TwipsToPixels(6000, dpi));
    QApplication::processEvents();
    // Above the minimum the requested size is kept as it is.
    EXPECT_EQ(grid.width(), TwipsToPixels(9000, dpi));
    EXPECT_EQ(grid.DG()->geometry(), grid.rect().adjusted(0, menus->height(), 0, 0));
}

// A hand-made table whose planets have the given texts in one column.
struct SmallGrid {
    // The grid is declared last and therefore destroyed first, before the two states it was filled
    // from.
    MainWindowState window;
    ProgramState program;
    PlanetGridWindow grid;

    // The column here is a col:: index into the planet table, whereas sorted() below takes a grid
    // position.
    SmallGrid(int column, const std::vector<std::string>& texts) {
        window.planets.resize(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Planets are numbered from 1, so an expected order such as 5, 3, 7 names the fifth,
            // third and seventh text of the list.
            window.planets[i][col::Number] = Cell::int16(static_cast<double>(i + 1));
            window.planets[i][column] = Cell::text(texts[i]);
        }
        window.PlanetCount = static_cast<int32_t>(texts.size());
        grid.fill(window, program);
    }
    // Calls the press handler directly, so the grid need not be shown. A second call starts from
    // the order the first one left.
    std::vector<int> sorted(int j, Qt::MouseButton button) {
        grid.DG_HeaderPress(j, button);
        return PlanetOrder(grid);
    }
};

TEST(PlanetGridSort, NumbersByValueTextsAfterThemAndTiesInPlanetOrder) {
    // The keys are 45, none, 12.5, none, -3, none, 12.5, 100, none. Rising, that is planet 5, then
    // the tied 3 and 7, then 1 and 8. Falling, 3 still comes before 7, and 2, 4, 6, 9 stay at the
    // end.
    SmallGrid small(col::Population,
                    {"45%", "Uninhabited", "12.5", "", "-3", "None", "12.5", "100", "Remote"});
    EXPECT_EQ(small.sorted(PopulationColumn, Qt::LeftButton),
              (std::vector<int>{5, 3, 7, 1, 8, 2, 4, 6, 9}));
    EXPECT_EQ(small.sorted(PopulationColumn, Qt::RightButton),
              (std::vector<int>{8, 1, 3, 7, 5, 2, 4, 6, 9}));
}

TEST(PlanetGridSort, UnknownSortsAsZeroAmongTheNumbers) {
    // "Unknown" counts as 0 and so ties with planet 4 between -1 and 5, rather than going last
    // with the texts. The tie keeps 2 before 4 in both directions.
    SmallGrid small(col::IronMC, {"5", "Unknown", "-1", "0"});
    EXPECT_EQ(small.sorted(IronMCColumn, Qt::LeftButton), (std::vector<int>{3, 2, 4, 1}));
    EXPECT_EQ(small.sorted(IronMCColumn, Qt::RightButton), (std::vector<int>{1, 2, 4, 3}));
}

TEST(PlanetGridSort, TextColumnsIgnoreCaseAndKeepPlanetOrderForEqualNames) {
    // "<" comes before the letters, so planet 5 leads when rising. "Apple" and "apple" are equal
    // and stay as 2, 4 both ways.
    SmallGrid small(col::Name, {"banana", "Apple", "cherry", "apple", "<b>Bold</b>"});
    EXPECT_EQ(small.sorted(NameColumn, Qt::LeftButton), (std::vector<int>{5, 2, 4, 1, 3}));
    EXPECT_EQ(small.sorted(NameColumn, Qt::RightButton), (std::vector<int>{3, 1, 2, 4, 5}));
    // Shown as it is written: the grid never reads a name as markup.
    EXPECT_EQ(small.grid.DG()->model()->index(4, NameColumn).data().toString(),
              QStringLiteral("<b>Bold</b>"));
}

TEST(PlanetGridSort, AGameWithoutPlanetsGivesOnlyTheHeaderRow) {
    SmallGrid small(col::Name, {});
    EXPECT_EQ(small.grid.DG()->model()->rowCount(), 0);
    EXPECT_EQ(small.grid.DG()->model()->columnCount(), GridColumnCount);
    // Sorting an empty grid has to be harmless and leave it empty.
    EXPECT_TRUE(small.sorted(PopulationColumn, Qt::LeftButton).empty());
}

TEST(PlanetGridSort, LeadingNumbersAreReadAsValReadsThem) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    // Leading blanks and a sign are accepted and anything after the number is ignored. A lone sign
    // or point, or a number that doesn't start the text, gives no value. That is not the same as
    // 0, since a missing value sorts after the numbers.
    const Case cases[] = {
        {"45%", 45},  {"12.5", 12.5},  {"-12%", -12},   {" 3 years old", 3},
        {".5", 0.5},  {"-.25", -0.25}, {"0", 0},        {"Uninhabited", {}},
        {"None", {}}, {"Remote", {}},  {"", {}},        {"-", {}},
        {".", {}},    {"%45", {}},     {"Current", {}}, {"+7", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingNumber(c.text), c.number) << c.text;
}

TEST(PlanetGridSort, NumericKeysShowTextsAfterNumbersInBothDirections) {
    using Key = std::optional<double>;
    struct Case {
        Key a;
        Key b;
        int ascending;  // sign of CompareNumericKeys(a, b, false)
        int descending; // and with descending true
    };
    // A missing key goes after any number whatever the direction, so those rows have the same sign
    // in both columns. Two missing keys tie, and 0 counts as a number, not as missing.
    const Case cases[] = {
        {1, 2, -1, 1},     {2, 1, 1, -1},    {-3, 0.5, -1, 1}, {12.5, 12.5, 0, 0},
        {1e9, {}, -1, -1}, {{}, -1e9, 1, 1}, {{}, {}, 0, 0},   {0, {}, -1, -1},
    };
    // Reduces the result to -1, 0 or 1, so the test relies on its sign and not on its size.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        // A missing key is printed as -99 in the failure message; that value takes no part in the
        // comparison.
        EXPECT_EQ(sign(CompareNumericKeys(c.a, c.b, false)), c.ascending)
            << c.a.value_or(-99) << " " << c.b.value_or(-99);
        EXPECT_EQ(sign(CompareNumericKeys(c.a, c.b, true)), c.descending)
            << c.a.value_or(-99) << " " << c.b.value_or(-99);
    }
}

TEST_F(PlanetGridSample, TheHeaderShowsTheSortedColumnAndItsDirection) {
    std::array<QHeaderView*, 2> headers = grid.DG()->headers();
    for (QHeaderView* header : headers) {
        EXPECT_TRUE(header->isSortIndicatorShown());
        // -1 means that no section carries the indicator, though it is switched on.
        EXPECT_EQ(header->sortIndicatorSection(), -1);
    }
    struct Case {
        QHeaderView* pressed;
        int column;
        Qt::MouseButton button;
        Qt::SortOrder order;
    };
    // The cases run one after another without a refill, so each also checks that the arrow leaves
    // the column sorted before. Both headers must agree, whichever of them was pressed.
    const Case cases[] = {
        {headers[0], PopulationColumn, Qt::LeftButton, Qt::AscendingOrder},
        {headers[0], NameColumn, Qt::RightButton, Qt::DescendingOrder},
        {headers[1], 0, Qt::RightButton, Qt::DescendingOrder},
        {headers[0], IronMCColumn, Qt::LeftButton, Qt::AscendingOrder},
    };
    for (const Case& c : cases) {
        PressHeader(c.pressed, c.column, c.button);
        for (QHeaderView* header : headers) {
            EXPECT_EQ(header->sortIndicatorSection(), c.column) << c.column;
            EXPECT_EQ(header->sortIndicatorOrder(), c.order) << c.column;
        }
    }
    // A new filling shows planet order: no column is sorted.
    grid.fill(*window, *program);
    for (QHeaderView* header : headers)
        EXPECT_EQ(header->sortIndicatorSection(), -1);
}

TEST_F(PlanetGridSample, CopyPutsTheSelectedRowsOrCellsWithTheirHeaderOnTheClipboard) {
    PlanetGridView* view = grid.DG();
    QAbstractItemModel* shown = view->model();
    auto cell = [shown](int row, int j) { return shown->index(row, j).data().toString(); };
    QStringList headers;
    for (int j = 0; j < GridColumnCount; ++j)
        headers << shown->headerData(j, Qt::Horizontal).toString();
    // The blank at the end belongs to the header text and has to survive copying.
    EXPECT_EQ(headers[8], QStringLiteral("SOI "));

    // Two whole rows, after sorting by population: in the order shown.
    PressHeader(MainHeader(grid), PopulationColumn, Qt::RightButton);
    // Row 1 is selected before row 0, so the copied text can only match if it follows the order
    // shown and not the order of selection.
    view->selectRow(1);
    view->selectionModel()->select(shown->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->setFocus();
    // Emptied first, so that text left from earlier can't pass for a successful copy.
    QApplication::clipboard()->clear();
    QTest::keySequence(view, QKeySequence::Copy);
    QStringList rows;
    for (int row : {0, 1}) {
        QStringList cells;
        for (int j = 0; j < GridColumnCount; ++j)
            cells << cell(row, j);
        rows << cells.join(QLatin1Char('\t'));
    }
    EXPECT_EQ(QApplication::clipboard()->text(),
              headers.join(QLatin1Char('\t')) + QStringLiteral("\n") +
                  rows.join(QStringLiteral("\n")) + QStringLiteral("\n"));
    EXPECT_EQ(cell(0, PopulationColumn), QStringLiteral("1350000"));

    // A block of cells: only their columns, under their headers.
    view->clearSelection();
    // Two rows by two columns, given by their top left and bottom right cells.
    view->selectionModel()->select(
        QItemSelection(shown->index(2, NameColumn), shown->index(3, NameColumn + 1)),
        QItemSelectionModel::Select);
    QTest::keySequence(view, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Name\tOwner\n") + cell(2, NameColumn) + QStringLiteral("\t") +
                  cell(2, NameColumn + 1) + QStringLiteral("\n") + cell(3, NameColumn) +
                  QStringLiteral("\t") + cell(3, NameColumn + 1) + QStringLiteral("\n"));
    // Cells not selected within the block's rows and columns stay empty.
    view->clearSelection();
    view->selectionModel()->select(shown->index(4, 1), QItemSelectionModel::Select);
    // The two cells span rows 4 to 5 and columns 1 to 2. Row 4 becomes its value, a tab and
    // nothing; row 5 becomes nothing, a tab and its value.
    view->selectionModel()->select(shown->index(5, 2), QItemSelectionModel::Select);
    EXPECT_EQ(view->selectionText(), QStringLiteral("X Co-ord\tY Co-ord\n") + cell(4, 1) +
                                         QStringLiteral("\t\n\t") + cell(5, 2) +
                                         QStringLiteral("\n"));
}

TEST_F(PlanetGridSample, ExportCsvWritesThePlanetTableThroughTheSafeWriter) {
    // The expected contents are built from the planet table itself, not from the texts the grid
    // shows.
    CheckGridExport(grid, QDir(SampleGameFolder()).filePath(QStringLiteral("Planet Grid.csv")),
                    QStringLiteral("Planet table"), PlanetTableCsv(window->planets));
}

TEST(PlanetGridCsvName, CarriesTheYearAfterABlank) {
    // For 0 and -1 the year is left out together with the blank before it.
    EXPECT_EQ(PlanetGridCsvName(0), "Planet Grid.csv");
    EXPECT_EQ(PlanetGridCsvName(-1), "Planet Grid.csv");
    EXPECT_EQ(PlanetGridCsvName(2450), "Planet Grid 2450.csv");
}

} // namespace
} // namespace halvorn
