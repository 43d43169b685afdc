/*
 * Presses and moves the mouse over the star map and checks what the inspector, status row, tooltip
 * and zoom make of it. Most tests load a sample game, change planet cells in the shared state
 * where they need a special case, and then press or hover. The changed values show because a press
 * reads the planet's row anew. Positions are picture units: map coordinates, less the view's
 * corner, times the map scale. Zooming runs through stages kept in the view state, from arming
 * over the first corner to the second, so the order of clicks, moves and presses matters there.
 */
#include "analysis/habitability.h"
#include "model/cell.h"
#include "ui/main_window.h"
#include "ui/mineral_pie.h"
#include "ui/picture_box.h"
#include "ui/planet_inspector.h"
#include "window_fixture_helpers.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace halvorn {
namespace {

// Planet numbers count from 1, as planetAt and planet() take them.
constexpr int Orarum = 1;
constexpr int Soliseth = 5;
constexpr int Faluara = 11;
constexpr int Aeroe = 16;
constexpr int Irenon = 29;

class InteractionTest : public WindowFixture {
  protected:
    const InspectorLabels& labels() const { return window->inspector()->labels(); }
    // The table itself counts from 0, so Orarum, number 1, is element 0. The result is a
    // reference: writing through it changes the game the window shows.
    PlanetRow& planet(int number) { return state.planets.at(number - 1); }
    QString name() const { return labels().PlanetName->text(); }
    // The colour of a pie box at `degrees` counter-clockwise from 3 o'clock, 60% of the radius
    // out from the centre.
    QRgb pieColour(MineralPieBox* box, double degrees) const {
        QImage image = box->grab().toImage();
        QRectF circle = box->circleRect();
        double radians = degrees * std::numbers::pi / 180;
        double r = circle.width() / 2 * 0.6;
        // Image rows grow downwards, so the sine is subtracted to make angles run
        // counter-clockwise. For example, 90 degrees gives a point straight above the centre.
        QPointF at = circle.center() + QPointF(r * std::cos(radians), -r * std::sin(radians));
        return image.pixel(at.toPoint()) & 0xffffff;
    }
};

// The alpha byte is masked off here as in pieColour, so that colours compare by red, green and
// blue alone.
const QRgb Blue = qRgb(0, 0, 255) & 0xffffff;
const QRgb Green = qRgb(0, 255, 0) & 0xffffff;
const QRgb Yellow = qRgb(255, 255, 0) & 0xffffff;

TEST_F(InteractionTest, HitBoxReachesTwentyUnitsLeftAndUpAndSixtyRightAndDown) {
    load(SampleGameFolder());
    const QPointF at = planetAt(Orarum);
    struct Case {
        double dx, dy;
        bool hit;
    };
    // The limits themselves still hit and one unit beyond misses: 60 hits and 61 does not, -20
    // hits and -21 does not. The case of -20 and 61 shows that both directions must be within
    // reach at once.
    const Case cases[] = {
        {-20, -20, true}, {60, -20, true}, {-20, 60, true}, {60, 60, true},  {0, 0, true},
        {-21, 0, false},  {0, 61, false},  {61, 0, false},  {0, -21, false}, {-20, 61, false},
    };
    for (const Case& c : cases) {
        // A press that misses leaves the inspector as it was, so without this the name from the
        // case before would still stand.
        labels().PlanetName->clear();
        pressAt(at + QPointF(c.dx, c.dy));
        EXPECT_EQ(name(), c.hit ? QStringLiteral("Orarum") : QStringLiteral(""))
            << c.dx << ", " << c.dy;
        // Unlike a press, a move always writes the status row: the planet's name after a blank, or
        // Deep Space.
        moveTo(at + QPointF(c.dx, c.dy));
        EXPECT_EQ(window->theplanet()->text(),
                  c.hit ? QStringLiteral(" Orarum") : QStringLiteral(" Deep Space"))
            << c.dx << ", " << c.dy;
    }
}

TEST_F(InteractionTest, EveryMouseButtonInspects) {
    load(SampleGameFolder());
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        // Emptied for each button, so that the name must come from this press and not from the one
        // before.
        labels().PlanetName->clear();
        pressAt(planetAt(Faluara), button);
        EXPECT_EQ(name(), QStringLiteral("Faluara")) << button;
    }
}

