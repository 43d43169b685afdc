/*
 * Checks the turn history from its chart helpers up to the whole window. The helper tests call
 * MakeFigureLines, YearTicks and AxisStep directly on small hand-made input. The fixture records
 * three turns of a sample game into one history file for the whole suite, then opens a fresh
 * window on that file for each test, so choices made in one window never reach the next. Expected
 * values are read from the loaded turns themselves, by race name, rather than written out. Other
 * tests build a window from summaries in memory or work on a history in a temporary folder of
 * their own.
 */
#include "common/outcome.h"
#include "common/turn_games.h"
#include "ui/game_text.h"
#include "ui/turn_changes_model.h"
#include "ui/turn_history_window.h"

#include <QApplication>
#include <QBrush>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>
#include <QValueAxis>

#include <filesystem>
#include <gtest/gtest.h>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// Sets just the name, the planet count and the colour; a test that charts another figure has to
// add that field itself, as the population test does.
RecordedRace Race(int number, const std::string& name, double planets, Rgb colour) {
    RecordedRace race;
    race.race = number;
    race.fields[field::RaceName] = Cell::text(name);
    race.fields[field::TotalPlanets] = Cell::int32(planets);
    race.colour = colour;
    return race;
}

// Takes the races by value and moves them in, so a caller can pass a braced list. The tests pass
// an own name that matches one of the races.
TurnSummary Turn(int year, const std::string& own, std::vector<RecordedRace> races) {
    TurnSummary turn;
    turn.year = year;
    turn.ownRaceName = own;
    turn.races = std::move(races);
    return turn;
}

// What the legend shows for a series: its label read as the rich text it is.
QString LegendShows(const QLineSeries* line) {
    // A legend label can hold no-break spaces, since rich text folds runs of ordinary ones.
    // Turning them back into blanks lets the result be compared with the name as written.
    return QTextDocumentFragment::fromHtml(line->name())
        .toPlainText()
        .replace(QChar(0xA0), QLatin1Char(' '));
}

// The chart's value axis along `side`; nullptr when it has none.
QValueAxis* valueAxis(const QChart& chart, Qt::Orientation side) {
    // Looks at the first axis on that side only. A QCategoryAxis passes the cast too, because it
    // derives from QValueAxis; an axis of another kind gives nullptr like a missing one.
    const QList<QAbstractAxis*> axes = chart.axes(side);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.front());
}

TEST(MakeFigureLines, OneLineSeriesPerRaceInItsColourTheUsersThicker) {
    // Bats has no point for 2400, so its line must start at 2401 rather than be padded to the
    // length of the other.
    std::vector<RaceSeries> series{
        {"Ants", Rgb{255, 0, 0}, false, {{2400, 3}, {2401, 5}}},
        {"Bats", Rgb{0, 255, 128}, true, {{2401, 1}}},
    };
    QList<QLineSeries*> lines = MakeFigureLines(series);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]->objectName(), QStringLiteral("Ants"));
    // The parentheses around the list keep the preprocessor from splitting the macro's arguments
    // at the commas inside the braces.
    EXPECT_EQ(lines[0]->points(), (QList<QPointF>{{2400, 3}, {2401, 5}}));
    EXPECT_EQ(lines[0]->pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(lines[0]->pen().width(), 2);
    EXPECT_EQ(lines[1]->points(), (QList<QPointF>{{2401, 1}}));
    EXPECT_EQ(lines[1]->pen().color(), QColor(0, 255, 128));
    EXPECT_EQ(lines[1]->pen().width(), 4);
    // A line of one point still shows.
    EXPECT_TRUE(lines[1]->pointsVisible());
    // These lines were never added to a chart, which would have taken ownership, so the test
    // deletes them.
    qDeleteAll(lines);
}

