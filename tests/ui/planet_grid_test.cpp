#include "ui/planet_grid_window.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/race_colours.h"
#include "generation/generate.h"
#include "generation/selection.h"
#include "ui/planet_grid_model.h"
#include "ui/twips.h"
#include "window_fixture_helpers.h"

namespace halvorn {
namespace {

// The sample game, generated once for the whole suite.
class PlanetGridSample : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        program = new ProgramState;
        window = new MainWindowState;
        FileDialogState dialog;
        ASSERT_EQ(ChooseMapFile(*program, dialog, SampleGameFolder().toStdString(), "Game.map"),
                  "");
        ASSERT_TRUE(ConfirmSelection(*program, dialog).empty());
        ASSERT_TRUE(GenerateUniverse(*program, *window).ok);
    }
    static void TearDownTestSuite() {
        delete program;
        delete window;
    }

    void SetUp() override {
        grid.fill(*window, *program);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    static ProgramState* program;
    static MainWindowState* window;
    PlanetGridWindow grid;
};
ProgramState* PlanetGridSample::program = nullptr;
MainWindowState* PlanetGridSample::window = nullptr;

// The texts of grid column j from top to bottom as the grid shows them.
std::vector<QString> ColumnTexts(const PlanetGridWindow& grid, int j) {
    std::vector<QString> texts;
    QAbstractItemModel* shown = grid.DG()->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        texts.push_back(shown->index(row, j).data().toString());
    return texts;
}

// The planet numbers from top to bottom.
std::vector<int> PlanetOrder(const PlanetGridWindow& grid) {
    std::vector<int> numbers;
    for (const QString& text : ColumnTexts(grid, 0))
        numbers.push_back(text.toInt());
    return numbers;
}

// A real press (and release) on the header of column j, `twips` below the grid's top edge.
void PressHeader(QHeaderView* header, int j, Qt::MouseButton button, double twips = 100) {
    QWidget* gridView = header->parentWidget();
    while (qobject_cast<PlanetGridView*>(gridView) == nullptr)
        gridView = gridView->parentWidget();
    int top = header->viewport()->mapTo(gridView, QPoint(0, 0)).y();
    QPoint at(header->sectionViewportPosition(j) + header->sectionSize(j) / 2,
              TwipsToPixels(twips, LogicalDpi(header)) - top);
    QTest::mousePress(header->viewport(), button, {}, at);
    QTest::mouseRelease(header->viewport(), button, {}, at);
}

QHeaderView* MainHeader(const PlanetGridWindow& grid) {
    return grid.DG()->horizontalHeader();
}

constexpr int NameColumn = 3;
constexpr int PopulationColumn = 7;
constexpr int IronMRColumn = 17;
constexpr int IronMCColumn = 20;

bool CaseInsensitiveAscending(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

TEST_F(PlanetGridSample, OneRowPerPlanetUnderTheHeaders) {
    EXPECT_EQ(grid.windowTitle(), "Planet Grid");
    ASSERT_EQ(grid.DG()->model()->rowCount(), window->PlanetCount);
    const char* headers[GridColumnCount] = {
        "#",         "X Co-ord",   "Y Co-ord",    "Name",        "Owner",       "Starbase",
        "Age",       "Population", "SOI ",        "Hab",         "Mines",       "Factories",
        "Resources", "Defenses",   "Stored Iron", "Stored Bora", "Stored Germ", "Iron MR",
        "Bora MR",   "Germ MR",    "Iron MC",     "Bora MC",     "Germ MC"};
    const double widths[GridColumnCount] = {500,  750, 750, 1250, 1000, 1500, 1000, 1000,
                                            750,  750, 750, 750,  750,  750,  1000, 1000,
                                            1000, 750, 750, 750,  750,  750,  750};
    ASSERT_EQ(grid.DG()->model()->columnCount(), GridColumnCount);
    double dpi = LogicalDpi(&grid);
    for (int j = 0; j < GridColumnCount; ++j) {
        EXPECT_EQ(grid.DG()->model()->headerData(j, Qt::Horizontal).toString(), headers[j]);
        EXPECT_EQ(grid.DG()->columnWidth(j), TwipsToPixels(widths[j], dpi)) << j;
    }
    EXPECT_EQ(PlanetOrder(grid).front(), 1);
    EXPECT_EQ(PlanetOrder(grid).back(), window->PlanetCount);
}

TEST_F(PlanetGridSample, CellsShowTheTableWithUnknownAsZero) {
    auto cell = [&](int planet, int j) {
        return grid.DG()->model()->index(planet - 1, j).data().toString();
    };
    const PlanetRow& praaren = window->planets[1];
    ASSERT_TRUE(praaren[col::IronMR].equals("Unknown"));
    EXPECT_EQ(cell(2, IronMRColumn), "0");
    EXPECT_EQ(cell(2, IronMCColumn), "84");
    EXPECT_EQ(cell(2, NameColumn), "Praaren");
    EXPECT_EQ(cell(16, NameColumn), QString::fromUtf8("\xC3\x86r\xC3\xB8")); // from Windows-1252
    EXPECT_EQ(cell(6, 9), "94");                                             // Hab, a number
    EXPECT_EQ(cell(29, 4), "");                                              // never reported
    EXPECT_EQ(cell(11, 17), "Remote");
}

TEST_F(PlanetGridSample, RowsAreTintedWithAThirdOfTheOwnersColour) {
    program->RaceColours[1] = {100, 200, 50};
    grid.fill(*window, *program);
    QAbstractItemModel* shown = grid.DG()->model();
    for (int i = 0; i < window->PlanetCount; ++i) {
        int race = static_cast<int>(window->planets[i][col::RaceIndex].Val());
        Rgb c = program->RaceColours[race];
        QColor expected = race == 0
                              ? QColor(0, 0, 0)
                              : QColor(CInt(c.red / 3.0), CInt(c.green / 3.0), CInt(c.blue / 3.0));
        for (int j : {0, NameColumn, 22}) {
            QModelIndex index = shown->index(i, j);
            EXPECT_EQ(index.data(Qt::BackgroundRole).value<QBrush>().color(), expected) << i;
            EXPECT_EQ(index.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
        }
    }
    EXPECT_EQ(GridRowBackground(window->planets[5], program->RaceColours), QColor(33, 67, 17));

    // And the view paints it: beside the text of "SOI ", planet 6 (race 1) and
    // planet 8 (no owner).
    QImage shot = grid.DG()->viewport()->grab().toImage();
    auto background = [&](int planet) {
        QRect cell = grid.DG()->visualRect(shown->index(planet - 1, 8));
        return QColor(shot.pixel(cell.right() - 3, cell.center().y()));
    };
    EXPECT_EQ(background(6), QColor(33, 67, 17));
    EXPECT_EQ(background(8), QColor(0, 0, 0));
    program->RaceColours = DefaultRaceColours();
    EXPECT_EQ(GridRowBackground(window->planets[5], program->RaceColours), QColor(85, 0, 0));
}

TEST_F(PlanetGridSample, LeftAndRightPressesOnNameSortIgnoringCase) {
    PressHeader(MainHeader(grid), NameColumn, Qt::LeftButton);
    std::vector<QString> names = ColumnTexts(grid, NameColumn);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), CaseInsensitiveAscending));
    EXPECT_EQ(grid.DG()->currentIndex().column(), NameColumn);

