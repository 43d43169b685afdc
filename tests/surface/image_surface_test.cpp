/*
 * Draws on in-memory image surfaces, both directly and through the map overlays, and checks the
 * finished picture by single pixels or by colour counts in a rectangle. Settings such as fill,
 * outline, pen width and combine mode stay in force until changed, so a test sets them before the
 * shapes that depend on them. Overlay tests fill a MapPicture with planets or grid cells, take its
 * context, run one drawing function and then read the shared surface. With the two-argument
 * constructor a picture is 10020 units wide whatever its pixel size; the four-argument surfaces
 * here use one unit to the pixel.
 */
#include "render/border_drawing.h"
#include "render/planet_overlays.h"
#include "surface/image_surface.h"
#include "surface_test_helpers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace halvorn {
namespace {

using test::PixelAt;

constexpr Rgb Black{0, 0, 0}, Red{255, 0, 0}, Blue{0, 0, 255}, Magenta{255, 0, 255};

// How many pixels of each colour a rectangle holds.
struct ColourCounts {
    // Keys carry a full alpha byte, as qRgb produces, so lookups by colour match what coloursIn
    // stored.
    std::map<QRgb, int> counts;
    // Looks up with find, since indexing the map would insert a zero entry and raise kinds().
    int of(Rgb c) const {
        auto found = counts.find(qRgb(c.red, c.green, c.blue));
        return found == counts.end() ? 0 : found->second;
    }
    std::size_t kinds() const { return counts.size(); }
};

// QRect's bottom() and right() are inclusive, hence the <= loops: QRect(205, 195, 11, 11) covers
// columns 205 to 215 and 121 pixels in all. The area must lie inside the image.
ColourCounts coloursIn(const QImage& image, QRect area) {
    ColourCounts result;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++result.counts[image.pixel(x, y) | 0xff000000u];
    return result;
}

// A 1002-pixel map picture of a 6000-unit universe in the full view (MapScale 2).
struct MapPicture {
    ProgramState program;
    MainWindowState window;
    ImageSurface surface{1002, 1002};