// The object name must hold the plain text, which other tests use to find a race, while the series
// name holds rich text that reads the same once rendered.
TEST(MakeFigureLines, NamesReadInTheLegendExactlyAsWritten) {
    // Windows-1252 bytes, markup and runs of blanks.
    const std::string names[] = {"\xC6r\xF8", "<b>Bold</b>", "A  &amp; B", "Tom's <Cats>"};
    std::vector<RaceSeries> series;
    for (const std::string& name : names)
        series.push_back({name, Rgb{255, 255, 255}, false, {{2400, 1}}});
    QList<QLineSeries*> lines = MakeFigureLines(series);
    for (int k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k]->objectName(), FromGameText(names[k]));
        EXPECT_EQ(LegendShows(lines[k]), FromGameText(names[k]));
    }
    qDeleteAll(lines);
}

// Fifty points, 2400 to 2449, must be drawn without markers. The one-point line above and the
// three-year lines of the window tests do show theirs.
TEST(MakeFigureLines, MarkersOnlyWhileTheLinesAreShort) {
    RaceSeries long_{"Ants", Rgb{255, 0, 0}, false, {}};
    for (int year = 2400; year < 2450; ++year)
        long_.points.emplace_back(year, year - 2400);
    QList<QLineSeries*> lines = MakeFigureLines({long_});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines[0]->pointsVisible());
    qDeleteAll(lines);
}