TEST_F(InteractionTest, TheHighestNumberedHitStaysOnDisplay) {
    load(SampleGameFolder());
    // Praaren moved next to Orarum: both boxes hold the pointer.
    planet(2)[col::MapX] = Cell::int32(planet(Orarum)[col::MapX].Val() + 1);
    planet(2)[col::MapY] = Cell::int32(planet(Orarum)[col::MapY].Val());
    // At the sample's scale of 25, one map unit to the right is 25 picture units. The pointer is
    // thus 30 units right of Orarum and 5 right of Praaren, inside both boxes, and Praaren wins
    // with number 2 over 1.
    pressAt(planetAt(Orarum) + QPointF(30, 0));
    EXPECT_EQ(name(), QStringLiteral("Praaren"));
    moveTo(planetAt(Orarum) + QPointF(30, 0));
    EXPECT_EQ(window->theplanet()->text(), QStringLiteral(" Praaren"));
    EXPECT_EQ(window->Universe()->toolTip(),
              QStringLiteral("Click for more information on Praaren"));
}

TEST_F(InteractionTest, InspectorShowsTheReportOfSamplePlanets) {
    load(SampleGameFolder());
    struct Expected {
        int planet;
        const char* name;
        const char* owner;
        const char* starbase;
        const char* age;
        const char* population;
        const char* hab;
        const char* soi;
        const char* score;
        std::array<const char*, 3> mc, mr, stored, current;
    };
    // The mineral figures end in a blank, which is part of the label's text and is compared too.
    // In the last group the three values are gravity, temperature and radiation.
    const Expected cases[] = {
        {Faluara,
         "Faluara",
         "Humanoids",
         "Lighthouse",
         "Current",
         "1350000",
         "64%",
         "100 l.y.",
         "99",
         {"35 ", "28 ", "54 "},
         {"Remote ", "Remote ", "Remote "},
         {"461 ", "1173 ", "2845 "},
         {"0.82g", "80\u00b0C", "72mR"}},
        {Soliseth,
         "Soliseth",
         "None",
         "None",
         "2 years old",
         "Uninhabited",
         "76%",
         "0 l.y.",
         "0",
         {"107 ", "100 ", "97 "},
         {"Unknown ", "Unknown ", "Unknown "},
         {"Unknown ", "Unknown ", "Unknown "},
         {"1.01g", "96\u00b0C", "53mR"}},
        {Irenon,
         "Irenon",
         "None",
         "",
         "Unexplored",
         "",
         "?%",
         "0 l.y.",
         "3",
         {" ", " ", " "},
         {" ", " ", " "},
         {" ", " ", " "},
         {"", "", ""}},
        {Aeroe,
         "\u00c6r\u00f8",
         "Rabbitoids",
         "None",
         "Current",
         "66700",
         "-4%",
         "5 l.y.",
         "5",
         {"41 ", "53 ", "70 "},
         {"22 ", "28 ", "37 "},
         {"1324 ", "1965 ", "933 "},
         {"0.78g", "128\u00b0C", "13mR"}},
    };
    // The planets are pressed one after another with nothing cleared between, so empty fields
    // count as well: Irenon's blank population must replace the Uninhabited that Soliseth left.
    for (const Expected& e : cases) {
        pressAt(planetAt(e.planet));
        const InspectorLabels& l = labels();
        // Names and current values can hold letters beyond ASCII, such as the degree sign, and are
        // read as UTF-8; the other expected texts are plain.
        EXPECT_EQ(name(), QString::fromUtf8(e.name)) << e.planet;
        EXPECT_EQ(l.Owner->text(), QString::fromLatin1(e.owner)) << e.planet;
        EXPECT_EQ(l.Starbase->text(), QString::fromLatin1(e.starbase)) << e.planet;
        EXPECT_EQ(l.ReportAge->text(), QString::fromLatin1(e.age)) << e.planet;
        EXPECT_EQ(l.Population->text(), QString::fromLatin1(e.population)) << e.planet;
        EXPECT_EQ(l.HabValue->text(), QString::fromLatin1(e.hab)) << e.planet;
        EXPECT_EQ(l.SOI->text(), QString::fromLatin1(e.soi)) << e.planet;
        EXPECT_EQ(l.StarsScore->text(), QString::fromLatin1(e.score)) << e.planet;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(l.MC[k]->text(), QString::fromLatin1(e.mc[k])) << e.planet << " " << k;
            EXPECT_EQ(l.MR[k]->text(), QString::fromLatin1(e.mr[k])) << e.planet << " " << k;
            EXPECT_EQ(l.Stored[k]->text(), QString::fromLatin1(e.stored[k]))
                << e.planet << " " << k;
            EXPECT_EQ(l.Current[k]->text(), QString::fromUtf8(e.current[k])) << e.planet;
        }
    }
}

