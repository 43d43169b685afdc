/*
 * Drives the fleet grid through its window as a user would and compares the result with the fleet
 * table it was filled from. The suite generates one sample game into static state, and every test
 * of that fixture fills a fresh grid from it, so a sort or selection in one test does not reach
 * the next. Chosen fleets come back through a callback as indexes into the fleet table, not as row
 * numbers, which matters once the grid is sorted. The last test goes through the main window, from
 * the menu to the inspector.
 */
#include "analysis/fleet_readout.h"
#include "grid_test_helpers.h"
#include "model/table_text.h"
#include "ui/fleet_grid_model.h"
#include "ui/fleet_grid_window.h"
#include "ui/fleet_inspector.h"
#include "ui/game_text.h"
#include "ui/main_window.h"
#include "ui/planet_grid_model.h"
#include "window_fixture_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

constexpr int NameColumn = 0;
constexpr int OwnerColumn = 1;
constexpr int PlanetColumn = 4;
constexpr int ShipsColumn = 9;
constexpr int WarpColumn = 15;

// The sample game with its fleet dump, generated once for the suite.
class FleetGridSample : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        program = new ProgramState;
        window = new MainWindowState;
        ASSERT_NO_FATAL_FAILURE(GenerateSampleGame(*program, *window));
        // The tests below address rows and fleets up to index 2 directly, so a sample with too few
        // fleets must stop here and not fail later by indexing.
        ASSERT_GE(window->fleets.size(), 4u);
    }
    static void TearDownTestSuite() {
        delete program;
        delete window;
    }
    void SetUp() override {
        grid.fill(*window, *program);
        // Records the index the grid reports, in order of the clicks, so a test can compare both
        // which fleets were chosen and how often.
        grid.setFleetChosen([this](std::size_t fleet) { chosen.push_back(fleet); });
        grid.show();
        // The mouse tests aim at cell rectangles and send events to the viewports, which needs a
        // window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QString cell(int row, int j) const {
        return grid.DG()->model()->index(row, j).data().toString();
    }
    // The fleet table's index of each row, from top to bottom, by its name.
    std::vector<std::size_t> fleetOrder() const {
        // Names are the link between row and table, so they must be unique: two fleets of one name
        // would each match both rows and give four entries instead of two. Callers that rely on
        // the order compare its size with the table's first.
        std::vector<std::size_t> order;
        for (int row = 0; row < grid.DG()->model()->rowCount(); ++row)
            for (std::size_t k = 0; k < window->fleets.size(); ++k)
                if (FromGameText(window->fleets[k].name) == cell(row, NameColumn))
                    order.push_back(k);
        return order;
    }

    static ProgramState* program;
    static MainWindowState* window;
    FleetGridWindow grid;
    std::vector<std::size_t> chosen;
};
ProgramState* FleetGridSample::program = nullptr;
MainWindowState* FleetGridSample::window = nullptr;

TEST_F(FleetGridSample, OneRowPerFleetWithTheTablesValuesInItsOwnersTint) {
    QAbstractItemModel* shown = grid.DG()->model();
    ASSERT_EQ(shown->rowCount(), static_cast<int>(window->fleets.size()));
    ASSERT_EQ(shown->columnCount(), FleetGridColumnCount);
    EXPECT_EQ(grid.windowTitle(), QStringLiteral("Fleet Grid"));
    EXPECT_EQ(shown->headerData(NameColumn, Qt::Horizontal).toString(),
              QStringLiteral("Fleet Name"));
    for (int row = 0; row < shown->rowCount(); ++row) {
        // Nothing has been sorted yet, so the row number is also the index into the fleet table.
        const FleetRow& fleet = window->fleets[static_cast<std::size_t>(row)];
        for (int j = 0; j < FleetGridColumnCount; ++j) {
            // The expected text is derived from the same column description the grid uses: a
            // number is printed plainly, while a text goes through the game's own conversion.
            FleetCell value = FleetColumn(fleet, FleetGridColumnAt(j).column);
            QString expected = value.kind == FleetCell::Kind::Number ? QString::number(value.number)
                                                                     : FromGameText(value.text);
            EXPECT_EQ(cell(row, j), expected) << row << " " << j;
        }
        EXPECT_EQ(shown->index(row, ShipsColumn).data(Qt::BackgroundRole).value<QBrush>().color(),
                  RaceTint(fleet.raceIndex, program->RaceColours));
        EXPECT_EQ(shown->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color(), Qt::white);
    }
    // The dump tells no warp: the column is empty, not 0.
    EXPECT_EQ(cell(0, WarpColumn), QString());
    // A brush that was never set also reports black, so a black tint would let the background
    // check above pass with no tint at all.
    EXPECT_NE(RaceTint(window->fleets[0].raceIndex, program->RaceColours), QColor(Qt::black));
}

