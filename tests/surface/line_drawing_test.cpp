/*
 * Holds quick ways of drawing lines to slower reference drawings and demands identical results.
 * RasterThinLine is compared with QPainter on random lines, and ImageSurface, which gathers lines,
 * with LineByLineSurface, whose drawLine override paints each one at once. The stargate network is
 * drawn by its pruned and its literal routine and compared first as recorded shapes, then as
 * pixels. Both sides of a comparison receive the same seed or a copy of the same window, so that a
 * mismatch points to the drawing.
 */
#include "common/generated_game.h"
#include "render/stargate_network.h"
#include "surface/image_surface.h"
#include "surface/pixel_raster.h"
#include "surface_test_helpers.h"
#include "testing/recording_surface.h"
#include "testing/stargate_literal.h"

#include <QPainter>

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace halvorn {
namespace {

// The picture drawn the way lines were drawn before: each line by the painter on its own,
// finished before the next drawing starts.
class LineByLineSurface : public ImageSurface {
  public:
    using ImageSurface::ImageSurface;

  protected:
    // Replaces only the line step, so discs, dots and settings still go through ImageSurface and
    // any difference between the two pictures comes from how lines are drawn.
    void drawLine(double x1, double y1, double x2, double y2, Rgb colour) override {
        // The surface's own picture, painted on directly as the surface once did.
        QImage& picture = const_cast<QImage&>(image());
        // Logical units become pixels separately for each axis: 1002 pixels for 10020 units gives
        // 0.1, so 5005 lands at 500.5. The fraction is kept, as it can decide which pixels are
        // set.
        double scaleX = picture.width() / logicalWidth();
        double scaleY = picture.height() / logicalHeight();
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBackgroundMode(Qt::TransparentMode);
        // The OR operation merges bits with the picture, while SourceOver with an opaque colour
        // simply replaces them.
        painter.setCompositionMode(state().combine == CombineMode::Merge
                                       ? QPainter::RasterOp_SourceOrDestination
                                       : QPainter::CompositionMode_SourceOver);
        // Qt treats width 0 as a cosmetic pen, so the width is raised to at least 1. The cap style
        // matters because it decides which pixels are set at the line's ends.
        QPen pen(QColor(colour.red, colour.green, colour.blue), std::max(state().penWidth, 1));
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(x1 * scaleX, y1 * scaleY), QPointF(x2 * scaleX, y2 * scaleY));
    }
};

// Thin lines set straight into the pixels against the painter's own, one line at a time on a
// coloured picture, in both combine modes: long and short, steep and flat, exact diagonals,
// whole and fractional end points, ends on the picture's edges.
TEST(ThinLine, SetsThePixelsThePainterSets) {
    constexpr int Side = 301;
    // A fixed seed makes each run test the same lines, so a failure can be repeated.
    std::mt19937_64 random(64);
    // Both bounds are included, and lo must not exceed hi. Plain remainders are used because the
    // standard fixes the generator's output but not that of its distributions.
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(random() % (hi - lo + 1)); };
    // Gives multiples of 1/64 pushed off by up to 0.009. The largest value is about 0.993, so a
    // start picked at 299 stays below 300, the last pixel's coordinate.
    auto fraction = [&] { return pick(0, 63) / 64.0 + pick(0, 9) / 1000.0; };
    int compared = 0;
    for (int n = 0; n < 6000; ++n) {
        double x1 = pick(0, Side - 2) + fraction();
        double y1 = pick(0, Side - 2) + fraction();
        double x2 = 0, y2 = 0;
        // Five shapes of line take turns. Since 5 shares no factor with 2, 3 or 4, the further
        // remainders of n inside the cases still vary from one round to the next.
        switch (n % 5) {
        case 0:
            x2 = pick(0, Side - 1);
            y2 = pick(0, Side - 1);
            break;
        case 1:
            x2 = x1 + pick(-6, 6) + fraction();
            y2 = y1 + pick(-6, 6);
            break;
        case 2: {
            // The same distance on both axes gives a 45 degree line, and the signs choose the
            // direction: n = 2 goes left and down, 7 right and down, 12 left and up, 27 right and
            // up.
            int d = pick(1, 150);
            x2 = x1 + (n % 2 ? d : -d);
            y2 = y1 + (n % 3 ? d : -d);
            break;
        }
        case 3:
            // Starts on the left or right edge and ends on the top or bottom one, with x2 on whole
            // pixels or thirds.
            x1 = n % 2 ? 0 : Side - 1;
            x2 = pick(0, Side - 1) + pick(0, 2) / 3.0;
            y2 = n % 4 < 2 ? 0 : Side - 1;
            break;
        default:
            // Odd n gives an exactly vertical line; even n gives one that drifts sideways by at
            // most 3 pixels.
            x2 = x1 + (n % 2 ? 0 : pick(-300, 300) / 100.0);
            y2 = pick(0, Side - 1);
        }
        bool merge = n % 3 == 0;
        QImage painted(Side, Side, QImage::Format_RGB32);
        // The background has green and blue but no red, so a merged line becomes (255, 40, 200)
        // and a copied one (255, 0, 0). Using the wrong mode would show.
        painted.fill(qRgb(0, 40, 200));
        // A deep copy, so writing into its pixels below leaves the painter's image alone.
        QImage set = painted.copy();
        {
            // The block ends the painter before the images are compared.
            QPainter painter(&painted);
            if (merge)
                painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            QPen pen(QColor(255, 0, 0), 1);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        }
        // The row step is counted in 32-bit pixels and not bytes: 301 * 4 = 1204 bytes gives 301.
        PixelBuffer buffer{reinterpret_cast<uint32_t*>(set.bits()), Side, Side,
                           set.bytesPerLine() / 4};
        // False means the line is left to the painter, so there is nothing to compare.
        if (!RasterThinLine(buffer, x1, y1, x2, y2, qRgb(255, 0, 0), merge))
            continue;
        ++compared;
        ASSERT_EQ(set, painted) << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")"
                                << (merge ? " merged" : "");
    }
    // Without this the test would pass even if RasterThinLine turned every line down.
    EXPECT_GT(compared, 5000);
}