// The third argument bounds the steps rather than the labels: 2400 to 2420 with 10 gives steps of
// 2 and therefore 11 labels.
TEST(YearTicks, TheFirstAndLastYearAndRoundYearsClearOfThem) {
    struct Case {
        int first;
        int last;
        std::vector<int> years;
    };
    // From 2403 to 2447 the step is 5, but 2405 and 2445 are left out because each lies only 2
    // years from an end label. From 2401 to 2599 the step is 20, and 2420 and 2580 stay, being 19
    // years clear of the ends.
    const Case cases[] = {
        {2400, 2400, {2400}},
        {2400, 2402, {2400, 2401, 2402}},
        {2403, 2447, {2403, 2410, 2415, 2420, 2425, 2430, 2435, 2440, 2447}},
        {2401, 2599, {2401, 2420, 2440, 2460, 2480, 2500, 2520, 2540, 2560, 2580, 2599}},
        {2400, 2420, {2400, 2402, 2404, 2406, 2408, 2410, 2412, 2414, 2416, 2418, 2420}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YearTicks(c.first, c.last, 10), c.years) << c.first << " to " << c.last;
}

// The step is the span divided by the tick count, rounded up to the next 1, 2 or 5 times a power
// of ten, and never below 1.
TEST(AxisStep, OneTwoOrFiveTimesAPowerOfTenAtLeastOne) {
    struct Case {
        double span;
        int maxTicks;
        double step;
    };
    // 45 / 10 = 4.5 goes up to 5, and 2013000 / 8 = 251625 goes up to 500000. 80 / 8 is exactly 10
    // and stays, while 81 / 8 = 10.125 already needs 20. Spans of 0 and 0.5 meet the lower limit
    // of 1.
    const Case cases[] = {{0, 10, 1},  {2, 10, 1},    {10, 10, 1},          {11, 10, 2},
                          {45, 10, 5}, {199, 10, 20}, {2013000, 8, 500000}, {0.5, 8, 1},
                          {80, 8, 10}, {81, 8, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(AxisStep(c.span, c.maxTicks), c.step) << c.span;
}

// The window over the three recorded turns of the sample game.
class TurnHistoryWindowTest : public ::testing::Test {
  protected:
    // Recording happens once for the suite, so tests must leave this file as it is; one that needs
    // other turns records them elsewhere. An empty string from RecordThreeTurns means success.
    static void SetUpTestSuite() {
        game = new test::ThreeTurns;
        path = game->file("Game-history.sqlite");
        ASSERT_EQ(test::RecordThreeTurns(*game, path), "");
    }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    // A failed assertion here keeps the test body from running, so the tests can use the window
    // without checking it for null.
    void SetUp() override {
        Result<std::unique_ptr<TurnHistoryWindow>> opened = OpenTurnHistoryWindow(path);
        ASSERT_TRUE(opened.ok()) << opened.reason();
        // Moves the unique_ptr out of the result, which makes the fixture the window's owner.
        window = *std::move(opened);
        window->show();
        // Visibility checks, header clicks, key presses and screen grabs need a window that is
        // really up, not just one asked to show.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Keeps one entry for each series of the chart; a series that is no line series would appear
    // as nullptr.
    QList<QLineSeries*> lines() const {
        QList<QLineSeries*> found;
        for (QAbstractSeries* series : window->chart()->series())
            found.append(qobject_cast<QLineSeries*>(series));
        return found;
    }
    // Reads through the view's own model, so the texts come in the order the rows are shown, after
    // any sorting.
    QStringList column(int j) const {
        QStringList texts;
        QAbstractItemModel* shown = window->changesView()->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            texts << shown->index(row, j).data().toString();
        return texts;
    }
    // The name must be one of the combo's texts: findText gives -1 for an unknown one, which would
    // clear the choice.
    void chooseFigure(const QString& name) {
        window->figureCombo()->setCurrentIndex(window->figureCombo()->findText(name));
    }

    static test::ThreeTurns* game;
    static std::string path;
    std::unique_ptr<TurnHistoryWindow> window;
};
// Static members need a definition outside the class; SetUpTestSuite fills them before the first
// test of the suite.
test::ThreeTurns* TurnHistoryWindowTest::game = nullptr;
std::string TurnHistoryWindowTest::path;

// Follows each figure from the chart back to the loaded turns: each race's line must hold the
// value of that field in each year, in the race's colour.
TEST_F(TurnHistoryWindowTest, ChartsEachRaceOverTheRecordedYears) {
    // The title names the game, after its map file.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Turn History - Game"));
    QStringList figures;
    for (int k = 0; k < window->figureCombo()->count(); ++k)
        figures << window->figureCombo()->itemText(k);
    EXPECT_EQ(figures, (QStringList{QStringLiteral("Planets"), QStringLiteral("Population"),
                                    QStringLiteral("Resources"), QStringLiteral("Mines"),
                                    QStringLiteral("Factories"), QStringLiteral("Territory"),
                                    QStringLiteral("Score")}));
    const struct {
        const char* figure;
        int field;
    } figureFields[] = {{"Planets", field::TotalPlanets},
                        {"Population", field::TotalPopulation},
                        {"Territory", field::Territory}};
    // The last recorded turn supplies the expected race count, the colours and the name of the
    // user's own race.
    const test::LoadedTurn& last = game->turn(2);
    for (const auto& f : figureFields) {
        chooseFigure(QString::fromLatin1(f.figure));
        QList<QLineSeries*> shown = lines();
        ASSERT_EQ(shown.size(), last.window.RaceCount) << f.figure;
        for (QLineSeries* line : shown) {
            // Back to the game's byte encoding, so the name can be compared with textForm() and
            // OwnRaceName.
            std::string name = ToGameText(line->objectName());
            ASSERT_EQ(line->count(), 3) << f.figure << " " << name;
            for (int k = 0; k < 3; ++k) {
                const test::LoadedTurn& turn = game->turn(k);
                // Races are matched by name within each turn, not by number alone. If a turn has
                // no such race, -1 stays as the expected value.
                double expected = -1;
                for (int r = 1; r <= turn.window.RaceCount; ++r)
                    if (turn.program.races(field::RaceName, r).textForm() == name)
                        expected = turn.program.races(f.field, r).Val();
                EXPECT_EQ(line->at(k), QPointF(test::ThreeTurns::Years[k], expected))
                    << f.figure << " " << name;
            }
            // Race numbers start at 1. The search has no upper bound and relies on the name being
            // among the last turn's races.
            int r = 1;
            while (last.program.races(field::RaceName, r).textForm() != name)
                ++r;
            EXPECT_EQ(line->pen().color(),
                      QColor(last.program.RaceColours[r].red, last.program.RaceColours[r].green,
                             last.program.RaceColours[r].blue));
            // The user's own race is drawn at width 4, the others at 2.
            EXPECT_EQ(line->pen().width(), name == last.window.OwnRaceName ? 4 : 2) << name;
        }
        // Every point lies inside the axes.
        QValueAxis* values = valueAxis(*window->chart(), Qt::Vertical);
        // Fetched again for each figure, as switching may replace the axes.
        QValueAxis* years = valueAxis(*window->chart(), Qt::Horizontal);
        ASSERT_NE(values, nullptr) << f.figure;
        ASSERT_NE(years, nullptr) << f.figure;
        EXPECT_EQ(values->titleText(), QString::fromLatin1(f.figure));
        for (QLineSeries* line : shown)
            for (const QPointF& point : line->points()) {
                EXPECT_LE(point.y(), values->max());
                EXPECT_GE(point.x(), years->min());
                EXPECT_LE(point.x(), years->max());
            }
    }
    EXPECT_TRUE(window->chart()->legend()->isVisible());
    EXPECT_EQ(window->chart()->legend()->markers().size(), last.window.RaceCount);
}

// Walks the two year combos through the default pair, the widest pair, an equal pair and a
// reversed one, checking list and status line each time. The combos list years upwards: index 0 is
// 2400, 1 is 2401 and 2 is 2402.
TEST_F(TurnHistoryWindowTest, ListsTheChangesOfTheLastTwoYearsByDefault) {
    EXPECT_EQ(window->fromYear()->currentText(), QStringLiteral("2401"));
    EXPECT_EQ(window->toYear()->currentText(), QStringLiteral("2402"));
    QStringList headers;
    for (int j = 0; j < ChangeColumnCount; ++j)
        headers << window->changesView()->model()->headerData(j, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("#"), QStringLiteral("Name"),
                                    QStringLiteral("Change"), QStringLiteral("Owner"),
                                    QStringLiteral("Before"), QStringLiteral("After")}));
    // Sorted because this test is about which planets are listed, not in what order.
    QStringList changes = column(1);
    changes.sort();
    EXPECT_EQ(changes, (QStringList{QStringLiteral("Kesenax"), QStringLiteral("Solisum")}));
    EXPECT_TRUE(column(2).contains(QStringLiteral("Starbase built")));
    EXPECT_TRUE(column(2).contains(QStringLiteral("Population grew")));
    EXPECT_FALSE(window->changesStatus()->isVisible());

    // Now 2400 to 2402: the two changes of the last year and the one from the year before make
    // three rows.
    window->fromYear()->setCurrentIndex(0);
    EXPECT_EQ(column(1).size(), 3);
    EXPECT_TRUE(column(2).contains(QStringLiteral("Taken")));
    // The same year twice: nothing changed, and the window says so.
    window->fromYear()->setCurrentIndex(2);
    EXPECT_EQ(column(1).size(), 0);
    EXPECT_TRUE(window->changesStatus()->isVisible());
    EXPECT_EQ(window->changesStatus()->text(), QStringLiteral("No changes from 2402 to 2402"));
    // The years the wrong way round: no list, and why.
    window->toYear()->setCurrentIndex(1);
    EXPECT_EQ(column(1).size(), 0);
    EXPECT_EQ(window->changesStatus()->text(),
              QStringLiteral(
                  "2402 comes after 2401: the changes run from the earlier year to the later one"));
    // The second combo stays on 2401, so this compares 2400 with 2401. A valid pair must bring the
    // list back and hide the message again.
    window->fromYear()->setCurrentIndex(0);
    EXPECT_EQ(column(1).size(), 1);
    EXPECT_FALSE(window->changesStatus()->isVisible());
}

// Every year's point lies far enough inside the plot for its marker to show whole, and the
// first and last years carry a label.
TEST_F(TurnHistoryWindowTest, TheFirstAndLastYearsAreLabelledAndTheirMarkersWhole) {
    // A category axis can put a label at a chosen value, which lets the end years be labelled
    // whatever the step between the others.
    auto* years = qobject_cast<QCategoryAxis*>(window->chart()->axes(Qt::Horizontal).front());
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(
        years->categoriesLabels(),
        (QStringList{QStringLiteral("2400"), QStringLiteral("2401"), QStringLiteral("2402")}));
    for (const char* figure : {"Planets", "Population", "Score"}) {
        chooseFigure(QString::fromLatin1(figure));
        // Lets the chart finish its posted layout work before the plot area and point positions
        // are read.
        QCoreApplication::processEvents();
        for (QLineSeries* line : lines()) {
            ASSERT_TRUE(line->pointsVisible());
            // The plot area is shrunk by half a marker on each side: a point inside the smaller
            // rectangle has its whole marker inside the real one. With a marker of 10, a point
            // must keep 5 clear of every edge.
            double room = line->markerSize() / 2;
            QRectF inside = window->chart()->plotArea().adjusted(room, room, -room, -room);
            for (const QPointF& point : line->points())
                EXPECT_TRUE(inside.contains(window->chart()->mapToPosition(point, line)))
                    << figure << " " << point.x() << " " << point.y();
        }
    }
}

// A figure switched to looks as if the window had opened on it: nothing of the figure before
// stays on the screen.
TEST_F(TurnHistoryWindowTest, SwitchingTheFigureLeavesNothingOfTheOneBefore) {
    // Returns the pixels of the chart's part of the window as they stand on the screen.
    auto onScreen = [](TurnHistoryWindow& shown) {
        // The chart lays itself out again in posted events after a change.
        QTest::qWait(200);
        QWidget* view = reinterpret_cast<QWidget*>(shown.chartView());
        QPoint at = view->mapTo(&shown, QPoint(0, 0));
        // Grabbing from the screen matters here: rendering the widget anew would repaint
        // everything and could hide leftovers of the earlier figure.
        return shown.screen()
            ->grabWindow(shown.winId(), at.x(), at.y(), view->width(), view->height())
            .toImage();
    };
    // The image is dropped; the call makes sure that the first figure has been painted before the
    // switch, so there is something that could be left behind.
    onScreen(*window);
    chooseFigure(QStringLiteral("Score"));
    QImage switched = onScreen(*window);
    // The second window gets its figure before it is shown, so it serves as the picture of a chart
    // that never displayed another figure.
    Result<std::unique_ptr<TurnHistoryWindow>> fresh = OpenTurnHistoryWindow(path);
    ASSERT_TRUE(fresh.ok()) << fresh.reason();
    (*fresh)->figureCombo()->setCurrentIndex(window->figureCombo()->currentIndex());
    (*fresh)->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fresh->get()));
    QImage freshImage = onScreen(**fresh);
    // The pixel loop reads both images at the same coordinates and needs equal sizes.
    ASSERT_EQ(switched.size(), freshImage.size());
    // Grows into the box around all differing pixels. It starts empty and stays so when the images
    // match, and its corners tell where to look when they don't.
    QRect differs;
    for (int y = 0; y < switched.height(); ++y)
        for (int x = 0; x < switched.width(); ++x)
            if (switched.pixel(x, y) != freshImage.pixel(x, y))
                differs |= QRect(x, y, 1, 1);
    EXPECT_TRUE(differs.isEmpty())
        << "pixels differ from (" << differs.left() << ", " << differs.top() << ") to ("
        << differs.right() << ", " << differs.bottom() << ")";
}

