/*
 * Checks that the recording surface stores with each shape a copy of the drawing state of that
 * moment, so that later setter calls leave earlier records alone.
 */
#include "testing/recording_surface.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(RecordingSurface, KeepsEachShapeWithTheStateItWasDrawnIn) {
    RecordingSurface surface;
    surface.setTextColour({1, 2, 3});
    surface.setFill(FillStyle::Solid);
    surface.setFillColour({9, 9, 9});
    surface.disc(10, 20, 30); // outline in the text colour
    surface.setCombineMode(CombineMode::Merge);
    surface.setPenWidth(4);
    surface.disc(11, 21, 31, {7, 7, 7});
    surface.clear();
    // Two discs and the clear, which is recorded as a shape too.
    ASSERT_EQ(surface.shapes().size(), 3u);
    const RecordedShape& first = surface.shapes()[0];
    EXPECT_EQ(first.colour, (Rgb{1, 2, 3}));
    // Copy and width 1 are the starting state; Merge and 4 came after this disc.
    EXPECT_EQ(first.state.combine, CombineMode::Copy);
    EXPECT_EQ(first.state.penWidth, 1);
    EXPECT_EQ(first.state.fillColour, (Rgb{9, 9, 9}));
    const RecordedShape& second = surface.shapes()[1];
    EXPECT_EQ(second.colour, (Rgb{7, 7, 7}));
    EXPECT_EQ(second.state.combine, CombineMode::Merge);
    EXPECT_EQ(second.state.penWidth, 4);
    EXPECT_EQ(surface.shapes()[2].kind, RecordedShape::Kind::Clear);
    EXPECT_EQ(surface.state().penWidth, 4) << "clearing keeps the drawing state";
}

} // namespace
} // namespace halvorn