TEST(ThinLine, LeavesLinesBeyondThePictureAndPointsToThePainter) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    PixelBuffer buffer{reinterpret_cast<uint32_t*>(image.bits()), 20, 20, image.bytesPerLine() / 4};
    // Refused in turn: a start left of column 0, an end below row 19, the last one, and a line so
    // short that it is almost a point. The diagonal from corner to corner is accepted, so the edge
    // pixels themselves are allowed.
    EXPECT_FALSE(RasterThinLine(buffer, -1, 5, 10, 5, qRgb(255, 0, 0), false));
    EXPECT_FALSE(RasterThinLine(buffer, 5, 5, 5, 19.5, qRgb(255, 0, 0), false));
    EXPECT_FALSE(RasterThinLine(buffer, 5, 5, 5.01, 5, qRgb(255, 0, 0), false));
    EXPECT_TRUE(RasterThinLine(buffer, 0, 0, 19, 19, qRgb(255, 0, 0), false));
}

// Random thin and wide lines in both combine modes, often the same line again in the same or
// another colour, between discs and dots.
template <typename Picture> void DrawRandomScene(Picture& picture, uint64_t seed) {
    // The scene depends on the seed alone, so two pictures given the same seed receive matching
    // calls.
    std::mt19937_64 random(seed);
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(random() % (hi - lo + 1)); };
    const Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (int n = 0; n < 600; ++n) {
        // Of 20 values, 0 draws a disc, 1 a dot, 2 to 8 repeat the previous end points and 9 to 19
        // choose new ones. Discs and dots between the lines reveal any line drawn out of turn.
        int what = pick(0, 19);
        picture.setCombineMode(pick(0, 4) == 0 ? CombineMode::Merge : CombineMode::Copy);
        picture.setPenWidth(pick(0, 5) == 0 ? 2 : 1);
        if (what == 0) {
            picture.setFill(FillStyle::Solid);
            picture.setFillColour(colours[pick(0, 3)]);
            picture.disc(pick(0, 10020), pick(0, 10020), pick(10, 900), colours[pick(0, 3)]);
            continue;
        }
        if (what == 1) {
            picture.dot(pick(0, 10020), pick(0, 10020), colours[pick(0, 3)]);
            continue;
        }
        if (what > 8 || n == 0) {
            // The range reaches about 500 units past each side of the 10020-unit picture, so some
            // lines are cut by its edges.
            x1 = pick(-500, 10500) + pick(0, 99) / 100.0;
            y1 = pick(-500, 10500);
            x2 = pick(-500, 10500);
            y2 = pick(-500, 10500) + pick(0, 9) / 10.0;
        }
        picture.line(x1, y1, x2, y2, colours[pick(0, 3)]);
    }
}

