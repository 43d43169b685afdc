/*
 * Checks the reading of whole files into memory, and above all what is refused. ReadWholeFile
 * gives either the bytes or a reason in words: the system's own text for a missing file, or a
 * sentence about the kind or size of what was found. ReadWholeFileSteady adds a guard against a
 * file that is written to meanwhile, and its callback lets a test change the file at an exact
 * moment between reads. The fixture gives each test its own folder, and the tests that need pipes,
 * devices or sparse files are left out on Windows.
 */
#include "common/outcome.h"
#include "common/sample_game.h"
#include "files/read_file.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace halvorn {
namespace {

namespace fs = std::filesystem;

class ReadWholeFileTest : public ::testing::Test {
  protected:
    // Declared before the folder path, since members are initialised in the order of their
    // declaration and the path is taken from this object.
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
    // The link's target is relative, so it is resolved from the folder that holds the link and not
    // from the working directory.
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
    // The kind is judged at the end of a link: PipeLink.map is reported as the pipe it leads to,
    // and Zero.map as a device.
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
    // The file has to exist before resize_file can stretch it. One byte past MaxWholeFileBytes
    // must already be refused, and the reason names the limit in megabytes.
    write("Huge.P1", "");
    // Sparse: the test costs no disk space.
    fs::resize_file(folder / "Huge.P1", MaxWholeFileBytes + 1);
    Result<std::string> read = ReadWholeFile(file("Huge.P1"));
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.reason(), "it is larger than 256 MB, too large to be read");
}
#endif

// The game writing a file while it is read: each case changes the file after the reads listed.
TEST_F(ReadWholeFileTest, AFileThatChangesWhileItIsReadIsReadAgainOnce) {
    struct Case {
        const char* what;
        std::vector<int> changedAfter; // the reads after which the file is written to
        bool readAgain;
        bool refused;
    };
    // Reads are counted from 0. With {0} the file grows from "first" (5 bytes) to "written +" (9
    // bytes) after the first read, and the second read finds it steady. With {0, 1} it grows again
    // to "written ++" after the second read, and there is no third try.
    const Case cases[] = {
        {"steady", {}, false, false},
        {"written to during the first read", {0}, true, false},
        {"written to during both reads", {0, 1}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the starting content, which the case before may have replaced.
        write("Game.m1", "first");
        int writes = 0;
        auto change = [&](int read) {
            if (std::find(c.changedAfter.begin(), c.changedAfter.end(), read) ==
                c.changedAfter.end())
                return;
            // Longer each time, so that the change shows whatever the clock's resolution.
            write("Game.m1", "written " + std::string(static_cast<std::size_t>(++writes), '+'));
        };
        Result<SteadyRead> read = ReadWholeFileSteady(file("Game.m1"), change);
        if (c.refused) {
            EXPECT_FALSE(read.ok());
            EXPECT_NE(read.reason().find("changed while it was read"), std::string::npos)
                << read.reason();
            // A refused read holds no value, so the checks below must not look into it.
            continue;
        }
        ASSERT_TRUE(read.ok()) << read.reason();
        EXPECT_EQ(read->readAgain, c.readAgain);
        // The bytes must come whole from the second read; what the first one found is thrown away.
        EXPECT_EQ(read->bytes, c.readAgain ? "written +" : "first");
    }
    // A rewrite of the same size shows in the time it was written.
    write("Game.m1", "first");
    // The bytes stay the same and the time goes back by an hour, so an earlier time must count as
    // a change just as a later one does. Nothing is touched after the second read, which therefore
    // succeeds.
    Result<SteadyRead> rewritten = ReadWholeFileSteady(file("Game.m1"), [&](int read) {
        if (read == 0)
            fs::last_write_time(folder / "Game.m1",
                                fs::last_write_time(folder / "Game.m1") - std::chrono::hours(1));
    });
    ASSERT_TRUE(rewritten.ok()) << rewritten.reason();
    EXPECT_TRUE(rewritten->readAgain);
    // The callback may be left out, and a missing file gives the same reason through both
    // functions.
    EXPECT_EQ(ReadWholeFileSteady(file("Gone.m1")).reason(),
              ReadWholeFile(file("Gone.m1")).reason());
}

TEST(NotRegularFileReason, NamesEveryKindButARegularFile) {
    using fs::file_type;
    struct Case {
        file_type type;
        const char* reason;
    };
    // Asks about the kinds directly, so that sockets and block devices are covered without having
    // to be created. A regular file has an empty reason, and a kind with no wording of its own
    // falls back to the general sentence.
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
