#include "surface/image_surface.h"
#include "surface/save_image.h"
#include "surface_test_helpers.h"

#include <gtest/gtest.h>
#include <QFile>

#include <fstream>
#include <sstream>

namespace halvorn {
namespace {

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

QImage drawnPicture() {
    ImageSurface surface(300, 300, 300, 300);
    surface.setFill(FillStyle::Solid);
    surface.setFillColour({255, 128, 0});
    surface.disc(100, 120, 60, {0, 0, 255});
    surface.setPenWidth(3);
    surface.line(0, 0, 299, 150, {10, 200, 30});
    return surface.image();
}

TEST(SaveBmp, WritesABitmapThatReadsBackEqual) {
    test::TemporaryFolder folder;
    std::string path = (folder.path() / "Universe Map 2450.bmp").string();
    QImage picture = drawnPicture();
    std::string error;
    ASSERT_TRUE(SaveBmp(picture, path, &error)) << error;
    EXPECT_EQ(fileBytes(path).substr(0, 2), "BM");
    QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
}

TEST(SaveBmp, SavingAgainReplacesTheFile) {
    test::TemporaryFolder folder;
    std::string path = (folder.path() / "Universe Map.bmp").string();
    QImage first(10, 10, QImage::Format_RGB32);
    first.fill(Qt::red);
    ASSERT_TRUE(SaveBmp(first, path, nullptr));
    QImage second = drawnPicture();
    ASSERT_TRUE(SaveBmp(second, path, nullptr));
    EXPECT_EQ(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32), second);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(SaveBmp, FormatFollowsTheExtension) {
    test::TemporaryFolder folder;
    std::string png = (folder.path() / "map.PNG").string();
    ASSERT_TRUE(SaveBmp(drawnPicture(), png, nullptr));
    EXPECT_EQ(fileBytes(png).substr(1, 3), "PNG");
}

TEST(SaveBmp, AFailedSaveLeavesTheOldFileWhole) {
    test::TemporaryFolder folder;
    std::filesystem::path path = folder.path() / "Universe Map.bmp";
    std::ofstream(path, std::ios::binary) << "previous picture";
    std::string error;
    EXPECT_FALSE(SaveBmp(QImage(), path.string(), &error));
    EXPECT_EQ(error.rfind("Could not save to " + path.string() + ": ", 0), 0u) << error;
    EXPECT_GT(error.size(), ("Could not save to " + path.string() + ": ").size());
    EXPECT_EQ(fileBytes(path), "previous picture");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

TEST(SaveBmp, AMissingFolderIsReported) {
    test::TemporaryFolder folder;
    std::string path = (folder.path() / "no such folder" / "Universe Map.bmp").string();
    std::string error;
    EXPECT_FALSE(SaveBmp(drawnPicture(), path, &error));
    EXPECT_EQ(error.rfind("Could not save to " + path + ": ", 0), 0u) << error;
}

} // namespace
} // namespace halvorn
