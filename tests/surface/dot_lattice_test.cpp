#include "surface/image_surface.h"
#include "surface_test_helpers.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace halvorn {
namespace {

using test::PixelAt;

constexpr Rgb Black{0, 0, 0}, Red{255, 0, 0}, Blue{0, 0, 255}, Magenta{255, 0, 255};

// A picture of `width` x `height` pixels over `logicalWidth` x `logicalHeight` units.
struct Picture {
    int width, height;
    double logicalWidth = PictureUnits, logicalHeight = PictureUnits;
};

// Lattice points along one axis, in pixels: `count` points from `first`, `step` apart, each
// moved by up to `jitter` either way, and with `shuffled` in random order.
struct Axis {
    int count;
    double first;
    double step;
    double jitter = 0;
    bool shuffled = false;
};

std::vector<float> positions(const Axis& axis, double unitsPerPixel, std::mt19937& random) {
    std::uniform_real_distribution<double> shift(-axis.jitter, axis.jitter);
    std::vector<float> result;
    for (int k = 0; k < axis.count; ++k)
        result.push_back(
            static_cast<float>((axis.first + k * axis.step + shift(random)) * unitsPerPixel));
    if (axis.shuffled)
        std::shuffle(result.begin(), result.end(), random);
    return result;
}

// Merging ORs the colours, so there every channel has at most one bit: a dot left out of the
// OR shows.
Rgb randomColour(std::mt19937& random, bool merge) {
    uint32_t bits = random();
    auto channel = [&](int k) {
        if (!merge)
            return static_cast<int>((bits >> (8 * k)) & 0xff);
        uint32_t bit = (bits >> (4 * k)) & 0xf;
        return bit >= 8 ? 0 : 1 << bit;
    };
    return {channel(0), channel(1), channel(2)};
}

// Random colours with empty cells, entries past the palette, and runs of equal neighbours.
DotLattice randomLattice(int columns, int rows, bool merge, std::mt19937& random) {
    DotLattice lattice;
    lattice.reset(columns, rows);
    for (int k = 0; k < 40; ++k)
        lattice.palette.push_back(randomColour(random, merge));
    uint16_t previous = 0;
    for (uint16_t& cell : lattice.cells) {
        int pick = static_cast<int>(random() % 100);
        cell = pick < 40   ? previous
               : pick < 65 ? 0
               : pick < 67 ? static_cast<uint16_t>(41 + random() % 100)
                           : static_cast<uint16_t>(1 + random() % 40);
        previous = cell;
    }
    return lattice;
}

// A different random colour in every pixel, drawn as one-pixel dots.
void paintBackground(ImageSurface& surface, const Picture& picture,
                     const std::vector<Rgb>& colours) {
    surface.setPenWidth(1);
    double unitsX = picture.logicalWidth / picture.width;
    double unitsY = picture.logicalHeight / picture.height;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            surface.dot((x + 0.5) * unitsX, (y + 0.5) * unitsY,
                        colours[static_cast<std::size_t>(y) * picture.width + x]);
}

void drawDotByDot(Surface& surface, const std::vector<float>& xs, const std::vector<float>& ys,
                  const DotLattice& lattice) {
    for (int i = 0; i < lattice.columns; ++i)
        for (int j = 0; j < lattice.rows; ++j)
            if (std::optional<Rgb> colour = lattice.colourAt(i, j))
                surface.dot(xs[i], ys[j], *colour);
}

std::string describe(QRgb pixel) {
    return std::to_string(qRed(pixel)) + "," + std::to_string(qGreen(pixel)) + "," +
           std::to_string(qBlue(pixel));
}

// Empty when the images are equal, else how many pixels differ and the first of them.
std::string differences(const QImage& actual, const QImage& expected) {
    int count = 0;
    std::string first;
    for (int y = 0; y < expected.height(); ++y) {
        auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < expected.width(); ++x)
            if (a[x] != e[x] && count++ == 0)
                first = " first at (" + std::to_string(x) + ", " + std::to_string(y) +
                        "): " + describe(a[x]) + " instead of " + describe(e[x]);
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

// Draws a random lattice over a random background both in one call and dot by dot, with a
// dot just before (still pending in the surface) and one just after; empty when the two
// pictures agree.
std::string bulkAgainstDotByDot(const Picture& picture, const Axis& across, const Axis& down,
                                int penWidth, CombineMode mode, unsigned seed) {
    bool merge = mode == CombineMode::Merge;
    std::mt19937 random(seed);
    std::vector<float> xs = positions(across, picture.logicalWidth / picture.width, random);
    std::vector<float> ys = positions(down, picture.logicalHeight / picture.height, random);
    DotLattice lattice = randomLattice(across.count, down.count, merge, random);
    std::vector<Rgb> background(static_cast<std::size_t>(picture.width) * picture.height);
    for (Rgb& colour : background)
        colour = randomColour(random, merge);
    Rgb before = randomColour(random, merge), after = randomColour(random, merge);
    double cx = picture.logicalWidth / 2, cy = picture.logicalHeight / 3;
    auto draw = [&](ImageSurface& surface, bool bulk) {
        paintBackground(surface, picture, background);
        surface.setPenWidth(penWidth);
        surface.setCombineMode(mode);
        surface.dot(cx, cy, before);
        if (bulk)
            surface.dotLattice(xs, ys, lattice);
        else
            drawDotByDot(surface, xs, ys, lattice);
        surface.dot(cy, cx, after);
    };
    ImageSurface bulk(picture.width, picture.height, picture.logicalWidth, picture.logicalHeight);
    ImageSurface dotByDot(picture.width, picture.height, picture.logicalWidth,
                          picture.logicalHeight);
    draw(bulk, true);
    draw(dotByDot, false);
    return differences(bulk.image(), dotByDot.image());
}

// The territory grid's lattice: 651 x 651 cells 10000 / 650 picture units apart, on map
// pictures from 0.6 to 3.1 pixels per cell.
class GridLattice : public ::testing::TestWithParam<std::tuple<int, int, CombineMode>> {};

TEST_P(GridLattice, SameAsDrawingTheDotsOneByOne) {
    auto [penWidth, pixels, mode] = GetParam();
    double cellPixels = UniverseUnits / 650.0 * pixels / PictureUnits;
    Axis axis{651, 0, cellPixels};
    unsigned seed = static_cast<unsigned>(penWidth * 10000 + pixels + (mode == CombineMode::Merge));
    EXPECT_EQ(bulkAgainstDotByDot({pixels, pixels}, axis, axis, penWidth, mode, seed), "");
}

std::string gridLatticeName(const ::testing::TestParamInfo<GridLattice::ParamType>& info) {
    auto [penWidth, pixels, mode] = info.param;
    return "Pen" + std::to_string(penWidth) + "On" + std::to_string(pixels) +
           (mode == CombineMode::Merge ? "Merged" : "Copied");
}

INSTANTIATE_TEST_SUITE_P(
    PenWidthsAndSizes, GridLattice,
    ::testing::Combine(::testing::Values(1, 2, 3, 5), ::testing::Values(400, 662, 1002, 2004),
                       ::testing::Values(CombineMode::Copy, CombineMode::Merge)),
    gridLatticeName);

TEST(DotLattice, IrregularLatticesSameAsDrawingTheDotsOneByOne) {
    struct Case {
        const char* what;
        Picture picture;
        Axis across, down;
        int penWidth;
    } cases[] = {
        {"partly off the picture", {300, 200}, {40, -20.3, 8.7}, {70, -5, 3.1}, 3},
        {"jittered and shuffled",
         {257, 311},
         {120, 0.25, 2.13, 1.7, true},
         {90, 10, 3.5, 2.5, true},
         5},
        {"running backwards from beyond the edge", {128, 96}, {30, 140, -5.5}, {30, 100, -3}, 7},
        {"all on one spot", {64, 64}, {5, 32, 0}, {4, 31.5, 0}, 2},
        {"centres on pixel edges", {100, 80, 100, 80}, {60, 0.5, 1.5}, {50, 1, 0.5}, 2},
        {"wider than the spacing many times", {150, 150}, {50, 3, 2.9}, {50, 2, 2.6}, 40},
        {"sparse", {500, 400}, {12, 7, 41.3}, {9, 3, 44.4}, 4},
        {"far off the picture", {50, 50}, {3, -1e7, 1e7}, {3, -3e6, 3e6}, 3},
    };
    for (const Case& c : cases)
        for (CombineMode mode : {CombineMode::Copy, CombineMode::Merge}) {
            SCOPED_TRACE(std::string(c.what) + (mode == CombineMode::Merge ? ", merged" : ""));
            EXPECT_EQ(bulkAgainstDotByDot(c.picture, c.across, c.down, c.penWidth, mode, 7), "");
        }
}

// Three-pixel dots at x 2 and 3 overlap in columns 2 and 3; the empty cell at x 4 leaves the
// picture alone.
TEST(DotLattice, LaterColumnCoversOverlapOrMergesWithIt) {
    struct Case {
        CombineMode mode;
        Rgb row[6];
    } cases[] = {
        {CombineMode::Copy, {Black, Red, Blue, Blue, Blue, Black}},
        {CombineMode::Merge, {Black, Red, Magenta, Magenta, Blue, Black}},
    };
    DotLattice lattice;
    lattice.reset(3, 1);
    lattice.palette = {Red, Blue};
    lattice.cells = {1, 2, 0};
    for (const Case& c : cases) {
        ImageSurface surface(6, 4, 6, 4);
        surface.setPenWidth(3);
        surface.setCombineMode(c.mode);
        surface.dotLattice({2, 3, 4}, {2}, lattice);
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(PixelAt(surface.image(), x, 2), c.row[x]) << x;
            EXPECT_EQ(PixelAt(surface.image(), x, 0), Black) << x;
        }
    }
}

} // namespace
} // namespace halvorn