    // Gives three races colours that are easy to tell apart: 1 is red, 2 white and 3 blue. Planets
    // and grid cells refer to them by these numbers.
    MapPicture() {
        SetUniverseSize(window.view, 5950);
        program.ReportFormat = FormatPerPlayer;
        program.RaceColours[1] = Red;
        program.RaceColours[2] = {255, 255, 255};
        program.RaceColours[3] = Blue;
    }
    // Drawing through the context lands on this object's surface, so results are read from
    // surface.image() afterwards.
    RenderContext context() { return RenderContext{window, program, surface}; }
    // Positions are in map units. The full view doubles them to picture units and ten of those
    // make a pixel, so map 1000 becomes picture 2000 and pixel 200. Extra cells are written last
    // and would replace a position given for the same column.
    void addPlanet(int32_t x, int32_t y, std::initializer_list<std::pair<int, Cell>> cells) {
        PlanetRow planet;
        planet[col::MapX] = Cell::int32(x);
        planet[col::MapY] = Cell::int32(y);
        for (const auto& [column, value] : cells)
            planet[column] = value;
        window.planets.push_back(planet);
        // The count is stored apart from the vector and has to follow every insertion.
        window.PlanetCount = static_cast<int32_t>(window.planets.size());
    }
};

TEST(ImageSurface, StartsBlackAndScalesPictureUnitsToPixels) {
    ImageSurface surface(1002, 1002);
    surface.setFill(FillStyle::Solid);
    surface.setFillColour(Red);
    surface.setOutline(OutlineStyle::Invisible);
    surface.disc(5010, 5010, 1000); // centre pixel 501, radius 100 pixels
    const QImage& image = surface.image();
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(PixelAt(image, 501, 501), Red);
    // The disc's top edge is near row 501 - 100 = 401. Rows 404 and 398 lie three pixels inside
    // and outside it, so rounding at the edge does not matter.
    EXPECT_EQ(PixelAt(image, 501, 404), Red);
    EXPECT_EQ(PixelAt(image, 501, 398), Black);
    EXPECT_EQ(PixelAt(image, 0, 0), Black);
}

// Radii from hostile reports: far beyond the picture, infinite or not a number.
TEST(ImageSurface, HugeDiscsClipAndBadOnesDrawNothing) {
    struct Case {
        double x, y, r;
        bool fillsCentre;
    } cases[] = {
        {5010, 5010, 2147483648.0, true},
        {5010, 5010, 1e300, true},
        {5010, 5010, std::numeric_limits<double>::infinity(), true},
        {3e10, 5010, 3e10 + 5000, true}, // centre far away, edge inside the picture
        {5010, 5010, std::nan(""), false},
        {std::nan(""), 5010, 100, false},
        {5010, 5010, -50, false},
    };
    for (const Case& c : cases) {
        // The logical size stays 10020 units, so a pixel is 50.1 units wide and 5010 falls on
        // pixel 100, the one checked below.
        ImageSurface surface(200, 200);
        surface.setFill(FillStyle::Solid);
        surface.setFillColour(Red);
        surface.setOutline(OutlineStyle::Solid);
        surface.setPenWidth(3);
        // The outline is blue while the fill is red, so a red centre shows that the fill itself
        // reached it.
        surface.disc(c.x, c.y, c.r, Blue);
        EXPECT_EQ(PixelAt(surface.image(), 100, 100), c.fillsCentre ? Red : Black) << c.r;
    }
}

TEST(ImageSurface, MergeModeOrsTheColours) {
    ImageSurface surface(200, 200, 200, 200);
    surface.setOutline(OutlineStyle::Invisible);
    surface.setFill(FillStyle::Solid);
    // Merging ORs the channel bits: 0xff0000 | 0x0000ff gives 0xff00ff. Along row 100 the discs
    // span about 40 to 120 and 80 to 160, so 100 lies in both, 60 only in the first and 140 only
    // in the second. On the black background a merged colour stays as it is.
    surface.setCombineMode(CombineMode::Merge);
    surface.setFillColour(Red);
    surface.disc(80, 100, 40);
    surface.setFillColour(Blue);
    surface.disc(120, 100, 40);
    const QImage& image = surface.image();
    EXPECT_EQ(PixelAt(image, 100, 100), Magenta);
    EXPECT_EQ(PixelAt(image, 60, 100), Red);
    EXPECT_EQ(PixelAt(image, 140, 100), Blue);
}

TEST(ImageSurface, OverlappingBorderDiscsOfRedAndBlueShowMagentaUnderTheHatch) {
    MapPicture map;
    map.addPlanet(1000, 1000, {{col::RaceIndex, Cell::int32(1)}, {col::SOI, Cell::dbl(100)}});
    map.addPlanet(1100, 1000, {{col::RaceIndex, Cell::int32(3)}, {col::SOI, Cell::dbl(100)}});
    RenderContext ctx = map.context();
    DrawSoiBorders(ctx);
    const QImage& image = map.surface.image();
    // Discs of 20 pixels around pixels (200, 200) and (220, 200).
    auto overlap = coloursIn(image, QRect(205, 195, 11, 11));
    // These columns, 185 to 195, are at least 25 pixels from the second centre and so outside its
    // radius of 20, yet within about 16 pixels of the first.
    auto redOnly = coloursIn(image, QRect(185, 195, 11, 11));
    int magenta = overlap.of({255, 0, 255});
    // The first disc's hatch lines were merged with blue; the second disc's stay black.
    EXPECT_EQ(magenta + overlap.of({0, 0, 255}) + overlap.of({0, 0, 0}), 121);
    // More than 60 of 121 pixels is a majority: the hatch may cover part of the overlap but must
    // leave most of it visible.
    EXPECT_GT(magenta, 60);
    EXPECT_GT(overlap.of({0, 0, 0}), 0);
    // A sum of 121 leaves no room for a third colour, so neither blue nor a blended edge shade has
    // reached this area.
    EXPECT_EQ(redOnly.of({255, 0, 0}) + redOnly.of({0, 0, 0}), 121);
    EXPECT_GT(redOnly.of({255, 0, 0}), 60);
}

TEST(ImageSurface, CrossHatchLeavesThePixelsBetweenItsLinesUntouched) {
    ImageSurface surface(200, 200, 200, 200);
    surface.setOutline(OutlineStyle::Invisible);
    surface.setFill(FillStyle::Solid);
    surface.setFillColour({0, 200, 0});
    surface.disc(100, 100, 90);
    surface.setFill(FillStyle::DiagonalCross);
    surface.setFillColour(Black);
    surface.disc(100, 100, 60);
    // The rectangle's corners are about 42 pixels from the centre, inside both discs. Black found
    // here is therefore hatch and not background, and green is the earlier disc showing through.
    auto counts = coloursIn(surface.image(), QRect(70, 70, 60, 60));
    // Exactly two colours means the hatch lines are not softened into in-between shades.
    EXPECT_EQ(counts.kinds(), 2u);
    EXPECT_GT(counts.of({0, 200, 0}), 1800);
    EXPECT_GT(counts.of({0, 0, 0}), 300);
}

TEST(ImageSurface, TerritoryDotsAreShadedByStrength) {
    MapPicture map;
    map.window.view.GridCount = 650;
    // The grid is sized to match GridCount, and index() addresses owner and strength alike, so
    // both entries below describe the same cell.
    map.window.borderGrid.reset(650);
    BorderGrid& grid = map.window.borderGrid;
    grid.owner[grid.index(65, 130)] = 2; // white race
    grid.strength[grid.index(65, 130)] = 50;
    RenderContext ctx = map.context();
    // A pen width of 2 makes the cell's dot 2 by 2 pixels, the 4 counted at the end.
    ctx.gridPenWidth = 2;
    DrawTerritoryGrid(ctx);
    // Cell (65, 130) lies at map (500, 1000): picture (1000, 2000), pixel (100, 200).
    const QImage& image = map.surface.image();
    // Strength 50 brings white's 255 in each channel down to 128, about half.
    EXPECT_EQ(PixelAt(image, 100, 200), (Rgb{128, 128, 128}));
    auto counts = coloursIn(image, QRect(95, 195, 10, 10));
    EXPECT_EQ(counts.of({128, 128, 128}), 4);
}

TEST(ImageSurface, CurrentPlanetsGetAFourPixelYellowDot) {
    MapPicture map;
    map.addPlanet(1000, 1000, {{col::AgeText, Cell::text("Current")}});
    RenderContext ctx = map.context();
    DrawScannedPlanets(ctx);
    auto counts = coloursIn(map.surface.image(), QRect(190, 190, 20, 20));
    EXPECT_EQ(counts.of({255, 255, 0}), 16);
    // Yellow and the black background are the only colours, so the dot has no outline or softened
    // edge.
    EXPECT_EQ(counts.kinds(), 2u);
    const QImage& image = map.surface.image();
    // Sixteen pixels could also form a long flat shape. Exactly four of them in row 200 points to
    // a 4 by 4 square.
    int row = 0;
    for (int x = 190; x < 210; ++x)
        row += PixelAt(image, x, 200) == Rgb{255, 255, 0};
    EXPECT_EQ(row, 4);
}

TEST(ImageSurface, TextHangsBelowAndRightOfItsPosition) {
    ImageSurface surface(1002, 1002);
    surface.setTextColour({255, 255, 255});
    surface.setFontSize(12);
    surface.text(5000, 5000, "HHHH");
    const QImage& image = surface.image();
    // Starts as a null rectangle; uniting it with a pixel yields that pixel, so the box grows from
    // the first lit one. If no text was drawn it stays null and the assertion below stops the
    // test.
    QRect lit;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) != Black)
                lit |= QRect(x, y, 1, 1);
    ASSERT_FALSE(lit.isNull());
    // Position 5000 is pixel 500. The few pixels allowed beyond it cover the blank space a font
    // leaves above and beside its capitals.
    EXPECT_GE(lit.top(), 500);
    EXPECT_LE(lit.top(), 506);
    EXPECT_GE(lit.left(), 500);
    EXPECT_LE(lit.left(), 503);
    // 12 points at 96 dots per inch is 16 pixels; capitals are about 11 pixels high.
    EXPECT_GE(lit.height(), 9);
    EXPECT_LE(lit.height(), 14);
    // The measured width is an advance, which includes the blank margins of the letters, so it
    // only has to come within 4 pixels of the lit box.
    double width = surface.textWidth("HHHH");
    EXPECT_NEAR(width / 10, lit.width(), 4) << "text width is measured in picture units";
}

