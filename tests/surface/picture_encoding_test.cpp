/*
 * Checks the direct BMP and PNG encoders against the toolkit's own, on rendered maps and on small
 * synthetic images. BMP output has to match byte for byte. PNG output is decoded and compared by
 * pixels, since one picture can be compressed into many valid byte streams. MapPicture loads a
 * generated game, ticks overlays and redraws; the last tests cover which images take the direct
 * path and which fall back.
 */
#include "common/generated_game.h"
#include "render/border_drawing.h"
#include "render/redraw_map.h"
#include "surface/image_surface.h"
#include "surface/picture_encoding.h"
#include "surface/save_image.h"
#include "surface_test_helpers.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

// The toolkit's own encoding, the way pictures were written before.
std::string ToolkitBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes.toStdString();
}

QImage Decoded(const std::string& bytes, const char* format) {
    QByteArray data = QByteArray::fromStdString(bytes);
    // The buffer is left unopened; QImageReader opens it for reading itself.
    QBuffer buffer(&data);
    QImageReader reader(&buffer, format);
    QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
    return image;
}

// One map to draw: the game's shape, the side of the square picture, and the indices of the
// buttons to tick.
struct PictureCase {
    test::GeneratedGameShape game;
    int pixels;
    std::vector<int> overlays;
};

// GoogleTest prints the parameter through this when a case fails; the overlays are not part of the
// text.
std::ostream& operator<<(std::ostream& out, const PictureCase& c) {
    return out << test::Describe(c.game) << ", " << c.pixels << " pixels";
}

// The map of a generated game with the given overlays, as the window or `render` draws it.
QImage MapPicture(const PictureCase& c) {
    test::TemporaryFolder folder;
    ProgramState program;
    MainWindowState window;
    test::LoadGeneratedGame(folder.path(), c.game, program, window);
    ImageSurface surface(c.pixels, c.pixels);
    RenderContext ctx{window, program, surface};
    ctx.gridPenWidth = GridPenWidth(c.pixels * 15.0, c.pixels);
    for (int k : c.overlays)
        window.buttons.ticked[k] = true;
    RedrawMap(ctx);
    // A deep copy, so the picture owns its pixels once the local surface is gone.
    return surface.image().copy();
}

class MapPictureEncoding : public testing::TestWithParam<PictureCase> {};

TEST_P(MapPictureEncoding, BitmapIsTheToolkitsByteForByte) {
    QImage picture = MapPicture(GetParam());
    ASSERT_TRUE(EncodesDirectly(picture));
    EXPECT_EQ(EncodeBmp24(picture), ToolkitBytes(picture, "BMP"));
}

TEST_P(MapPictureEncoding, PngReadsBackPixelForPixel) {
    QImage picture = MapPicture(GetParam());
    std::string png = EncodePngFast(picture);
    ASSERT_FALSE(png.empty());
    QImage back = Decoded(png, "PNG");
    // QImage's comparison takes the format into account but not the resolution, hence the
    // conversion here and the separate dots-per-metre checks.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(back.dotsPerMeterX(), picture.dotsPerMeterX());
    EXPECT_EQ(back.dotsPerMeterY(), picture.dotsPerMeterY());
    // The toolkit's own PNG holds the same picture.
    EXPECT_EQ(Decoded(ToolkitBytes(picture, "PNG"), "PNG").convertToFormat(QImage::Format_RGB32),
              back.convertToFormat(QImage::Format_RGB32));
}

// BMP rows of three bytes a pixel are padded to a multiple of four: 1002 pixels take 3006 bytes
// and 2 of padding, 333 take 999 and 1, 257 take 771 and 1.
INSTANTIATE_TEST_SUITE_P(
    GeneratedGames, MapPictureEncoding,
    testing::Values(PictureCase{{120, 4, 400, 1}, 1002, {ov::BiggestBorders, ov::Universe}},
                    PictureCase{{300, 8, 1000, 7}, 333, {ov::Borders, ov::Owned, ov::Scanned}},
                    PictureCase{{945, 16, 1600, 3},
                                1002,
                                {ov::BiggestBorders, ov::Universe, ov::Owned, ov::HabValues}},
                    PictureCase{{60, 2, 200, 11}, 257, {ov::Universe, ov::Attack, ov::Growth}}));

// Sizes whose rows need padding or fill whole groups of four pixels, and colours in every
// channel.
TEST(PictureEncoding, SmallAndOddSizedPicturesBothWays) {
    // Widths 1, 2, 4, 7 and 13 need 1, 2, 0, 3 and 1 bytes of row padding, so each possible amount
    // occurs.
    for (QSize size :
         {QSize(1, 1), QSize(2, 3), QSize(4, 2), QSize(7, 5), QSize(13, 1), QSize(1, 9)}) {
        QImage image(size, QImage::Format_RGB32);
        // Red follows x, green follows y and blue mixes both, so in the larger sizes swapped
        // channels or flipped rows change the result.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x * y * 13 + 200) % 256));
        // The two resolutions differ so that exchanging them in the BMP header would show.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(2835);
        EXPECT_EQ(EncodeBmp24(image), ToolkitBytes(image, "BMP"))
            << size.width() << "x" << size.height();
        EXPECT_EQ(Decoded(EncodePngFast(image), "PNG").convertToFormat(QImage::Format_RGB32), image)
            << size.width() << "x" << size.height();
    }
}

TEST(PictureEncoding, OtherImagesGoToTheToolkit) {
    QImage argb(4, 4, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 20, 30, 128));
    EXPECT_FALSE(EncodesDirectly(argb));
    EXPECT_FALSE(EncodesDirectly(QImage()));
    Result<std::string> png = EncodePicture(argb, PictureFormat::Png);
    ASSERT_TRUE(png.ok()) << png.reason();
    // Alpha 128 has to survive as well, which an encoder writing only three channels would lose.
    EXPECT_EQ(Decoded(*png, "PNG").pixel(1, 1), argb.pixel(1, 1));
}

// The BMP bytes are the same by either path, as the tests above require, so it is the PNG
// comparison that can tell the paths apart.
TEST(PictureEncoding, EncodePictureUsesTheDirectEncoders) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    EXPECT_EQ(EncodePicture(image, PictureFormat::Bmp).valueOr(""), EncodeBmp24(image));
    EXPECT_EQ(EncodePicture(image, PictureFormat::Png).valueOr(""), EncodePngFast(image));
}

} // namespace
} // namespace halvorn