TEST(TurnHistoryWindowChart, BigNumbersAreGroupedAndTheChartFollowsThePalette) {
    // Grouping signs depend on the locale, so one with commas is fixed before the window is built.
    // It is put back below, once the labels have been read.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RecordedRace big = Race(1, "Ants", 2, Rgb{255, 0, 0});
    // Race() leaves the population out. With 2345678 the value axis reaches past 2,000,000, the
    // label looked for.
    big.fields[field::TotalPopulation] = Cell::int32(2345678);
    // This window is never shown, so the colour checks below can't rely on a paint event having
    // run.
    TurnHistoryWindow window(nullptr, {Turn(2400, "Ants", {big}), Turn(2401, "Ants", {big})});
    window.figureCombo()->setCurrentIndex(
        window.figureCombo()->findText(QStringLiteral("Population")));
    auto* values = qobject_cast<QCategoryAxis*>(window.chart()->axes(Qt::Vertical).front());
    ASSERT_NE(values, nullptr);
    EXPECT_TRUE(values->categoriesLabels().contains(QStringLiteral("2,000,000")))
        << values->categoriesLabels().join(QLatin1Char(' ')).toStdString();
    // The years are no numbers to group.
    auto* years = qobject_cast<QCategoryAxis*>(window.chart()->axes(Qt::Horizontal).front());
    EXPECT_EQ(years->categoriesLabels(),
              (QStringList{QStringLiteral("2400"), QStringLiteral("2401")}));
    QLocale::setDefault(QLocale::system());

    // A light pair, then a dark one: the second round shows that the chart follows each later
    // change and not just the first.
    for (const auto& [base, text] : {std::pair{QColor(250, 250, 240), QColor(20, 20, 20)},
                                     std::pair{QColor(30, 30, 40), QColor(230, 230, 230)}}) {
        // Starts from the window's present palette, so only the two roles under test change.
        QPalette palette = window.palette();
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Text, text);
        window.setPalette(palette);
        EXPECT_EQ(window.chart()->backgroundBrush().color(), base);
        EXPECT_EQ(window.chart()->legend()->labelColor(), text);
        EXPECT_EQ(values->labelsColor(), text);
        EXPECT_EQ(years->titleBrush().color(), text);
    }
}