TEST_F(InteractionTest, InspectorFixedCaptionsAndPlainTextLabels) {
    // Labels without an object name are taken as the fixed captions; those that show a planet's
    // values have names. No game is loaded, so the captions must be there from the start.
    QStringList captions;
    for (int tab = 0; tab < 3; ++tab)
        for (QLabel* label : window->Detail()->widget(tab)->findChildren<QLabel*>())
            if (label->objectName().isEmpty())
                captions << label->text();
    for (const char* caption :
         {"Planet:",     "Hab Value:", "Gravity:",    "Temperature:", "Radiation:",
          "Current",     "Original",   "Stored:",     "Conc.:",       "Mining:",
          "Ironium:",    "Boranium:",  "Germanium:",  "< Conc.",      "Stored >",
          "Report Age:", "Owner:",     "Popluation:", "Starbase:",    "Defence:",
          "Mines:",      "Factories:", "Resources:",  "SOI:",         "Stars! Score:"})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(caption))) << caption;
    // Names come from game data, and a label left to detect its format could take one for markup.
    for (QLabel* label : window->Detail()->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    EXPECT_EQ(window->Detail()->findChildren<QLabel*>(QStringLiteral("Grav2")).size(), 1);
    int side = window->inspector()->Pie1()->width();
    EXPECT_EQ(side, window->inspector()->Pie1()->height());
    // The box is 1680 twips wide, which is 112 pixels at 15 twips each; one pixel is allowed for
    // rounding.
    EXPECT_NEAR(side, 1680 / 15, 1);
}

TEST_F(InteractionTest, NamesThatLookLikeMarkupStayPlainText) {
    load(SampleGameFolder());
    planet(Faluara)[col::Name] = Cell::text("<b>Bold</b>");
    pressAt(planetAt(Faluara));
    EXPECT_EQ(name(), QStringLiteral("<b>Bold</b>"));
    moveTo(planetAt(Faluara));
    EXPECT_EQ(window->Universe()->toolTip(),
              QStringLiteral("Click for more information on <b>Bold</b>"));
    // The tooltip property holds the raw name, but what appears on screen goes through QToolTip,
    // which would read tags as rich text. A real help event is sent to see the shown text, where
    // the brackets must be escaped.
    QPoint at = window->Universe()->toWidget(planetAt(Faluara)).toPoint();
    QHelpEvent help(QEvent::ToolTip, at, window->Universe()->mapToGlobal(at));
    QApplication::sendEvent(window->Universe(), &help);
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("&lt;b&gt;Bold&lt;/b&gt;")))
        << QToolTip::text().toStdString();
}

TEST_F(InteractionTest, SphereOfInfluenceIsRoundedDown) {
    load(SampleGameFolder());
    // With 45.9, rounding to the nearest would give 46, so the value tells the two ways apart.
    planet(Faluara)[col::SOI] = Cell::dbl(45.9);
    pressAt(planetAt(Faluara));
    EXPECT_EQ(labels().SOI->text(), QStringLiteral("45 l.y."));
}

TEST_F(InteractionTest, EveryRaceGetsItsHabitabilityOrZeroWithoutGravity) {
    load(SampleGameFolder());
    ASSERT_EQ(state.RaceCount, 4);
    pressAt(planetAt(Faluara));
    QStringList shown;
    for (int k = 0; k < MaxRaces; ++k) {
        QString expected;
        // Labels beyond the game's races are expected to be empty, not 0%.
        if (k < state.RaceCount)
            expected = QString::fromStdString(
                CStr(HabEstimate(0.82, 80, 72, RaceHabRanges(program.races, k + 1))) + "%");
        // The figures 0.82, 80 and 72 are Faluara's current gravity, temperature and radiation.
        // Races count from 1 in the table, hence k + 1 for label k.
        EXPECT_EQ(window->RHab(k)->text(), expected) << k;
        shown << window->RHab(k)->text();
    }
    // The races differ, so one value for all would mean one race evaluated four times.
    EXPECT_GT(QSet<QString>(shown.begin(), shown.begin() + 4).size(), 1);

    // Irenon is unexplored and has no gravity value, so every race in the game gets 0% and the
    // figures of Faluara do not linger.
    pressAt(planetAt(Irenon));
    for (int k = 0; k < state.RaceCount; ++k)
        EXPECT_EQ(window->RHab(k)->text(), QStringLiteral("0%")) << k;
}

