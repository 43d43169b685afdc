/*
 * Looks up names in a temporary folder that holds one entry of each kind the lookup has to tell
 * apart, asking in varied letter case. One search accepts an entry of whatever kind, the other
 * only a regular file or a link to one. The fixture builds the folder afresh for each test and
 * removes it afterwards. The suite is left out on Windows, where mkfifo is not available.
 */
#include "generation/file_names.h"
#include "generation/game_file_fixture.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32

class FileNamesTest : public ::testing::Test {
  protected:
    fs::path folder;

    void SetUp() override {
        std::random_device random;
        folder = fs::temp_directory_path() /
                 ("halvorn-file-names-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(folder);
        WriteGameFile(folder / "game.p1");
        fs::create_directory(folder / "game.p2");
        ASSERT_EQ(mkfifo((folder / "game.p3").c_str(), 0600), 0);
        // Nothing named gone.p4 is created, so the link itself exists but its target does not.
        fs::create_symlink("gone.p4", folder / "game.p4");
        // A relative target is resolved from the folder that holds the link.
        fs::create_symlink("game.p1", folder / "game.p5");
    }
    void TearDown() override { fs::remove_all(folder); }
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
        std::string entry = *c.entry ? path(c.entry) : "";
        std::string file = *c.file ? path(c.file) : "";
        // The result must carry the spelling on disk: asking for GAME.P1 returns the path of
        // game.p1.
        EXPECT_EQ(FindEntryIgnoringCase(path(c.asked)), entry) << c.asked;
        EXPECT_EQ(FindFileIgnoringCase(path(c.asked)), file) << c.asked;
    }
}

#endif

} // namespace
} // namespace halvorn
