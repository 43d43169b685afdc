/*
 * Pins the arithmetic that LayoutMainWindow applies to a window's height and width. The map and
 * the rows under it are sized from the height, the race column hangs from the right edge, and a
 * window too small in either direction yields no layout at all.
 */
#include "view/main_layout.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(MainLayoutTest, SmallWindowsLeaveEveryControlWhereItWas) {
    struct Case {
        double h;
        double w;
        bool laidOut;
    };
    // Both limits are exclusive: a height of 2000 or a width of 3000 is enough to refuse, and one
    // more on both is accepted.
    const Case cases[] = {
        {2000, 9000, false}, {9000, 3000, false}, {2000, 3000, false},
        {500, 500, false},   {2001, 3001, true},  {11520, 15360, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutMainWindow(c.h, c.w).has_value(), c.laidOut) << c.h << " x " << c.w;
}

TEST(MainLayoutTest, MapIsASquareFollowingTheHeightWithTheStatusRowBelow) {
    auto layout = LayoutMainWindow(11520, 15360);
    ASSERT_TRUE(layout);
    // The side is the height less 1585, so 11520 gives 9935. The square ends at 560 + 9935 =
    // 10495, 5 above the status row.
    EXPECT_EQ(layout->Universe, (TwipRect{0, 560, 9935, 9935}));
    EXPECT_DOUBLE_EQ(layout->XYCoord.left, 0);
    EXPECT_DOUBLE_EQ(layout->XYCoord.top, 10500);
    EXPECT_DOUBLE_EQ(layout->XYCoord.width, 1987);
    EXPECT_DOUBLE_EQ(layout->theplanet.left, 2037);
    EXPECT_DOUBLE_EQ(layout->theplanet.top, 10500);
    EXPECT_DOUBLE_EQ(layout->theplanet.width, 9935 / 3.3);
    EXPECT_DOUBLE_EQ(layout->ProgressBar1.left, 1987 + 9935 / 3.3 + 100);
    EXPECT_DOUBLE_EQ(layout->ProgressBar1.top, 10500);
    EXPECT_DOUBLE_EQ(layout->ProgressBar1.width, 9935 / 2.05);
}

TEST(MainLayoutTest, RaceColumnFollowsTheRightEdgeAndKeepsItsRows) {
    auto layout = LayoutMainWindow(8000, 12000);
    ASSERT_TRUE(layout);
    for (int k = 0; k < MaxRaces; ++k) {
        EXPECT_EQ(layout->Race[k], (TwipRect{12000 - 2505, 60.0 + 300 * k, 1170, 225})) << k;
        EXPECT_EQ(layout->RaceC[k], (TwipRect{12000 - 1140, 300.0 * k, 645, 330})) << k;
    }
}

TEST(MainLayoutTest, InspectorStandsBesideTheMap) {
    auto layout = LayoutMainWindow(8000, 12000);
    ASSERT_TRUE(layout);
    EXPECT_DOUBLE_EQ(layout->Universe.width, 6415);
    EXPECT_DOUBLE_EQ(layout->Detail.left, 6515);
    EXPECT_DOUBLE_EQ(layout->Detail.top, 5000);
}

} // namespace
} // namespace halvorn