TEST_F(FleetGridSample, HeaderPressesSortNumbersByValueAndTextsIgnoringCase) {
    // The right button sorts downwards and the left one upwards, as the two halves of this test
    // show.
    grid.DG_HeaderPress(ShipsColumn, Qt::RightButton);
    std::vector<int> ships;
    for (int row = 0; row < grid.DG()->model()->rowCount(); ++row)
        ships.push_back(cell(row, ShipsColumn).toInt());
    // Reading the rows backwards must give a rising order. The values are compared as numbers,
    // since a text sort would put 9 above 10.
    EXPECT_TRUE(std::is_sorted(ships.rbegin(), ships.rend()));
    // Equal ship counts throughout would satisfy any order, so the sample has to hold at least two
    // different ones.
    EXPECT_GT(ships.front(), ships.back());

    grid.DG_HeaderPress(OwnerColumn, Qt::LeftButton);
    QStringList owners;
    for (int row = 0; row < grid.DG()->model()->rowCount(); ++row)
        owners << cell(row, OwnerColumn);
    // The expected order is made from the displayed one with a stable sort, so it stays identical
    // exactly when the rows already rise. Owners that differ in case alone count as equal and may
    // stand in either order.
    QStringList sorted = owners;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(owners, sorted);
    // The header shows it, and a new filling is in table order again.
    EXPECT_EQ(grid.DG()->horizontalHeader()->sortIndicatorSection(), OwnerColumn);
    grid.fill(*window, *program);
    // The identity order 0, 1, 2 and so on: after a new filling, row k shows fleet k again.
    std::vector<std::size_t> inOrder(window->fleets.size());
    for (std::size_t k = 0; k < inOrder.size(); ++k)
        inOrder[k] = k;
    EXPECT_EQ(fleetOrder(), inOrder);
}

// A double-click as the platform delivers it: a click, then the second press as a double-click.
void doubleClick(QWidget* viewport, QPoint at) {
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

// A double-click on a row of the sorted grid, in the frozen name column or beside it, chooses
// the fleet of that row.
TEST_F(FleetGridSample, ADoubleClickChoosesTheFleetOfTheRow) {
    // Sorting by falling name separates row numbers from table indexes, so a grid that reported
    // the bare row would be caught.
    grid.DG_HeaderPress(NameColumn, Qt::RightButton);
    std::vector<std::size_t> order = fleetOrder();
    // A row whose name matches no fleet, or more than one, would shift the entries, and order[1]
    // would no longer belong to row 1.
    ASSERT_EQ(order.size(), window->fleets.size());
    PlanetGridView* view = grid.DG();
    QRect planet = view->visualRect(view->model()->index(1, PlanetColumn));
    doubleClick(view->viewport(), planet.center());
    // The frozen name column is a view of its own with its own viewport, so both the rectangle and
    // the clicks must be taken from it and not from the main view.
    QTableView* frozen = view->frozenColumn();
    QRect name = frozen->visualRect(frozen->model()->index(2, NameColumn));
    doubleClick(frozen->viewport(), name.center());
    EXPECT_EQ(chosen, (std::vector<std::size_t>{order[1], order[2]}));
}

TEST_F(FleetGridSample, CopyPutsTheSelectedRowsWithTheHeaderOnTheClipboard) {
    PlanetGridView* view = grid.DG();
    view->selectRow(1);
    view->setFocus();
    // Emptied first, so that text left by an earlier copy cannot pass for this one.
    QApplication::clipboard()->clear();
    QTest::keySequence(view, QKeySequence::Copy);
    QStringList headers;
    QStringList cells;
    for (int j = 0; j < FleetGridColumnCount; ++j) {
        headers << view->model()->headerData(j, Qt::Horizontal).toString();
        cells << cell(1, j);
    }
    // One selected row gives two lines, the header and the row, with tabs between cells and a line
    // end after the last line too.
    EXPECT_EQ(QApplication::clipboard()->text(),
              headers.join(QLatin1Char('\t')) + QLatin1Char('\n') + cells.join(QLatin1Char('\t')) +
                  QLatin1Char('\n'));
}

TEST_F(FleetGridSample, ExportCsvWritesTheFleetTableThroughTheSafeWriter) {
    // The proposed file lies in the sample game's folder and carries no year in its name.
    CheckGridExport(grid, QDir(SampleGameFolder()).filePath(QStringLiteral("Fleet Grid.csv")),
                    QStringLiteral("Fleet table"), FleetTableCsv(window->fleets));
}

TEST(FleetGridCsvName, CarriesTheYearAfterABlank) {
    // Year 0 means that no year is known to the name, so neither the number nor the blank before
    // it appears.
    EXPECT_EQ(FleetGridCsvName(0), "Fleet Grid.csv");
    EXPECT_EQ(FleetGridCsvName(2450), "Fleet Grid 2450.csv");
}

TEST(FleetGrid, AGameWithoutFleetsGivesOnlyTheHeaderRow) {
    FleetGridWindow grid;
    grid.fill(MainWindowState{}, ProgramState{});
    EXPECT_EQ(grid.DG()->model()->rowCount(), 0);
    EXPECT_EQ(grid.DG()->model()->columnCount(), FleetGridColumnCount);
}

class FleetGridMenu : public WindowFixture {};

// "Fleet Grid" from the Data menu: a double-click there shows the fleet in the inspector's
// "Fleets" tab; loading another game clears it.
TEST_F(FleetGridMenu, ADoubleClickedFleetShowsInTheInspector) {
    load(copyOfSample());
    ASSERT_FALSE(state.fleets.empty());
    // The handler has to be in place before the menu action is triggered, because the action is
    // what opens the modal grid.
    WhenModal([](QWidget* modal) {
        auto* grid = qobject_cast<FleetGridWindow*>(modal);
        ASSERT_NE(grid, nullptr);
        // The grid is still in table order here, so row 2 is the fleet at index 2.
        grid->DG_DblClick(2);
        grid->close();
    });
    window->mnuFleetGrid()->trigger();
    QPlainTextEdit* readout = window->fleetInspector()->readout();
    EXPECT_EQ(window->Detail()->currentWidget(), readout);
    EXPECT_EQ(readout->toPlainText(), FromGameText(FleetReadout(state.fleets[2])));
    load(copyOfSample(QStringLiteral("another")));
    EXPECT_EQ(readout->toPlainText(), QString());
}

} // namespace
} // namespace halvorn