    PressHeader(MainHeader(grid), NameColumn, Qt::RightButton);
    std::vector<QString> reversed = ColumnTexts(grid, NameColumn);
    EXPECT_TRUE(std::is_sorted(reversed.rbegin(), reversed.rend(), CaseInsensitiveAscending));
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(reversed, names);
}

TEST_F(PlanetGridSample, PressesOnPopulationSortByNumberWithTextsLast) {
    auto isNumber = [](const QString& t) {
        bool ok = false;
        t.toDouble(&ok);
        return ok;
    };
    auto isPopulationText = [](const QString& t) { return t == "Uninhabited" || t.isEmpty(); };
    PressHeader(MainHeader(grid), PopulationColumn, Qt::LeftButton);
    std::vector<QString> ascending = ColumnTexts(grid, PopulationColumn);
    auto firstText = std::find_if_not(ascending.begin(), ascending.end(), isNumber);
    ASSERT_NE(firstText, ascending.end());
    EXPECT_TRUE(
        std::is_sorted(ascending.begin(), firstText, [](const QString& a, const QString& b) {
            return a.toDouble() < b.toDouble();
        }));
    EXPECT_TRUE(std::all_of(firstText, ascending.end(), isPopulationText));
    EXPECT_EQ(ascending.front(), "20400");

    PressHeader(MainHeader(grid), PopulationColumn, Qt::MiddleButton);
    std::vector<QString> descending = ColumnTexts(grid, PopulationColumn);
    auto firstNumber = std::find_if(descending.begin(), descending.end(), isNumber);
    ASSERT_NE(firstNumber, descending.begin());
    EXPECT_TRUE(std::all_of(descending.begin(), firstNumber, isPopulationText));
    EXPECT_EQ(*firstNumber, "1350000");
    EXPECT_EQ(descending.back(), "20400");
    // The texts keep planet order in both directions.
    std::vector<int> order = PlanetOrder(grid);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.begin() + (firstNumber - descending.begin())));
}

