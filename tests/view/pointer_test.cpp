/*
 * Checks how a pointer position in picture units becomes planets, hover texts and map coordinates,
 * and that the zoom box colour stays in its range. The two helpers build small tables and views,
 * so the expected numbers can be worked out by hand from the scale and the view's corner.
 */
#include "view/pointer.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// Names follow the list order from P1, so a name's number is one above the planet's index.
PlanetTable planetsAt(std::initializer_list<std::pair<double, double>> positions) {
    PlanetTable planets;
    int n = 0;
    for (auto [x, y] : positions) {
        PlanetRow p;
        p[col::MapX] = Cell::int32(x);
        p[col::MapY] = Cell::int32(y);
        p[col::Name] = Cell::text("P" + std::to_string(++n));
        planets.push_back(p);
    }
    return planets;
}

ViewState viewWithScale(double scale, int left = 0, int top = 0) {
    ViewState view;
    view.MapScale = scale;
    view.ViewLeft = left;
    view.ViewTop = top;
    return view;
}

TEST(Pointer, HitBoxReaches20UpAndLeftAnd60DownAndRight) {
    ViewState view = viewWithScale(2);
    PlanetTable planets = planetsAt({{100, 200}}); // picture (200, 400)
    struct Case {
        double x, y;
        bool hit;
    } cases[] = {{180, 380, true},  {260, 460, true},  {180, 460, true},  {260, 380, true},
                 {179, 400, false}, {200, 461, false}, {261, 400, false}, {200, 379, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PlanetUnderPointer(view, planets[0], c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(Pointer, PositionsRoundHalvesToEvenInTheView) {
    ViewState view = viewWithScale(2.5, 10, 0);
    PlanetTable planets = planetsAt({{11, 1}}); // (1 x 2.5, 1 x 2.5) = 2.5 -> 2
    PicturePoint p = PlanetPicturePosition(view, planets[0]);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 2);
}

TEST(Pointer, TheHighestNumberedHitIsShown) {
    ViewState view = viewWithScale(1);
    PlanetTable planets = planetsAt({{100, 100}, {500, 500}, {120, 110}});
    // P1 covers 80 to 160 both ways and P3 covers 100 to 180 by 90 to 170, so both contain (130,
    // 120); the later index supplies the name.
    EXPECT_EQ(PlanetsUnderPointer(view, planets, 130, 120), (std::vector<int>{0, 2}));
    HoverText hover = HoverOver(view, planets, 130, 120);
    EXPECT_EQ(hover.name, " P3");
    EXPECT_EQ(hover.tooltip, "Click for more information on P3");
    hover = HoverOver(view, planets, 3000, 3000);
    EXPECT_EQ(hover.name, " Deep Space");
    EXPECT_EQ(hover.tooltip, "");
}

TEST(Pointer, CoordinateReadoutRoundsDown) {
    EXPECT_EQ(CoordinateReadout(viewWithScale(2), 2469, 1975), " X:1234 Y:987");
    EXPECT_EQ(CoordinateReadout(viewWithScale(4, 50, 10), 401, 399), " X:150 Y:109");
    // A scale of 0 returns the picture position itself, rounded down, instead of dividing by it.
    EXPECT_EQ(CoordinateReadout(viewWithScale(0), 12.7, 3), " X:12 Y:3");
}

TEST(Pointer, ZoomBoxColourStaysLight) {
    // The colour is carried from step to step, so the bounds are checked over a long run and not
    // just one step from white.
    Rgb colour{255, 255, 255};
    for (unsigned seed = 0; seed < 2000; ++seed) {
        ZoomBoxColourStep(colour, seed % 7); // the same seed repeats within a second
        for (int c : {colour.red, colour.green, colour.blue}) {
            EXPECT_GE(c, 150);
            EXPECT_LE(c, 255);
        }
    }
    Rgb a{200, 200, 200}, b{200, 200, 200};
    ZoomBoxColourStep(a, 42);
    ZoomBoxColourStep(b, 42);
    EXPECT_EQ(a, b);
    EXPECT_LT(SecondsSinceMidnight(), 86400u);
}

} // namespace
} // namespace halvorn
