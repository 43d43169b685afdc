/*
 * Checks how SetUniverseSize derives the extent, scale and grid from a map's X values, and how the
 * other functions use that state to test visibility, convert points and return to the full view.
 * Each case sizes a fresh ViewState before anything else, since the later checks depend on the
 * fields this call fills in.
 */
#include "view/map_coordinates.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// The extent is the next multiple of 100 strictly above the last X, and the scale spreads 10000
// picture units over extent - 1000. So 1400 gives 1500 and 10000 / 500 = 20, while 1399 gives 1400
// and 25.
TEST(ViewState, UniverseSizeFromTheLastX) {
    struct Case {
        double lastX;
        int32_t extent;
        double scale;
    } cases[] = {
        {1400, 1500, 20}, {1399, 1400, 25}, {2600, 2700, 10000.0 / 1700}, {1001, 1100, 100}};
    for (const Case& c : cases) {
        ViewState view;
        SetUniverseSize(view, c.lastX);
        EXPECT_EQ(view.MapExtent, c.extent) << c.lastX;
        EXPECT_DOUBLE_EQ(view.MapScale, c.scale) << c.lastX;
        EXPECT_DOUBLE_EQ(view.GridCell, (c.extent - 1000) / 650.0);
        EXPECT_EQ(view.ViewRight, c.extent);
        EXPECT_EQ(view.ViewBottom, c.extent);
    }
}

TEST(ViewState, PlanetsBeyondTheLastXWidenTheMap) {
    // Only when a planet would lie at or beyond the edge the last X gives does the largest
    // coordinate size the map; otherwise the last X alone decides.
    struct Case {
        double lastX;
        double largest;
        int32_t extent;
    } cases[] = {{1285, 1381, 1400}, {1285, 1299, 1300}, {1285, 1300, 1400},
                 {1285, 1285, 1300}, {1400, 1499, 1500}, {1400, 2050, 2100}};
    // A last X of 1285 puts the edge at 1300: a largest coordinate of 1299 is still inside, but
    // 1300 lies on the edge and moves it to 1400.
    for (const Case& c : cases) {
        ViewState view;
        SetUniverseSize(view, c.lastX, c.largest);
        EXPECT_EQ(view.MapExtent, c.extent) << c.lastX << " " << c.largest;
        EXPECT_EQ(MapExtentForMap(c.lastX, c.largest), c.extent);
        EXPECT_DOUBLE_EQ(view.MapScale, 10000.0 / (c.extent - 1000));
        EXPECT_EQ(view.GridCount, 650);
    }
}

TEST(ViewState, GridCountIs650ForEveryWidthUpTo5000) {
    for (int width = 100; width <= 5000; width += 100) {
        ViewState view;
        // The highest last X that still gives this width: for 100 it is 1099, which makes the
        // extent 1100.
        SetUniverseSize(view, 1000 + width - 1);
        EXPECT_EQ(view.GridCount, 650) << width;
    }
}

TEST(ViewState, InViewIsStrictOnEveryEdge) {
    ViewState view;
    SetUniverseSize(view, 1400);
    // The limits here are 0 and 1500, the extent itself, and a point on either one is already
    // outside.
    EXPECT_FALSE(InView(view, 0, 100));
    EXPECT_FALSE(InView(view, 100, 0));
    EXPECT_FALSE(InView(view, 1500, 100));
    EXPECT_FALSE(InView(view, 100, 1500));
    EXPECT_TRUE(InView(view, 1, 1));
    EXPECT_TRUE(InView(view, 1499, 1499));
    EXPECT_FALSE(InView(view, 100, -5)); // game Y above MapExtent
}

TEST(ViewState, TransformsBetweenMapAndPicture) {
    ViewState view;
    SetUniverseSize(view, 1400);
    // A planet at game (1200, MapExtent - 300) is drawn at (200 x MapScale, 300 x MapScale).
    PicturePoint p = MapToPicture(view, 200, 300);
    EXPECT_FLOAT_EQ(p.x, 4000);
    EXPECT_FLOAT_EQ(p.y, 6000);
    MapPoint game = GameFromMap(view, 200, 300);
    EXPECT_EQ(game.x, 1200);
    EXPECT_EQ(game.y, 1200);

    // With a shifted origin the offset is taken off before scaling: (100 - 50) x 4 = 200 and (200
    // - 10) x 4 = 760. A length has no origin, so 25 becomes 100.
    view.ViewLeft = 50;
    view.ViewTop = 10;
    view.MapScale = 4;
    p = MapToPicture(view, 100, 200);
    EXPECT_FLOAT_EQ(p.x, 200);
    EXPECT_FLOAT_EQ(p.y, 760);
    MapPoint m = PictureToMap(view, 200, 760);
    EXPECT_DOUBLE_EQ(m.x, 100);
    EXPECT_DOUBLE_EQ(m.y, 200);
    EXPECT_DOUBLE_EQ(LengthToPicture(view, 25), 100);
}

TEST(ViewState, ResetViewReturnsToTheFullView) {
    ViewState view;
    SetUniverseSize(view, 1400);
    view.ZoomArmed = 1;
    view.ZoomStage = 2;
    view.ViewLeft = 100;
    view.MapScale = 7;
    ResetView(view);
    EXPECT_EQ(view.ZoomArmed, 0);
    EXPECT_EQ(view.ZoomStage, 0);
    EXPECT_EQ(view.ViewLeft, 0);
    EXPECT_DOUBLE_EQ(view.MapScale, 20);
}

} // namespace
} // namespace halvorn
