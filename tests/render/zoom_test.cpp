/*
 * Checks how a box drawn on the picture becomes the new map window. ZoomStage leads through it: a
 * redraw with Zoom In ticked gives 1, the first corner 2, and an accepted second corner 0, while a
 * refused box returns to 1 with the old view. Picture units are divided by the current MapScale
 * and rounded to whole map units, and the new scale is UniverseUnits divided by the window's
 * width.
 */
#include "render/redraw_map.h"
#include "render/zoom.h"
#include "render_test_helpers.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace halvorn {
namespace {

using test::MakePlanet;
using test::RenderFixture;

// Zoom In ticked and the map redrawn: the zoom waits for its first corner.
void armZoom(RenderFixture& f) {
    f.window.buttons.ticked[ov::ZoomIn] = true;
    RenderContext ctx = f.context();
    RedrawMap(ctx);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(f.window.view.ZoomStage, 1);
}

TEST(Zoom, BoxOf2000UnitsAtMapScale2GivesA1000UnitWindow) {
    RenderFixture f;
    armZoom(f);
    // At scale 2 the corner is map (500, 300), and the width of 2000 below is 1000 map units,
    // giving 1500 and 1300. The scale of 10 is 10000 / 1000.
    ZoomFirstCorner(f.window, 1000, 600);
    EXPECT_EQ(f.window.view.ViewLeft, 500);
    EXPECT_EQ(f.window.view.ViewTop, 300);
    EXPECT_EQ(f.window.view.ZoomStage, 2);
    // Between the two corners no button may be used; an accepted box enables them again, apart
    // from BiggestBorders.
    for (bool enabled : f.window.buttons.enabled)
        EXPECT_FALSE(enabled);

    EXPECT_TRUE(ZoomSecondCorner(f.window, 2000));
    const ViewState& view = f.window.view;
    EXPECT_EQ(view.ViewRight, 1500);
    EXPECT_EQ(view.ViewBottom, 1300);
    EXPECT_EQ(view.MapScale, 10);
    EXPECT_EQ(view.ZoomStage, 0);
    EXPECT_EQ(view.ZoomArmed, 1);
    for (int button = 0; button < ov::Count; ++button)
        EXPECT_EQ(f.window.buttons.enabled[button], button != ov::BiggestBorders) << button;
    EXPECT_TRUE(f.window.buttons.ticked[ov::ZoomIn]);
}

TEST(Zoom, CornersRoundHalvesToEvenAndTheSidesSeparately) {
    RenderFixture f;
    armZoom(f);
    ZoomFirstCorner(f.window, 1001, 603); // 500.5 and 301.5
    EXPECT_EQ(f.window.view.ViewLeft, 500);
    EXPECT_EQ(f.window.view.ViewTop, 302);
    EXPECT_TRUE(ZoomSecondCorner(f.window, 1001)); // 500.5 map units
    // The far sides are rounded from the stored corner: 500 + 500.5 = 1000.5 goes to 1000, and 302
    // + 500.5 = 802.5 to 802.
    EXPECT_EQ(f.window.view.ViewRight, 1000);
    EXPECT_EQ(f.window.view.ViewBottom, 802);
    EXPECT_EQ(f.window.view.MapScale, 20);
}

TEST(Zoom, ABoxNarrowerThanOneMapUnitOrOfNegativeWidthIsRefused) {
    struct Case {
        double x, y, width;
    };
    // At MapScale 2 a box of 1 picture unit is half a map unit, which rounds away on the
    // even side: horizontally from 500, vertically from 500.
    // A negative width (the zoom box never has one, other callers may) would mirror the window.
    const Case cases[] = {{1000, 1002, 1},      {1002, 1000, 1},    {1000, 1000, 0},
                          {1000, 1000, 0.9},    {1000, 1000, -400}, {1000, 1000, -1e12},
                          {-1e12, -1e12, -1e12}};
    for (const Case& c : cases) {
        RenderFixture f;
        armZoom(f);
        // Ticked after the redraw in armZoom, to show that a refusal leaves the tick alone.
        f.window.buttons.ticked[ov::BiggestBorders] = true;
        ZoomFirstCorner(f.window, c.x, c.y);
        EXPECT_FALSE(ZoomSecondCorner(f.window, c.width)) << c.x << "," << c.y;
        const ViewState& view = f.window.view;
        EXPECT_EQ(view.ViewLeft, 0);
        EXPECT_EQ(view.ViewTop, 0);
        EXPECT_EQ(view.ViewRight, 6000);
        EXPECT_EQ(view.ViewBottom, 6000);
        EXPECT_EQ(view.MapScale, 2);
        EXPECT_EQ(view.ZoomStage, 1);
        EXPECT_EQ(view.ZoomArmed, 1);
        for (bool enabled : f.window.buttons.enabled)
            EXPECT_TRUE(enabled);
        EXPECT_TRUE(f.window.buttons.ticked[ov::BiggestBorders]);
    }
}

// Sides beyond the int32 range stop at its ends. With corner -1e12 and width 1e12 the right side
// is still INT32_MAX, because the width is added to the stored INT32_MIN and not to the original
// corner.
TEST(Zoom, HugeBoxesSaturateTheWindowAndKeepAPositiveScale) {
    struct Case {
        double x, y, width;
        int32_t left, top;
    };
    const Case cases[] = {
        {-1000, 600, 1e12, -500, 300},
        {-1e12, -1e12, 1e12, INT32_MIN, INT32_MIN},
        {-1e12, -1e12, 1e13, INT32_MIN, INT32_MIN},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        armZoom(f);
        ZoomFirstCorner(f.window, c.x, c.y);
        ASSERT_TRUE(ZoomSecondCorner(f.window, c.width)) << c.x << " " << c.width;
        const ViewState& view = f.window.view;
        EXPECT_EQ(view.ViewLeft, c.left);
        EXPECT_EQ(view.ViewTop, c.top);
        EXPECT_EQ(view.ViewRight, INT32_MAX);
        EXPECT_EQ(view.ViewBottom, INT32_MAX);
        // The subtraction is done in double, as INT32_MAX - INT32_MIN would overflow an int32.
        EXPECT_DOUBLE_EQ(view.MapScale, UniverseUnits / (2147483647.0 - c.left));
    }
}

TEST(Zoom, ARefusedBoxCanBeChosenAgain) {
    RenderFixture f;
    armZoom(f);
    ZoomFirstCorner(f.window, 1000, 1000);
    ASSERT_FALSE(ZoomSecondCorner(f.window, 0));
    // No new armZoom is needed after a refusal. The corner is converted at the old scale of 2 to
    // map (100, 200), and the 200 unit window gives 10000 / 200 = 50.
    ZoomFirstCorner(f.window, 200, 400);
    EXPECT_TRUE(ZoomSecondCorner(f.window, 400));
    EXPECT_EQ(f.window.view.ViewLeft, 100);
    EXPECT_EQ(f.window.view.ViewRight, 300);
    EXPECT_EQ(f.window.view.MapScale, 50);
}

TEST(Zoom, FinishZoomRedrawsInTheNewWindowAndUntickingZoomInReturnsToFullView) {
    RenderFixture f;
    f.addPlanet(MakePlanet(520, 310));
    f.addPlanet(MakePlanet(2000, 310));
    f.window.buttons.ticked[ov::Universe] = true;
    armZoom(f);
    ZoomFirstCorner(f.window, 1000, 600);
    // Drops the discs from the redraw in armZoom, so that those counted below come from
    // FinishZoom.
    f.surface.forget();
    RenderContext ctx = f.context();
    EXPECT_TRUE(FinishZoom(ctx, 2000));
    auto discs = f.discs();
    ASSERT_EQ(discs.size(), 1u);
    // The planet at (520, 310) lies 20 and 10 units inside the corner (500, 300), times scale 10.
    // The one at X 2000 is beyond the right side at 1500.
    EXPECT_EQ(discs[0].x, 200);
    EXPECT_EQ(discs[0].y, 100);

    f.window.buttons.ticked[ov::ZoomIn] = false;
    // The same context sees the changed tick, since it refers to the fixture's window.
    RedrawMap(ctx);
    const ViewState& view = f.window.view;
    EXPECT_EQ(view.ZoomArmed, 0);
    EXPECT_EQ(view.ZoomStage, 0);
    EXPECT_EQ(view.MapScale, 2);
    EXPECT_TRUE(f.window.buttons.enabled[ov::BiggestBorders]);
}

} // namespace
} // namespace halvorn
