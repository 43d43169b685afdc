/*
 * Checks that watched files can be stamped and later asked whether one of them has changed.
 * StampFiles returns one stamp per path, in the order given and with absent files included, and
 * AnyFileChanged holds those stamps against the disk. The main test runs a table of changes, each
 * in a fresh folder, and asks once before the change and once after it.
 */
#include "common/sample_game.h"
#include "files/file_stamps.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(FileStamps, NoticeEveryWayTheGameCanChangeItsFiles) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> change;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](const fs::path&) {}, false},
        {"another file of the folder written",
         [](const fs::path& f) { write(f / "Game.HVN", "L,1,1,2,2,1\r\n"); }, false},
        {"a report rewritten longer", [](const fs::path& f) { write(f / "Game.p1", "turn two!"); },
         true},
        {"a report rewritten, same size, later time",
         [](const fs::path& f) {
             // Both texts are 6 bytes long, so the size can't give this rewrite away and the time
             // must. It is moved on by 5 seconds because so quick a rewrite could fall within one
             // tick of the file system's clock.
             write(f / "Game.p1", "turn 2");
             fs::last_write_time(f / "Game.p1",
                                 fs::last_write_time(f / "Game.p1") + std::chrono::seconds(5));
         },
         true},
        {"a report replaced by a rename",
         [](const fs::path& f) {
             write(f / "new.tmp", "turn two, written aside");
             fs::rename(f / "new.tmp", f / "Game.p1");
         },
         true},
        {"a report removed", [](const fs::path& f) { fs::remove(f / "Game.p1"); }, true},
        {"a watched name created", [](const fs::path& f) { write(f / "Game.p2", "new"); }, true},
    };
    for (const Case& c : cases) {
        test::TemporaryFolder folder{"halvorn-stamps"};
        write(folder.path() / "Game.map", "map");
        write(folder.path() / "Game.p1", "turn 1");
        // Game.p2 does not exist yet. Its stamp records the absence, which lets its creation count
        // as a change later.
        std::vector<FileStamp> stamps =
            StampFiles({(folder.path() / "Game.map").string(), (folder.path() / "Game.p1").string(),
                        (folder.path() / "Game.p2").string()});
        ASSERT_EQ(stamps.size(), 3u);
        EXPECT_TRUE(stamps[1].exists);
        EXPECT_EQ(stamps[1].size, 6u);
        EXPECT_FALSE(stamps[2].exists);
        EXPECT_FALSE(AnyFileChanged(stamps)) << c.name;
        c.change(folder.path());
        EXPECT_EQ(AnyFileChanged(stamps), c.changed) << c.name;
    }
}

TEST(FileStamps, AFolderInAFilesPlaceIsNoFile) {
    test::TemporaryFolder folder{"halvorn-stamps"};
    fs::create_directory(folder.path() / "Game.p1");
    // The folder is stamped as absent, and the comparison must judge it the same way, or it would
    // count as a change for ever.
    std::vector<FileStamp> stamps = StampFiles({(folder.path() / "Game.p1").string()});
    EXPECT_FALSE(stamps[0].exists);
    EXPECT_FALSE(AnyFileChanged(stamps));
}

} // namespace
} // namespace halvorn