TEST_F(InteractionTest, OldReportsShowUnavailableAndKeepTheRaceHabitability) {
    load(SampleOldGameFolder());
    ASSERT_GT(state.PlanetCount, 0);
    // A mark placed by hand: it is still there at the end only if the press leaves the race's
    // label alone.
    window->RHab(0)->setText(QStringLiteral("87%"));
    // Looks for the first planet with an owner; 0 stands for none found, which is possible because
    // numbers start at 1.
    int number = 0;
    for (int i = 1; i <= state.PlanetCount && number == 0; ++i)
        if (planet(i)[col::Owner].isSet())
            number = i;
    ASSERT_GT(number, 0);
    pressAt(planetAt(number));
    EXPECT_EQ(name().toStdString(), planet(number)[col::Name].textForm());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(labels().Current[k]->text(), QStringLiteral("Unavailable")) << k;
        EXPECT_EQ(labels().Original[k]->text(), QStringLiteral("Unavailable")) << k;
    }
    EXPECT_EQ(window->RHab(0)->text(), QStringLiteral("87%"));
}

// A game loaded anew, the same or another, leaves no planet of the one before in the inspector
// or the status row; a press shows the planet as the new game has it.
TEST_F(InteractionTest, LoadingAGameEmptiesTheInspector) {
    load(SampleGameFolder());
    pressAt(planetAt(Faluara));
    moveTo(planetAt(Faluara));
    // These conditions make sure there is something to clear, otherwise the empty fields after the
    // second load would prove nothing.
    ASSERT_EQ(name(), QStringLiteral("Faluara"));
    ASSERT_EQ(window->theplanet()->text(), QStringLiteral(" Faluara"));
    ASSERT_FALSE(window->XYCoord()->text().isEmpty());
    ASSERT_TRUE(window->inspector()->Pie2()->slices().has_value());
    // Loading the very same game shows that the clearing comes from the load itself and not from a
    // difference in the data.
    load(SampleGameFolder());
    EXPECT_EQ(window->theplanet()->text(), QStringLiteral(""));
    EXPECT_EQ(window->XYCoord()->text(), QStringLiteral(""));
    EXPECT_EQ(window->Universe()->toolTip(), QStringLiteral(""));
    EXPECT_EQ(name(), QStringLiteral(""));
    EXPECT_EQ(labels().Owner->text(), QStringLiteral(""));
    EXPECT_EQ(labels().HabValue->text(), QStringLiteral(""));
    EXPECT_FALSE(window->inspector()->Pie1()->slices().has_value());
    EXPECT_FALSE(window->inspector()->Pie2()->slices().has_value());
    pressAt(planetAt(Faluara));
    EXPECT_EQ(name(), QStringLiteral("Faluara"));
}

TEST_F(InteractionTest, PiesTurnCounterClockwiseFromOneDegree) {
    load(SampleGameFolder());
    window->Detail()->setCurrentIndex(1);
    PlanetRow& p = planet(Faluara);
    // Shares of 1, 1 and 2 give about a quarter, a quarter and a half of the circle, so 45, 135
    // and 270 degrees each lie well inside one slice.
    p[col::IronMC] = Cell::int32(1);
    p[col::BoraMC] = Cell::int32(1);
    p[col::GermMC] = Cell::int32(2);
    pressAt(planetAt(Faluara));
    MineralPieBox* pie1 = window->inspector()->Pie1();
    MineralPieBox* pie2 = window->inspector()->Pie2();
    ASSERT_TRUE(pie1->slices().has_value());
    EXPECT_EQ(pieColour(pie1, 45), Blue);
    EXPECT_EQ(pieColour(pie1, 135), Green);
    EXPECT_EQ(pieColour(pie1, 270), Yellow);
    // Close to the full turn, where a last slice ending too early would leave a gap.
    EXPECT_EQ(pieColour(pie1, 359), Yellow);
    // Stored 461, 1173, 2845: ironium to 37 degrees, boranium to 131.
    EXPECT_EQ(pieColour(pie2, 20), Blue);
    EXPECT_EQ(pieColour(pie2, 90), Green);
    EXPECT_EQ(pieColour(pie2, 200), Yellow);

    // A value that is not a number counts as 0: no ironium slice at all.
    p[col::IronMC] = Cell::text("Unknown");
    pressAt(planetAt(Faluara));
    // The shares are now 0, 1 and 2: boranium takes the first third, to about 120 degrees, so the
    // point at 90 is green and the one at 270 yellow.
    EXPECT_EQ(pieColour(pie1, 90), Green);
    EXPECT_EQ(pieColour(pie1, 270), Yellow);

    // Nothing known: both boxes blank again.
    pressAt(planetAt(Orarum));
    EXPECT_FALSE(pie1->slices().has_value());
    EXPECT_FALSE(pie2->slices().has_value());
    QImage blank = pie1->grab().toImage();
    // The sum of the three counts is 0 only if no pixel of any slice colour is left in the box.
    EXPECT_EQ(PixelsOf(blank, Blue) + PixelsOf(blank, Green) + PixelsOf(blank, Yellow), 0);
}

