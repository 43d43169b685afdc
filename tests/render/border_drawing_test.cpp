/*
 * Checks two ways of showing who holds which space: discs around planets, and a grid of dots
 * coloured by owner and strength. The disc test adds planets to the fixture; the grid tests fill
 * the window's borderGrid. Both then draw on the recording surface and compare the order, place
 * and state of the shapes. A last table covers the dot width, which must keep neighbouring cells
 * free of gaps.
 */
#include "render/border_drawing.h"
#include "render_test_helpers.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using test::MakePlanet;
using test::Number;
using test::RenderFixture;

// Race 0 and the planet at x 6000, outside the view, give no disc. The others give two each,
// scaled by 2, so an SOI of 12.5 has radius 25. Hatching follows its own planet's fill directly;
// there is no separate pass for it.
TEST(SoiBorders, EachDiscMergedInRaceColourThenHatchedBlack) {
    RenderFixture f;
    f.addPlanet(MakePlanet(100, 200, {{col::RaceIndex, Number(1)}, {col::SOI, Number(40)}}));
    f.addPlanet(MakePlanet(150, 200, {{col::RaceIndex, Number(0)}, {col::SOI, Number(40)}}));
    f.addPlanet(MakePlanet(6000, 200, {{col::RaceIndex, Number(2)}, {col::SOI, Number(40)}}));
    f.addPlanet(MakePlanet(130, 220, {{col::RaceIndex, Number(3)}, {col::SOI, Number(12.5)}}));
    RenderContext ctx = f.context();
    DrawSoiBorders(ctx);
    auto discs = f.discs();
    // Stops the test on a wrong count, since the loop below uses the same index for both lists.
    ASSERT_EQ(discs.size(), 4u);
    struct Expected {
        double x, y, r;
        CombineMode combine;
        FillStyle fill;
        Rgb fillColour;
    };
    const Expected expected[] = {
        {200, 400, 80, CombineMode::Merge, FillStyle::Solid, {255, 0, 0}},
        {200, 400, 80, CombineMode::Copy, FillStyle::DiagonalCross, {0, 0, 0}},
        {260, 440, 25, CombineMode::Merge, FillStyle::Solid, {0, 0, 255}},
        {260, 440, 25, CombineMode::Copy, FillStyle::DiagonalCross, {0, 0, 0}},
    };
    for (std::size_t k = 0; k < discs.size(); ++k) {
        SCOPED_TRACE(Describe(discs[k]));
        EXPECT_EQ(discs[k].x, expected[k].x);
        EXPECT_EQ(discs[k].y, expected[k].y);
        EXPECT_EQ(discs[k].r, expected[k].r);
        EXPECT_EQ(discs[k].state.combine, expected[k].combine);
        EXPECT_EQ(discs[k].state.fill, expected[k].fill);
        EXPECT_EQ(discs[k].state.fillColour, expected[k].fillColour);
        EXPECT_EQ(discs[k].state.outline, OutlineStyle::Invisible);
        EXPECT_EQ(discs[k].state.penWidth, 1);
    }
}

class TerritoryGridTest : public ::testing::Test {
  protected:
    // GridCount and the grid's own size must agree, because drawing takes its range from the view
    // and its cells from the grid. A count of 2 means indices 0 to 2, three columns.
    void SetUp() override {
        f.window.view.GridCount = 2;
        f.window.borderGrid.reset(2);
        f.program.RaceColours[4] = {255, 255, 255};
        f.program.RaceColours[7] = {200, 200, 255};
    }
    // Strength is a percentage of the race colour; both values must fit in 8 bits.
    void setCell(int i, int j, int owner, int strength) {
        BorderGrid& grid = f.window.borderGrid;
        grid.owner[grid.index(i, j)] = static_cast<uint8_t>(owner);
        grid.strength[grid.index(i, j)] = static_cast<uint8_t>(strength);
    }
    RenderFixture f;
};

// Strength 50 turns 255 into 127.5, rounded to 128, and strength 1 turns {200, 200, 255} into {2,
// 2, 3}. Cell (0, 1) comes before (1, 0), which shows that columns form the outer loop. Cells left
// unset draw nothing.
TEST_F(TerritoryGridTest, ShadedDotsColumnByColumnWithProgress) {
    setCell(0, 1, 4, 50);
    setCell(1, 0, 1, 100);
    setCell(2, 2, 7, 1);
    RenderContext ctx = f.context();
    ctx.gridPenWidth = 2;
    DrawTerritoryGrid(ctx);
    auto dots = f.surface.shapesOf(RecordedShape::Kind::Dot);
    ASSERT_EQ(dots.size(), 3u);
    // One cell is 5000 / 650 light-years, at MapScale 2.
    const float step = static_cast<float>(5000.0 / 650 * 2);
    EXPECT_FLOAT_EQ(dots[0].x, 0);
    EXPECT_FLOAT_EQ(dots[0].y, step);
    EXPECT_EQ(dots[0].colour, (Rgb{128, 128, 128}));
    EXPECT_FLOAT_EQ(dots[1].x, step);
    EXPECT_FLOAT_EQ(dots[1].y, 0);
    EXPECT_EQ(dots[1].colour, (Rgb{255, 0, 0}));
    EXPECT_FLOAT_EQ(dots[2].x, static_cast<float>(2 * 5000.0 / 650 * 2));
    EXPECT_EQ(dots[2].colour, (Rgb{2, 2, 3}));
    for (const RecordedShape& dot : dots) {
        EXPECT_EQ(dot.state.penWidth, 2);
        EXPECT_EQ(dot.state.combine, CombineMode::Copy);
        EXPECT_EQ(dot.state.outline, OutlineStyle::Solid);
    }
    // Progress is reported in columns, from 0 before the first to 3 of 3 at the end, and empty
    // cells do not shorten it.
    EXPECT_EQ(f.progress, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
}

// ViewLeft and ViewTop must not shift the grid: cell (1, 1) stays near pixel 15.4, where
// subtracting the view's left edge would move it to about -1985.
TEST_F(TerritoryGridTest, PlacedAsInTheFullViewWhateverTheWindow) {
    setCell(1, 1, 1, 100);
    f.window.view.ViewLeft = 1000;
    f.window.view.ViewTop = 500;
    RenderContext ctx = f.context();
    DrawTerritoryGrid(ctx);
    auto dots = f.surface.shapesOf(RecordedShape::Kind::Dot);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_FLOAT_EQ(dots[0].x, static_cast<float>(5000.0 / 650 * 2));
    EXPECT_FLOAT_EQ(dots[0].y, static_cast<float>(5000.0 / 650 * 2));
}

// A width of exactly 10020 twips already starts the second step and gives 2, as 20040 gives 3. At
// 9930 the steps alone would give 1, but the distance between cells demands 2. Both widths of a
// row describe the same picture, at 15 twips to the pixel.
TEST(GridPenWidth, OnePixelPerStartedPictureWidthOf10020TwipsButNoGaps) {
    struct Case {
        double twips, pixels;
        int width;
    } cases[] = {
        {6000, 400, 1}, // cells 0.61 pixels apart
        {9765, 651, 1}, // cells 0.998 pixels apart
        {9930, 662, 2}, // cells just over a pixel apart: one-pixel dots would leave gaps
        {10020, 668, 2},  {15030, 1002, 2},
        {20040, 1336, 3}, {30060, 2004, 4}, // cells 3.08 pixels apart
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridPenWidth(c.twips, c.pixels), c.width) << c.twips << " " << c.pixels;
}

} // namespace
} // namespace halvorn