TEST_F(PlanetGridSample, TheFrozenNumberColumnSortsToo) {
    QTableView* frozen = grid.DG()->frozenColumn();
    EXPECT_FALSE(frozen->isColumnHidden(0));
    EXPECT_EQ(frozen->columnWidth(0), grid.DG()->columnWidth(0));
    for (int j = 1; j < GridColumnCount; ++j)
        EXPECT_TRUE(frozen->isColumnHidden(j)) << j;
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
    EXPECT_EQ(grid.DG()->currentIndex().row(), 2);
}

TEST_F(PlanetGridSample, APressOnTheHeaderTwoHundredTwipsBelowTheTopDoesNotSort) {
    double dpi = LogicalDpi(&grid);
    // A header row taller than 200 twips, as a large font makes it.
    for (QHeaderView* header : grid.DG()->headers())
        header->setMinimumHeight(TwipsToPixels(400, dpi));
    grid.resize(grid.size() + QSize(1, 1));
    QApplication::processEvents();
    int limit = TwipsToPixels(200, dpi);
    for (QHeaderView* header : grid.DG()->headers()) {
        int top = header->viewport()->mapTo(grid.DG(), QPoint(0, 0)).y();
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
    std::vector<int> order = PlanetOrder(grid);
    EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend()));
}

TEST_F(PlanetGridSample, EachFillingStartsInPlanetOrder) {
    PressHeader(MainHeader(grid), NameColumn, Qt::LeftButton);
    std::vector<int> byName = PlanetOrder(grid);
    ASSERT_FALSE(std::is_sorted(byName.begin(), byName.end()));
    grid.fill(*window, *program);
    std::vector<int> order = PlanetOrder(grid);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(order.size(), static_cast<std::size_t>(window->PlanetCount));
}