TEST(ImageSurface, DotsOverlapInDrawingOrder) {
    ImageSurface surface(20, 20, 20, 20);
    surface.setPenWidth(2);
    const Rgb green{0, 255, 0};
    surface.dot(10, 10, Red);   // pixels 9..10 x 9..10
    // A fractional centre: 11.5 with width 2 spans 10.5 to 12.5 and fills rows 11 and 12, leaving
    // no gap after the first dot.
    surface.dot(10, 11.5, Red); // rows 11..12
    surface.dot(10, 13, green); // rows 12..13, over the red row 12
    surface.dot(11.5, 10, Red); // columns 11..12
    surface.setFill(FillStyle::Solid);
    surface.setFillColour(Blue);
    surface.setOutline(OutlineStyle::Invisible);
    surface.disc(10, 17, 1); // drawn over whatever the dots left
    const QImage& image = surface.image();
    // The four regions do not overlap, so the order of these tests has no effect. Row 12 belongs
    // to green because that dot came after the red one.
    auto expected = [&](int x, int y) -> Rgb {
        if (x >= 9 && x <= 10 && y >= 9 && y <= 11)
            return Red;
        if (x >= 9 && x <= 10 && y >= 12 && y <= 13)
            return green;
        if (x >= 11 && x <= 12 && y >= 9 && y <= 10)
            return Red;
        if (x >= 9 && x <= 10 && y >= 16 && y <= 17)
            return Blue;
        return Black;
    };
    // Checks all 400 pixels, so a stray pixel away from the shapes fails the test too.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(PixelAt(image, x, y), expected(x, y)) << x << "," << y;
}

