/*
 * Checks lookups that find files and folders whatever the letter case of the path asked for, and
 * that answer with the spelling found on disk. Either half is compiled for its own platform:
 * elsewhere than on Windows a fixture lays out one entry of several kinds, and on Windows the test
 * deals with drive letters and mixed separators. Both work inside a temporary folder.
 */
#include "common/game_file.h"
#include "common/sample_game.h"
#include "files/file_names.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32

class FileNamesTest : public ::testing::Test {
  protected:
    // Declared before folder, which is initialised from its path.
    test::TemporaryFolder temporary{"halvorn-file-names"};
    fs::path folder = temporary.path();

    void SetUp() override {
        test::WriteGameFile(folder / "game.p1");
        fs::create_directory(folder / "game.p2");
        ASSERT_EQ(mkfifo((folder / "game.p3").c_str(), 0600), 0);
        // Nothing creates gone.p4, so this link stays broken. The next one is relative too and
        // resolves within the folder, to the regular file.
        fs::create_symlink("gone.p4", folder / "game.p4");
        fs::create_symlink("game.p1", folder / "game.p5");
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
};

TEST_F(FileNamesTest, AnEntryOfAnyKindIsFoundWhateverItsCaseAndAFileOnlyWhenRegular) {
    struct Case {
        const char* asked;
        const char* entry; // "" for none
        const char* file;  // "" for none
    };
    const Case cases[] = {
        {"GAME.P1", "game.p1", "game.p1"}, // a regular file
        {"Game.P2", "game.p2", ""},        // a folder
        {"game.P3", "game.p3", ""},        // a FIFO
        {"GAME.p4", "game.p4", ""},        // a broken link
        {"game.p5", "game.p5", "game.p5"}, // a link to a regular file
        {"game.p6", "", ""},
    };
    for (const Case& c : cases) {
        // An empty expectation must stay empty: path("") would give the folder itself.
        std::string entry = *c.entry ? path(c.entry) : "";
        std::string file = *c.file ? path(c.file) : "";
        EXPECT_EQ(FindEntryIgnoringCase(path(c.asked)), entry) << c.asked;
        EXPECT_EQ(FindFileIgnoringCase(path(c.asked)), file) << c.asked;
    }
}

#endif

#ifdef _WIN32

// Windows paths: a drive letter in either case, "\" and "/" as separators, and a file system
// that ignores letter case itself. The lookups still answer with the folder's own spelling.
TEST(FindPathIgnoringCase, TakesDriveLettersAndBackslashesOnWindows) {
    test::TemporaryFolder temporary{"halvorn-windows-names"};
    const fs::path root = temporary.path();
    fs::create_directories(root / "Games" / "Stars");
    test::WriteGameFile(root / "Games" / "Stars" / "Game.map");
    const std::string base = root.string();
    // The expected paths below rely on a base that starts with a drive letter, a colon and a
    // backslash.
    ASSERT_EQ(base.substr(1, 2), ":\\");
    std::string lowerDrive = base;
    // Setting bit 0x20 makes an ASCII capital small: C, 0x43, becomes c, 0x63.
    lowerDrive[0] = static_cast<char>(lowerDrive[0] | 0x20);
    std::string slashes = root.generic_string();
    struct Case {
        std::string base;
        const char* relative;
        EntryKind kind;
        std::string found;
    };
    // The base comes back as it was passed, even with forward slashes, and the relative part in
    // the disk's spelling. "x\.." cancels out although no x exists, and an entry of the wrong kind
    // gives an empty result.
    const Case cases[] = {
        {base, "Games\\Stars\\Game.map", EntryKind::File, base + "\\Games\\Stars\\Game.map"},
        {base, "GAMES\\stars\\game.MAP", EntryKind::File, base + "\\Games\\Stars\\Game.map"},
        {base, "games/STARS/", EntryKind::Folder, base + "\\Games\\Stars"},
        {base, "Games\\.\\x\\..\\Stars", EntryKind::Folder, base + "\\Games\\Stars"},
        {lowerDrive, "games\\stars", EntryKind::Folder, lowerDrive + "\\Games\\Stars"},
        {slashes, "games\\stars\\GAME.MAP", EntryKind::File, slashes + "\\Games\\Stars\\Game.map"},
        {base, "Games\\Stars\\Game.map", EntryKind::Folder, ""},
        {base, "Games\\Gone", EntryKind::Folder, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindPathIgnoringCase(c.base, c.relative, c.kind), c.found)
            << c.base << " + " << c.relative;
    // Here the folder part keeps the spelling asked for; the file's name is corrected, and the
    // separator before it becomes a backslash.
    EXPECT_EQ(FindFileIgnoringCase(base + "\\GAMES\\STARS\\game.map"),
              base + "\\GAMES\\STARS\\Game.map");
    EXPECT_EQ(FindFileIgnoringCase(lowerDrive + "/Games/Stars/GAME.MAP"),
              lowerDrive + "/Games/Stars\\Game.map");
    EXPECT_TRUE(FileExists(base + "\\GAMES\\STARS\\GAME.MAP"));
    EXPECT_TRUE(FolderExists(lowerDrive + "\\games"));
}

#endif

} // namespace
} // namespace halvorn