TEST_F(PlanetGridSample, TheMenuEntryKeepsOneGridAndRefillsItEachTime) {
    QWidget main;
    std::vector<std::vector<int>> opened;
    for (int opening = 0; opening < 2; ++opening) {
        WhenModal([&](QWidget* modal) {
            auto* shown = qobject_cast<PlanetGridWindow*>(modal);
            ASSERT_NE(shown, nullptr);
            opened.push_back(PlanetOrder(*shown));
            PressHeader(MainHeader(*shown), NameColumn, Qt::LeftButton);
            shown->reject();
        });
        ShowPlanetGrid(&main, *window, *program);
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(std::is_sorted(opened[1].begin(), opened[1].end()));
    EXPECT_EQ(opened[1].size(), static_cast<std::size_t>(window->PlanetCount));
    EXPECT_EQ(main.findChildren<PlanetGridWindow*>().size(), 1);
}

TEST_F(PlanetGridSample, ASmallWindowIsMadeTwoThousandTwipsAndTheGridFillsIt) {
    double dpi = LogicalDpi(&grid);
    grid.resize(TwipsToPixels(1500, dpi), TwipsToPixels(1500, dpi));
    QApplication::processEvents();
    QSize outer = grid.frameGeometry().size();
    EXPECT_EQ(outer.width(), TwipsToPixels(2000, dpi));
    EXPECT_EQ(outer.height(), TwipsToPixels(2000, dpi));
    EXPECT_EQ(grid.DG()->geometry(), grid.rect());
    grid.resize(TwipsToPixels(9000, dpi), TwipsToPixels(6000, dpi));
    QApplication::processEvents();
    EXPECT_EQ(grid.width(), TwipsToPixels(9000, dpi));
    EXPECT_EQ(grid.DG()->geometry(), grid.rect());
}

// A hand-made table whose planets have the given texts in one column.
struct SmallGrid {
    MainWindowState window;
    ProgramState program;
    PlanetGridWindow grid;

    SmallGrid(int column, const std::vector<std::string>& texts) {
        window.planets.resize(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            window.planets[i][col::Number] = Cell::int16(static_cast<double>(i + 1));
            window.planets[i][column] = Cell::text(texts[i]);
        }
        window.PlanetCount = static_cast<int32_t>(texts.size());
        grid.fill(window, program);
    }
    std::vector<int> sorted(int j, Qt::MouseButton button) {
        grid.DG_HeaderPress(j, button);
        return PlanetOrder(grid);
    }
};

TEST(PlanetGridSort, NumbersByValueTextsAfterThemAndTiesInPlanetOrder) {
    SmallGrid small(col::Population,
                    {"45%", "Uninhabited", "12.5", "", "-3", "None", "12.5", "100", "Remote"});
    EXPECT_EQ(small.sorted(PopulationColumn, Qt::LeftButton),
              (std::vector<int>{5, 3, 7, 1, 8, 2, 4, 6, 9}));
    EXPECT_EQ(small.sorted(PopulationColumn, Qt::RightButton),
              (std::vector<int>{2, 4, 6, 9, 8, 1, 3, 7, 5}));
}

TEST(PlanetGridSort, UnknownSortsAsZeroAmongTheNumbers) {
    SmallGrid small(col::IronMC, {"5", "Unknown", "-1", "0"});
    EXPECT_EQ(small.sorted(IronMCColumn, Qt::LeftButton), (std::vector<int>{3, 2, 4, 1}));
    EXPECT_EQ(small.sorted(IronMCColumn, Qt::RightButton), (std::vector<int>{1, 2, 4, 3}));
}

TEST(PlanetGridSort, TextColumnsIgnoreCaseAndKeepPlanetOrderForEqualNames) {
    SmallGrid small(col::Name, {"banana", "Apple", "cherry", "apple", "<b>Bold</b>"});
    EXPECT_EQ(small.sorted(NameColumn, Qt::LeftButton), (std::vector<int>{5, 2, 4, 1, 3}));
    EXPECT_EQ(small.sorted(NameColumn, Qt::RightButton), (std::vector<int>{3, 1, 2, 4, 5}));
    // Shown as it is written: the grid never reads a name as markup.
    EXPECT_EQ(small.grid.DG()->model()->index(4, NameColumn).data().toString(), "<b>Bold</b>");
}

TEST(PlanetGridSort, AGameWithoutPlanetsGivesOnlyTheHeaderRow) {
    SmallGrid small(col::Name, {});
    EXPECT_EQ(small.grid.DG()->model()->rowCount(), 0);
    EXPECT_EQ(small.grid.DG()->model()->columnCount(), GridColumnCount);
    EXPECT_TRUE(small.sorted(PopulationColumn, Qt::LeftButton).empty());
}

TEST(PlanetGridSort, LeadingNumbersAreReadAsValReadsThem) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"45%", 45},  {"12.5", 12.5},  {"-12%", -12},   {" 3 years old", 3},
        {".5", 0.5},  {"-.25", -0.25}, {"0", 0},        {"Uninhabited", {}},
        {"None", {}}, {"Remote", {}},  {"", {}},        {"-", {}},
        {".", {}},    {"%45", {}},     {"Current", {}}, {"+7", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingNumber(c.text), c.number) << c.text;
}

} // namespace
} // namespace halvorn