TEST(LineDrawing, GatheredLinesGiveTheSamePixelsAsLinesDrawnOneByOne) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // At 1002 pixels there are 10 units to the pixel; at 517 there are about 19.38, which puts
        // even whole-unit ends at fractional pixels.
        for (int pixels : {1002, 517}) {
            ImageSurface gathered(pixels, pixels);
            LineByLineSurface oneByOne(pixels, pixels);
            DrawRandomScene(gathered, seed);
            DrawRandomScene(oneByOne, seed);
            EXPECT_EQ(gathered.image(), oneByOne.image()) << "seed " << seed << ", " << pixels;
        }
    }
}

TEST(LineDrawing, ClearingDropsTheLinesStillWaiting) {
    ImageSurface picture(200, 200, 200, 200);
    picture.line(0, 0, 199, 199, {255, 0, 0});
    picture.clear();
    picture.line(0, 199, 199, 0, {0, 255, 0});
    // Pixel (10, 10) lies on the first line's diagonal and must be black again. Pixel (100, 99) is
    // on the second, where x + y = 199, which shows that drawing still works after a clear.
    EXPECT_EQ(test::PixelAt(picture.image(), 10, 10), (Rgb{0, 0, 0}));
    EXPECT_EQ(test::PixelAt(picture.image(), 100, 99), (Rgb{0, 255, 0}));
}

struct GateCase {
    test::GeneratedGameShape game;
    bool safeOnly;
};

// GoogleTest prints a parameter with this operator, so a failure names the game and the link mode.
std::ostream& operator<<(std::ostream& out, const GateCase& c) {
    return out << test::Describe(c.game) << (c.safeOnly ? ", safe links" : ", all links");
}

// Each test gets a freshly loaded game. The folder is declared first and therefore destroyed last,
// after the state loaded from it.
class StargateAgainstEveryPair : public testing::TestWithParam<GateCase> {
  protected:
    void SetUp() override {
        test::LoadGeneratedGame(folder.path(), GetParam().game, program, window);
    }
    test::TemporaryFolder folder;
    ProgramState program;
    MainWindowState window;
};

// Turns shapes into text so that a mismatch prints readably; comparing the lists also checks count
// and order.
std::vector<std::string> Shapes(const RecordingSurface& surface) {
    std::vector<std::string> shapes;
    for (const RecordedShape& shape : surface.shapes())
        shapes.push_back(Describe(shape));
    return shapes;
}

TEST_P(StargateAgainstEveryPair, SameShapesInTheSameOrder) {
    RecordingSurface pruned;
    RecordingSurface literal;
    // The second drawing gets its own window, so changes the first makes to the window cannot
    // reach it.
    MainWindowState copy = window;
    RenderContext prunedCtx{window, program, pruned};
    RenderContext literalCtx{copy, program, literal};
    DrawStargateNetwork(prunedCtx, GetParam().safeOnly);
    DrawStargateNetworkLiteral(literalCtx, GetParam().safeOnly);
    // Two empty lists would be equal, so the literal drawing must have produced at least one line.
    ASSERT_GT(literal.shapesOf(RecordedShape::Kind::Line).size(), 0u);
    EXPECT_EQ(Shapes(pruned), Shapes(literal));
    // The settings left behind must agree as well, since they would affect whatever is drawn next.
    EXPECT_EQ(pruned.state(), literal.state());
}

TEST_P(StargateAgainstEveryPair, SamePictureAsEveryLineDrawnOnItsOwn) {
    // Here pruning and line gathering are tested together against a picture that uses neither.
    ImageSurface pruned(1002, 1002);
    LineByLineSurface literal(1002, 1002);
    MainWindowState copy = window;
    RenderContext prunedCtx{window, program, pruned};
    RenderContext literalCtx{copy, program, literal};
    DrawStargateNetwork(prunedCtx, GetParam().safeOnly);
    DrawStargateNetworkLiteral(literalCtx, GetParam().safeOnly);
    EXPECT_EQ(pruned.image(), literal.image());
}

INSTANTIATE_TEST_SUITE_P(
    GeneratedGames, StargateAgainstEveryPair,
    testing::Values(GateCase{{200, 4, 600, 1}, false}, GateCase{{200, 4, 600, 1}, true},
                    GateCase{{945, 16, 1600, 2}, false}, GateCase{{945, 16, 1600, 2}, true},
                    GateCase{{1500, 12, 4000, 9}, false}, GateCase{{400, 16, 300, 5}, false}));

} // namespace
} // namespace halvorn