TEST_F(InteractionTest, HoverNamesThePlanetAndOffersTheTooltip) {
    load(SampleGameFolder());
    moveTo(planetAt(Aeroe));
    EXPECT_EQ(window->theplanet()->text(), QString::fromUtf8(" \u00c6r\u00f8"));
    EXPECT_EQ(window->Universe()->toolTip(),
              QString::fromUtf8("Click for more information on \u00c6r\u00f8"));
    // Coming from a planet, the move into empty space must also take the tooltip away.
    moveTo(QPointF(5000, 100));
    EXPECT_EQ(window->theplanet()->text(), QStringLiteral(" Deep Space"));
    EXPECT_TRUE(window->Universe()->toolTip().isEmpty());
}

TEST_F(InteractionTest, CoordinateReadoutRoundsDownToMapUnits) {
    // No game yet: the scale counts as 1 from the first move on.
    moveTo(QPointF(1234.5, 987.9));
    EXPECT_EQ(state.view.MapScale, 1);
    EXPECT_EQ(window->XYCoord()->text(), QStringLiteral(" X:1234 Y:987"));

    load(SampleGameFolder());
    ASSERT_EQ(state.view.MapScale, 25);
    // Divided by the scale of 25 this is 148.5 and 165.516, shown as 148 and 165; rounding to the
    // nearest would turn the second into 166.
    moveTo(QPointF(3712.5, 4137.9));
    EXPECT_EQ(window->XYCoord()->text(), QStringLiteral(" X:148 Y:165"));
}