TEST(ImageSurface, TextIsInTheGamesEncoding) {
    ImageSurface surface(1002, 1002); // 10 picture units to the pixel
    surface.setFontSize(12);
    // The same font on an image of the same resolution, to measure Unicode text directly.
    QImage device(1, 1, QImage::Format_RGB32);
    // A point size turns into pixels through the device's resolution; without the same dots per
    // metre the two widths could not be compared.
    device.setDotsPerMeterX(surface.image().dotsPerMeterX());
    device.setDotsPerMeterY(surface.image().dotsPerMeterY());
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(12);
    QFontMetricsF metrics(font, &device);
    // 0x93 and 0x94 are curly quotes in Windows-1252 but C1 control codes in Latin-1.
    double quoted = metrics.horizontalAdvance(QString::fromUtf8("\u201CHi\u201D")) * 10;
    double asLatin1 = metrics.horizontalAdvance(QString::fromLatin1("\x93Hi\x94")) * 10;
    // If the font gave both readings equal widths, the final check would pass with either encoding
    // and prove nothing.
    ASSERT_NE(quoted, asLatin1) << "the two readings must be told apart";
    EXPECT_NEAR(surface.textWidth("\x93Hi\x94"), quoted, 1e-6);
}

TEST(ImageSurface, ClearingReturnsToBlack) {
    ImageSurface surface(100, 100, 100, 100);
    surface.setPenWidth(10);
    surface.dot(50, 50, Red);
    surface.clear();
    auto counts = coloursIn(surface.image(), QRect(0, 0, 100, 100));
    // The rectangle is the whole picture, 100 by 100, so not one pixel of the dot may survive.
    EXPECT_EQ(counts.of({0, 0, 0}), 10000);
}

} // namespace
} // namespace halvorn
