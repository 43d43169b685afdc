/*
 * Checks how a folder and a name become one path and which characters count as separators. The
 * expectations are chosen at build time, because a backslash separates names on Windows and is
 * part of a name elsewhere.
 */
#include "files/platform_paths.h"

#include <gtest/gtest.h>
#include <string>

namespace halvorn {
namespace {

// A separator is added only where the folder does not already end in one, so "/" gives "/Game.map"
// and not "//Game.map". Separators inside the folder are left as they are, and an empty folder
// gives the name alone.
TEST(JoinPath, JoinsWithTheSystemsSeparator) {
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    };
    const Case cases[] = {
        {"", "Game.map", "Game.map"},
#ifdef _WIN32
        {"C:\\Games\\Stars", "Game.map", "C:\\Games\\Stars\\Game.map"},
        {"C:\\Games\\Stars\\", "Game.map", "C:\\Games\\Stars\\Game.map"},
        {"C:/Games/Stars", "Game.map", "C:/Games/Stars\\Game.map"},
        {"C:/Games/Stars/", "Game.map", "C:/Games/Stars/Game.map"},
        {"d:\\", "Game.p1", "d:\\Game.p1"},
        {"C:", "Game.map", "C:\\Game.map"}, // a bare drive stands for its root
        {"\\\\server\\share", "Game.map", "\\\\server\\share\\Game.map"},
#else
        {"/home/player/games", "Game.map", "/home/player/games/Game.map"},
        {"/home/player/games/", "Game.map", "/home/player/games/Game.map"},
        {"/", "Game.map", "/Game.map"},
        {"relative", "Game.p1", "relative/Game.p1"},
        {"odd\\", "Game.map", "odd\\/Game.map"}, // "\" is a character of names here
#endif
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

// The forward slash counts on both platforms, whatever PathSeparator returns.
TEST(PathSeparator, IsTheSystemsOwn) {
    EXPECT_TRUE(IsPathSeparator('/'));
    EXPECT_TRUE(IsPathSeparator(PathSeparator()));
    EXPECT_FALSE(IsPathSeparator(':'));
#ifdef _WIN32
    EXPECT_EQ(PathSeparator(), '\\');
    EXPECT_TRUE(IsPathSeparator('\\'));
#else
    EXPECT_EQ(PathSeparator(), '/');
    EXPECT_FALSE(IsPathSeparator('\\'));
#endif
}

} // namespace
} // namespace halvorn