TEST_F(InteractionTest, ZoomInChoosesASquareWindowAndUntickingReturns) {
    load(copyOfSampleAtScale2());
    ASSERT_EQ(state.view.MapScale, 2);
    click(ov::Universe);
    click(ov::ZoomIn);
    // ZoomArmed stays 1 for as long as the option is ticked. ZoomStage tells what the next press
    // means: 1 awaits the first corner, 2 the second, and 0 stands for no choice in progress.
    EXPECT_EQ(state.view.ZoomArmed, 1);
    EXPECT_EQ(state.view.ZoomStage, 1);

    // While a zoom is chosen, moves name nothing but the read-out goes on.
    moveTo(QPointF(5000, 5000));
    QString named = window->theplanet()->text();
    moveTo(planetAt(Faluara));
    EXPECT_EQ(window->theplanet()->text(), named);
    // The read-out gives Faluara's map position, 149 and 4764, which the zoomed position further
    // down is worked out from.
    EXPECT_EQ(window->XYCoord()->text(), QStringLiteral(" X:149 Y:4764"));

    // The first corner sets the view's left and top at once: 9000 at scale 2 is map row 4500.
    pressAt(QPointF(0, 9000));
    EXPECT_EQ(state.view.ZoomStage, 2);
    EXPECT_EQ(state.view.ViewLeft, 0);
    EXPECT_EQ(state.view.ViewTop, 4500);
    // The option buttons are locked between the two corners, so the view cannot be changed while a
    // box is open.
    for (int k = 0; k <= ov::DisplayHVN; ++k)
        EXPECT_FALSE(window->OvButt(k)->isEnabled()) << k;
    ASSERT_TRUE(window->ZoomBox().has_value());
    // The box starts one picture unit wide and grows with the moves that follow.
    EXPECT_EQ(*window->ZoomBox(), QRectF(0, 9000, 1, 1));
    EXPECT_EQ(window->zoomBoxColour(), (Rgb{255, 255, 255}));

    // Only the horizontal distance counts; the box grows right and down whatever the move.
    for (QPointF to : {QPointF(700, 100), QPointF(1500, 9900), QPointF(2000, 8000)}) {
        moveTo(to);
        Rgb c = window->zoomBoxColour();
        for (int component : {c.red, c.green, c.blue}) {
            EXPECT_GE(component, 150);
            EXPECT_LE(component, 255);
        }
        // The window's box and the shape drawn over the map must agree after each move, not just
        // at the end.
        EXPECT_EQ(window->Universe()->overlayShapes().rectangle, window->ZoomBox());
    }
    // The last move ended at 2000, 8000: the width is 2000 and the height follows it, although the
    // pointer was above the corner at 9000.
    EXPECT_EQ(*window->ZoomBox(), QRectF(0, 9000, 2000, 2000));

    // The box of the last move counts, not the place of this press: 2000 units at scale 2 are 1000
    // map units, so the right edge is 1000, where the press at 4000 would have given 2000.
    pressAt(QPointF(4000, 4000));
    EXPECT_FALSE(window->ZoomBox().has_value());
    EXPECT_FALSE(window->Universe()->overlayShapes().rectangle.has_value());
    EXPECT_EQ(state.view.ViewRight, 1000);
    EXPECT_EQ(state.view.ViewBottom, 5500);
    // The new window is 1000 map units wide, and 10000 picture units divided by 1000 give the
    // scale of 10.
    EXPECT_EQ(state.view.MapScale, 10);
    EXPECT_EQ(state.view.ZoomStage, 0);
    EXPECT_EQ(state.view.ZoomArmed, 1);
    // The buttons come back except BiggestBorders, which stays disabled and unticked while the map
    // is zoomed.
    for (int k = 0; k <= ov::DisplayHVN; ++k)
        EXPECT_EQ(window->OvButt(k)->isEnabled(), k != ov::BiggestBorders) << k;
    EXPECT_FALSE(window->OvButt(ov::BiggestBorders)->isChecked());
    EXPECT_TRUE(window->OvButt(ov::ZoomIn)->isChecked());
    // The stars are drawn in the new window: Faluara at ten units a light-year.
    QPointF zoomed = planetAt(Faluara);
    EXPECT_EQ(zoomed, QPointF(1490, (4764 - 4500) * 10));
    QPoint pixel = imagePixel(zoomed);
    EXPECT_NE(picture().pixel(pixel) & 0xffffff, 0u);
    // Inspection works in the zoomed view.
    pressAt(zoomed);
    EXPECT_EQ(name(), QStringLiteral("Faluara"));

    // Unticking ends the zoom and restores the whole map, with its old scale of 2 and the button
    // that was locked.
    click(ov::ZoomIn);
    EXPECT_EQ(state.view.MapScale, 2);
    EXPECT_EQ(state.view.ZoomArmed, 0);
    EXPECT_EQ(state.view.ZoomStage, 0);
    EXPECT_EQ(state.view.ViewLeft, 0);
    EXPECT_EQ(state.view.ViewRight, 6000);
    EXPECT_TRUE(window->OvButt(ov::BiggestBorders)->isEnabled());
}

TEST_F(InteractionTest, ABoxNarrowerThanOneMapUnitWaitsForANewCorner) {
    load(copyOfSampleAtScale2());
    click(ov::ZoomIn);
    pressAt(QPointF(1000, 1000));
    // No move came between the presses, so the box is still one picture unit wide, half a map unit
    // at scale 2. A window of no width is refused: the box goes and the scale stays.
    pressAt(QPointF(1000, 1000));
    EXPECT_FALSE(window->ZoomBox().has_value());
    EXPECT_EQ(state.view.ZoomStage, 1);
    EXPECT_EQ(state.view.MapScale, 2);
    // After the refusal this press counts as a first corner again, not as a second one.
    pressAt(QPointF(1000, 1000));
    EXPECT_EQ(state.view.ZoomStage, 2);
    // The move is what sizes the box: 400 picture units are 200 map units, so the view runs from
    // 500 to 700 and the scale is 10000 / 200, or 50.
    moveTo(QPointF(1400, 1000));
    pressAt(QPointF(1400, 1000));
    EXPECT_EQ(state.view.ViewLeft, 500);
    EXPECT_EQ(state.view.ViewRight, 700);
    EXPECT_EQ(state.view.MapScale, 50);
}

} // namespace
} // namespace halvorn