// The background is a third of each colour channel, so 255 becomes 85, which keeps the row dark
// enough for white text.
TEST_F(TurnHistoryWindowTest, RowsAreTintedWithTheOwnersColour) {
    QAbstractItemModel* shown = window->changesView()->model();
    const test::LoadedTurn& last = game->turn(2);
    for (int row = 0; row < shown->rowCount(); ++row) {
        // Column 3 is the owner. The search below needs each listed owner to be a race of the last
        // turn.
        std::string owner = ToGameText(shown->index(row, 3).data().toString());
        int r = 1;
        while (last.program.races(field::RaceName, r).textForm() != owner)
            ++r;
        const Rgb& c = last.program.RaceColours[r];
        EXPECT_EQ(shown->index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                  QColor(CInt(c.red / 3.0), CInt(c.green / 3.0), CInt(c.blue / 3.0)));
        EXPECT_EQ(shown->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color(), Qt::white);
    }
}

TEST_F(TurnHistoryWindowTest, AHeaderPressSortsTheChanges) {
    // Starting from 2400 lists all three changes, which gives the sort more to put in order.
    window->fromYear()->setCurrentIndex(0);
    QHeaderView* header = window->changesView()->horizontalHeader();
    // Clicks the middle of a column's heading. Mouse events go to the header's viewport, and the
    // place is worked out at each press in case the sections have moved.
    auto press = [&](int j) {
        QPoint at(header->sectionViewportPosition(j) + header->sectionSize(j) / 2,
                  header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    // The first press on a column sorts upwards and ignores case; a second press on the same
    // column reverses the order.
    press(1);
    QStringList names = column(1);
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted);
    press(1);
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(column(1), sorted);
    // Moving to another column starts upwards again. The numbers are compared as integers, because
    // as text 10 would come before 9.
    press(0);
    QStringList numbers = column(0);
    for (int k = 1; k < numbers.size(); ++k)
        EXPECT_LE(numbers[k - 1].toInt(), numbers[k].toInt());
}

TEST_F(TurnHistoryWindowTest, CtrlCCopiesTheSelectedRowsWithTheHeader) {
    window->fromYear()->setCurrentIndex(0);
    QTableView* view = window->changesView();
    ASSERT_EQ(view->model()->rowCount(), 3);
    // A known text on the clipboard tells a copy that did nothing from one that wrote something.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    view->setFocus();
    // Nothing selected: nothing copied.
    view->clearSelection();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));

    // The lower row is selected first on purpose: the copied rows must follow the view's order,
    // not the order of selection. Select with Rows takes the whole row and adds to what is already
    // selected.
    view->selectionModel()->select(view->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(view->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4); // the header, two rows and the end of the last line
    EXPECT_EQ(lines[0], QStringLiteral("#\tName\tChange\tOwner\tBefore\tAfter"));
    for (int k : {0, 1}) {
        int row = k == 0 ? 0 : 2;
        QStringList cells;
        for (int j = 0; j < ChangeColumnCount; ++j)
            cells << view->model()->index(row, j).data().toString();
        EXPECT_EQ(lines[k + 1], cells.join(QLatin1Char('\t')));
    }
    EXPECT_EQ(lines[3], QStringLiteral(""));
}

