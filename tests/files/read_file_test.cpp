#include "common/outcome.h"
#include "common/sample_game.h"
#include "files/read_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace halvorn {
namespace {

namespace fs = std::filesystem;

class ReadWholeFileTest : public ::testing::Test {
  protected:
    test::TemporaryFolder temporary{"halvorn-read"};
    fs::path folder = temporary.path();

    std::string file(const std::string& name) const { return (folder / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
};

const char mapText[] = "#\tX\tY\tName\r\n1\t1100\t1200\tKent\r\n";

TEST_F(ReadWholeFileTest, ReadsARegularFileDirectlyOrThroughALink) {
    write("Game.map", mapText);
    EXPECT_EQ(test::ValueOf(ReadWholeFile(file("Game.map"))), mapText);
    EXPECT_EQ(ReadWholeFile(file("Game.map")).reason(), "");
#ifndef _WIN32
    fs::create_symlink("Game.map", folder / "Link.map");
    EXPECT_EQ(test::ValueOf(ReadWholeFile(file("Link.map"))), mapText);
#endif
}

TEST_F(ReadWholeFileTest, AMissingFileGivesTheSystemsReason) {
    Result<std::string> read = ReadWholeFile(file("Gone.map"));
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.reason(), std::generic_category().message(ENOENT));
}

#ifndef _WIN32
// None of these is opened: a named pipe would wait for a writer for ever, and a device such as
// /dev/zero never ends.
TEST_F(ReadWholeFileTest, WhatIsNoRegularFileIsRefusedWithoutReadingIt) {
    ASSERT_EQ(mkfifo(file("Pipe.map").c_str(), 0644), 0);
    fs::create_directory(folder / "Folder.map");
    fs::create_symlink("/dev/zero", folder / "Zero.map");
    fs::create_symlink("Pipe.map", folder / "PipeLink.map");
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {file("Pipe.map"), "it is a named pipe, not a regular file"},
        {file("PipeLink.map"), "it is a named pipe, not a regular file"},
        {file("Zero.map"), "it is a device, not a regular file"},
        {"/dev/null", "it is a device, not a regular file"},
        {file("Folder.map"), "it is a folder, not a file"},
    };
    for (const Case& c : cases) {
        Result<std::string> read = ReadWholeFile(c.path);
        EXPECT_FALSE(read.ok()) << c.path;
        EXPECT_EQ(read.reason(), c.reason) << c.path;
    }
}

TEST_F(ReadWholeFileTest, AFileTooLargeForAGameIsRefused) {
    write("Huge.P1", "");
    // Sparse: the test costs no disk space.
    fs::resize_file(folder / "Huge.P1", MaxWholeFileBytes + 1);
    Result<std::string> read = ReadWholeFile(file("Huge.P1"));
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.reason(), "it is larger than 256 MB, too large to be read");
}
#endif

TEST(NotRegularFileReason, NamesEveryKindButARegularFile) {
    using fs::file_type;
    struct Case {
        file_type type;
        const char* reason;
    };
    const Case cases[] = {
        {file_type::regular, ""},
        {file_type::directory, "it is a folder, not a file"},
        {file_type::fifo, "it is a named pipe, not a regular file"},
        {file_type::character, "it is a device, not a regular file"},
        {file_type::block, "it is a device, not a regular file"},
        {file_type::socket, "it is a socket, not a regular file"},
        {file_type::unknown, "it is not a regular file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotRegularFileReason(c.type), c.reason) << static_cast<int>(c.type);
}

} // namespace
} // namespace halvorn
