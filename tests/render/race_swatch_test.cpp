/*
 * Checks the two samples of a race colour, which draw the same pair of discs: a solid one in the
 * colour, then a black diagonal hatch over it. A shared helper checks the pair, and each test adds
 * its position and outline.
 */
#include "render/race_swatch.h"
#include "testing/recording_surface.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

void expectColourThenHatch(const std::vector<RecordedShape>& shapes, Rgb colour) {
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].state.fill, FillStyle::Solid);
    EXPECT_EQ(shapes[0].state.fillColour, colour);
    EXPECT_EQ(shapes[1].state.fill, FillStyle::DiagonalCross);
    EXPECT_EQ(shapes[1].state.fillColour, (Rgb{0, 0, 0}));
    for (const RecordedShape& shape : shapes) {
        EXPECT_EQ(shape.kind, RecordedShape::Kind::Disc);
        EXPECT_EQ(shape.state.combine, CombineMode::Copy);
        EXPECT_EQ(shape.x, shapes[0].x);
        EXPECT_EQ(shape.r, shapes[0].r);
    }
}

TEST(RaceSwatch, QuarterDiscOnTheTopLeftCorner) {
    RecordingSurface swatch(645, 330);
    // Set beforehand so that the Copy mode the helper expects must come from DrawRaceSwatch
    // itself.
    swatch.setCombineMode(CombineMode::Merge);
    DrawRaceSwatch(swatch, {0, 128, 255});
    expectColourThenHatch(swatch.shapes(), {0, 128, 255});
    EXPECT_EQ(swatch.shapes()[0].x, 0);
    EXPECT_EQ(swatch.shapes()[0].y, 0);
    EXPECT_EQ(swatch.shapes()[0].r, 500);
    EXPECT_EQ(swatch.shapes()[0].state.outline, OutlineStyle::Invisible);
}

TEST(ColourPreview, CentredDiscOfAThirdOfTheWidthInBlackOutline) {
    RecordingSurface preview(1500, 1200);
    // Starts from the opposite outline, so the Solid expected below must be set by
    // DrawColourPreview.
    preview.setOutline(OutlineStyle::Invisible);
    DrawColourPreview(preview, {60, 60, 60});
    expectColourThenHatch(preview.shapes(), {60, 60, 60});
    const RecordedShape& disc = preview.shapes()[0];
    // The centre is half of 1500 by 1200, and 500 is a third of 1500.
    EXPECT_EQ(disc.x, 750);
    EXPECT_EQ(disc.y, 600);
    EXPECT_EQ(disc.r, 500);
    EXPECT_EQ(disc.colour, (Rgb{0, 0, 0}));
    EXPECT_EQ(disc.state.outline, OutlineStyle::Solid);
}

} // namespace
} // namespace halvorn
