/*
 * Checks how a dropped path is turned into a folder and a map file name. A dropped map names
 * itself, a dropped folder gives its first map by name, and the other drops in the table give
 * nullopt. The test builds a small tree of folders and compares MapFileOfDrop with that table.
 */
#include "common/sample_game.h"
#include "files/map_drop.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

TEST(MapFileOfDrop, NamesTheMapFileOrTheFirstMapOfAFolder) {
    test::TemporaryFolder temp{"halvorn-drop"};
    const fs::path& root = temp.path();
    for (const char* folder : {"one", "two", "none", "two/sub"})
        fs::create_directories(root / folder);
    for (const char* file : {"one/Game.map", "one/Game.p1", "two/zeta.MAP", "two/Alpha.map",
                             "two/beta.map", "none/Game.p1", "none/notes.txt"})
        std::ofstream(root / file) << "x";
    // A folder whose name ends in .map must not pass for a map, neither when dropped itself nor
    // when its parent is searched.
    fs::create_directory(root / "none/folder.map");

    struct Case {
        std::string dropped;
        std::optional<DroppedMap> named;
    };
    // zeta.MAP shows that the extension counts in capitals too, and "two" gives Alpha.map although
    // zeta.MAP was created before it. A trailing separator is left out of the folder that comes
    // back.
    const Case cases[] = {
        {(root / "one/Game.map").string(), DroppedMap{(root / "one").string(), "Game.map"}},
        {(root / "two/zeta.MAP").string(), DroppedMap{(root / "two").string(), "zeta.MAP"}},
        {(root / "one").string(), DroppedMap{(root / "one").string(), "Game.map"}},
        {(root / "one").string() + "/", DroppedMap{(root / "one").string(), "Game.map"}},
        {(root / "two").string(), DroppedMap{(root / "two").string(), "Alpha.map"}},
        {(root / "one/Game.p1").string(), std::nullopt},
        {(root / "none").string(), std::nullopt},
        {(root / "none/folder.map").string(), std::nullopt},
        {(root / "one/Missing.map").string(), std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapFileOfDrop(c.dropped), c.named) << c.dropped;
}

} // namespace
} // namespace halvorn