// Names that look like markup must reach the legend escaped. Left as they are, the tags would be
// taken as formatting and only the word Ants would remain.
TEST(TurnHistoryWindowNames, GameTextShowsAsPlainText) {
    std::vector<TurnSummary> turns{
        Turn(2400, "<i>Ants</i>",
             {Race(1, "<i>Ants</i>", 2, Rgb{255, 0, 0}), Race(2, "\xC6r\xF8", 1, Rgb{0, 0, 255})})};
    TurnHistoryWindow window(nullptr, turns);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Markers come in the order of the races given: the marked-up name first, then the one with
    // Windows-1252 bytes.
    const QList<QLegendMarker*> markers = window.chart()->legend()->markers();
    ASSERT_EQ(markers.size(), 2);
    EXPECT_EQ(QTextDocumentFragment::fromHtml(markers[0]->label()).toPlainText(),
              QStringLiteral("<i>Ants</i>"));
    EXPECT_EQ(QTextDocumentFragment::fromHtml(markers[1]->label()).toPlainText(),
              QStringLiteral("\u00C6r\u00F8"));
    // One turn: a year either side, and both year combos on it.
    QValueAxis* years = valueAxis(*window.chart(), Qt::Horizontal);
    ASSERT_NE(years, nullptr);
    // A single year would give an axis of no width, so the range must reach beyond it on both
    // sides.
    EXPECT_LT(years->min(), 2400);
    EXPECT_GT(years->max(), 2400);
    EXPECT_EQ(window.fromYear()->currentText(), QStringLiteral("2400"));
    EXPECT_EQ(window.toYear()->currentText(), QStringLiteral("2400"));
}

