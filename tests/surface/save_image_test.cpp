/*
 * Saves pictures to disk and checks the outcome from outside: the bytes in the file, the image
 * read back, the error text and what the folder holds afterwards. Each saving test has its own
 * temporary folder, so counting its entries reveals leftover files. A failed save must name the
 * path and a reason and leave what was there untouched. The tests with links, pipes and devices
 * need POSIX calls and are left out on Windows.
 */
#include "surface/image_surface.h"
#include "surface/save_image.h"
#include "surface_test_helpers.h"

#include <QFile>

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace halvorn {
namespace {

// Binary mode keeps Windows from translating line ends. A file that cannot be opened gives an
// empty string.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Yields the same picture on each call, so a test may draw it again instead of keeping it. The
// off-centre disc and slanted line make a flipped image differ, and the unequal channels do the
// same for swapped colours.
QImage drawnPicture() {
    ImageSurface surface(300, 300, 300, 300);
    surface.setFill(FillStyle::Solid);
    surface.setFillColour({255, 128, 0});
    surface.disc(100, 120, 60, {0, 0, 255});
    surface.setPenWidth(3);
    surface.line(0, 0, 299, 150, {10, 200, 30});
    return surface.image();
}

TEST(SavePicture, WritesABitmapThatReadsBackEqual) {
    test::TemporaryFolder folder;
    std::string path = (folder.path() / "Universe Map 2450.bmp").string();
    QImage picture = drawnPicture();
    Status saved = SavePicture(picture, path);
    ASSERT_TRUE(saved.ok()) << saved.reason();
    // A bitmap file starts with these two letters.
    EXPECT_EQ(fileBytes(path).substr(0, 2), "BM");
    QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
}

TEST(SavePicture, SavingAgainReplacesTheFile) {
    test::TemporaryFolder folder;
    std::string path = (folder.path() / "Universe Map.bmp").string();
    // The first picture differs from the second in size and content, so reading back the old file
    // could not pass.
    QImage first(10, 10, QImage::Format_RGB32);
    first.fill(Qt::red);
    ASSERT_TRUE(SavePicture(first, path).ok());
    QImage second = drawnPicture();
    ASSERT_TRUE(SavePicture(second, path).ok());
    EXPECT_EQ(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32), second);
    // One entry means the second save replaced the file and left no helper file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(SavePicture, FormatFollowsTheExtension) {
    test::TemporaryFolder folder;
    // The capital letters show that case is ignored when the format is chosen.
    std::string png = (folder.path() / "map.PNG").string();
    ASSERT_TRUE(SavePicture(drawnPicture(), png).ok());
    // A PNG file starts with the byte 0x89, so its name sits at positions 1 to 3.
    EXPECT_EQ(fileBytes(png).substr(1, 3), "PNG");
}

TEST(SavePicture, AFailedSaveLeavesTheOldFileWhole) {
    test::TemporaryFolder folder;
    std::filesystem::path path = folder.path() / "Universe Map.bmp";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // save begins.
    std::ofstream(path, std::ios::binary) << "previous picture";
    // A null image has no pixels to encode, which makes the save fail.
    const Status saved = SavePicture(QImage(), path.string());
    EXPECT_FALSE(saved.ok());
    const std::string& error = saved.reason();
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(error.rfind("Could not save to " + path.string() + ": ", 0), 0u) << error;
    // Something must follow the prefix: an error without a reason is not enough.
    EXPECT_GT(error.size(), ("Could not save to " + path.string() + ": ").size());
    EXPECT_EQ(fileBytes(path), "previous picture");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

TEST(SavePicture, AMissingFolderIsReported) {
    test::TemporaryFolder folder;
    // The parent folder does not exist, and the save has to fail with the usual prefix instead of
    // creating it.
    std::string path = (folder.path() / "no such folder" / "Universe Map.bmp").string();
    const Status saved = SavePicture(drawnPicture(), path);
    EXPECT_FALSE(saved.ok());
    const std::string& error = saved.reason();
    EXPECT_EQ(error.rfind("Could not save to " + path + ": ", 0), 0u) << error;
}

TEST(PictureFormatOfName, OnlyBitmapAndPngNamesArePictures) {
    struct Case {
        const char* name;
        std::optional<PictureFormat> format;
    };
    // Only the last extension counts, in any case, so "map.bmp.txt" is no picture. A bare "png"
    // has no dot and therefore no extension.
    const Case cases[] = {
        {"Universe Map 2450.bmp", PictureFormat::Bmp},
        {"MAP.BMP", PictureFormat::Bmp},
        {"map.png", PictureFormat::Png},
        {"games/Map.PnG", PictureFormat::Png},
        {"map.jpg", std::nullopt},
        {"map.bmp.txt", std::nullopt},
        {"map", std::nullopt},
        {"png", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureFormatOfName(c.name), c.format) << c.name;
}

TEST(EncodePicture, GivesTheBytesOfAFileThatReadsBackEqual) {
    QImage picture = drawnPicture();
    struct Case {
        PictureFormat format;
        std::string magic;
    };
    // The PNG signature is 8 bytes long and contains no zero byte, so building a string from the
    // literal keeps all of it.
    const Case cases[] = {{PictureFormat::Bmp, "BM"}, {PictureFormat::Png, "\x89PNG\r\n\x1a\n"}};
    for (const Case& c : cases) {
        Result<std::string> bytes = EncodePicture(picture, c.format);
        ASSERT_TRUE(bytes.ok()) << bytes.reason();
        EXPECT_EQ(bytes->substr(0, c.magic.size()), c.magic);
        // No format is passed, so Qt has to recognise the type from the bytes alone.
        QImage back = QImage::fromData(QByteArray::fromStdString(*bytes));
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
    }
}

#ifndef _WIN32
TEST(SavePicture, WritesThroughALinkToAPictureAndKeepsTheLink) {
    test::TemporaryFolder folder;
    std::filesystem::path kept = folder.path() / "kept.bmp";
    std::filesystem::path link = folder.path() / "Universe Map.bmp";
    std::ofstream(kept, std::ios::binary) << "previous picture";
    // The target is relative and resolves from the link's own folder, not from the working
    // directory.
    std::filesystem::create_symlink("kept.bmp", link);
    QImage picture = drawnPicture();
    Status saved = SavePicture(picture, link.string());
    ASSERT_TRUE(saved.ok()) << saved.reason();
    // Renaming a new file onto the link's path would replace the link itself, so a save has to
    // find the target first.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(QImage(QString::fromStdString(kept.string())).convertToFormat(QImage::Format_RGB32),
              picture);
}

// As an administrator too: the picture must never take the place of a device or a pipe.
TEST(SavePicture, AnythingButARegularFileIsRefusedAndLeftAsItWas) {
    test::TemporaryFolder folder;
    std::filesystem::path pipe = folder.path() / "Pipe.bmp";
    std::filesystem::path null = folder.path() / "Null.bmp";
    std::filesystem::path dir = folder.path() / "Folder.bmp";
    // Opening a pipe for writing normally waits for a reader, so a save that opened it before
    // looking at its type could hang here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/null", null);
    std::filesystem::create_directory(dir);
    struct Case {
        std::filesystem::path path;
        // Can differ from what the reason names: Null.bmp is itself a symbolic link, but the error
        // speaks of the device it leads to.
        std::filesystem::file_type kind; // of the entry itself, links not followed
        std::string reason;
    };
    const Case cases[] = {
        {pipe, std::filesystem::file_type::fifo, "it is a named pipe, not a regular file"},
        {null, std::filesystem::file_type::symlink, "it is a device, not a regular file"},
        {dir, std::filesystem::file_type::directory, "it is a folder, not a file"},
        {"/dev/full", std::filesystem::file_type::character, "it is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        const Status saved = SavePicture(drawnPicture(), c.path.string());
        EXPECT_FALSE(saved.ok()) << c.path;
        const std::string& error = saved.reason();
        // The whole message is compared, so each kind of entry needs its own exact wording.
        EXPECT_EQ(error, "Could not save to " + c.path.string() + ": " + c.reason);
        // symlink_status does not follow links, so a link replaced by a regular file would be
        // noticed.
        EXPECT_EQ(std::filesystem::symlink_status(c.path).type(), c.kind) << c.path;
    }
    EXPECT_EQ(std::filesystem::read_symlink(null), "/dev/null");
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    // The three entries are the pipe, the link and the folder; /dev/full lies elsewhere.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              3)
        << "no temporary file is left behind";
}
#endif

} // namespace
} // namespace halvorn