// Turns recorded with fleets: the fleets that came and went follow the planets' changes, in
// their owner's tint; a year recorded without fleets is named under the list.
TEST_F(TurnHistoryWindowTest, ListsTheFleetsThatAppearedOrVanished) {
    // A separate folder keeps these fleet turns out of the history that the other tests share.
    test::TemporaryFolder folder("halvorn-fleet-changes");
    const std::string fleetPath = (folder.path() / "Game-history.sqlite").string();
    auto fleetOf = [](const char* name, const char* owner, const char* planet, int x, int y) {
        FleetRow fleet;
        fleet.name = name;
        fleet.owner = owner;
        fleet.planet = planet;
        fleet.x = x;
        fleet.y = y;
        return fleet;
    };
    // Between the two tables the Scout goes, the Probe comes and the Miner only moves from x 1200
    // to 1210. A fleet found by name in both years is no change, so the Miner must not be listed.
    const FleetTable first{fleetOf("Humanoids Scout #1", "Humanoids", "Hyenus", 1065, 1274),
                           fleetOf("Humanoids Miner #2", "Humanoids", "", 1200, 1300)};
    // The string is split after \xF6 because b and e are hex digits too and would be read as part
    // of the escape.
    const FleetTable second{fleetOf("Humanoids Miner #2", "Humanoids", "", 1210, 1300),
                            fleetOf("Insectoids Pr\xF6"
                                    "be #3",
                                    "Insectoids", "", 1019, 1218)};
    // A null pointer stands for a year recorded without fleets, which differs from a table with no
    // rows.
    const FleetTable* fleets[] = {&first, &second, nullptr};
    for (int k = 0; k < 3; ++k) {
        // The file is opened anew for each turn and released at the end of the pass, so later
        // turns are added to a history that already exists.
        Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(fleetPath, HistoryAccess::Record);
        ASSERT_TRUE(opened.ok()) << opened.reason();
        TurnTables turn =
            TurnTablesOf(game->turn(k).program, game->turn(k).window, test::ThreeTurns::Years[k]);
        // Only a pointer is stored, so the tables have to live until RecordTurn has run.
        turn.fleets = fleets[k];
        ASSERT_EQ(test::FailureOf(RecordTurn(**opened, turn).status()), std::nullopt);
    }
    Result<std::unique_ptr<TurnHistoryWindow>> opened = OpenTurnHistoryWindow(fleetPath);
    ASSERT_TRUE(opened.ok()) << opened.reason();
    // Replaces the window that SetUp opened on the shared history. This one is not shown.
    window = *std::move(opened);
    window->fromYear()->setCurrentIndex(0);
    window->toYear()->setCurrentIndex(1);
    // Unlike the test of the default years, the order counts here: the planet's change first, then
    // the fleets.
    EXPECT_EQ(column(1),
              (QStringList{QStringLiteral("Hyenus"), QStringLiteral("Humanoids Scout #1"),
                           QStringLiteral("Insectoids Pr\u00F6be #3")}));
    // mid(1) skips the planet's row; fleets have no number to show.
    EXPECT_EQ(column(0).mid(1), (QStringList{QString(), QString()}));
    EXPECT_EQ(column(2).mid(1),
              (QStringList{QStringLiteral("Fleet vanished"), QStringLiteral("Fleet appeared")}));
    // A fleet at a planet is placed by the planet's name, one elsewhere by its coordinates. The
    // side on which the fleet did not exist stays blank.
    EXPECT_EQ(column(4).mid(1), (QStringList{QStringLiteral("Hyenus"), QString()}));
    EXPECT_EQ(column(5).mid(1), (QStringList{QString(), QStringLiteral("1019, 1218")}));
    const ProgramState& program = game->turn(1).program;
    int race = 1;
    while (program.races(field::RaceName, race).textForm() != "Insectoids")
        ++race;
    const Rgb& insectoids = program.RaceColours[race];
    // Row 2 is the Probe, so its tint must be a third of the Insectoids' colour.
    EXPECT_EQ(window->changesView()
                  ->model()
                  ->index(2, 1)
                  .data(Qt::BackgroundRole)
                  .value<QBrush>()
                  .color(),
              QColor(CInt(insectoids.red / 3.0), CInt(insectoids.green / 3.0),
                     CInt(insectoids.blue / 3.0)));
    // isHidden() asks about the label itself; isVisible() would be false in any case while the
    // window is not shown.
    EXPECT_TRUE(window->changesStatus()->isHidden());

    // 2401 to 2402, where the later year has no fleets: without this rule each fleet of 2401 would
    // seem to have vanished.
    window->fromYear()->setCurrentIndex(1);
    window->toYear()->setCurrentIndex(2);
    EXPECT_FALSE(column(2).contains(QStringLiteral("Fleet appeared")));
    EXPECT_FALSE(window->changesStatus()->isHidden());
    EXPECT_EQ(
        window->changesStatus()->text(),
        QStringLiteral("The fleets of 2402 were not recorded: only the planets are compared"));
}

// Opening a window only reads, so a mistyped path must not leave an empty history behind.
TEST(OpenTurnHistoryWindow, AMissingFileIsNamedAndNotCreated) {
    test::TemporaryFolder folder("halvorn-history-window");
    std::string path = (folder.path() / "Game-history.sqlite").string();
    EXPECT_EQ(test::FailureOf(OpenTurnHistoryWindow(path).status()),
              "There is no turn history at " + path);
    EXPECT_FALSE(fs::exists(path));
}

TEST(OpenTurnHistoryWindow, AHistoryWithoutTurnsSaysSo) {
    test::TemporaryFolder folder("halvorn-history-window");
    std::string path = (folder.path() / "Game-history.sqlite").string();
    // Opening for recording creates the history, and the temporary result closes it again at the
    // end of the statement, before the window reads it.
    ASSERT_EQ(test::FailureOf(OpenHistory(path, HistoryAccess::Record).status()), std::nullopt);
    EXPECT_EQ(test::FailureOf(OpenTurnHistoryWindow(path).status()),
              path + " holds no recorded turns");
}

} // namespace
} // namespace halvorn
