/*
 * Checks the file name a universe map image gets for a game year, and the full path that name gets
 * in the folder of a loaded game.
 */
#include "files/platform_paths.h"
#include "generation/map_image.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace halvorn {
namespace {

// Only a year above zero is written out: 0 and -3 both give the bare name, and 1 is the first to
// add a number.
TEST(MapImageName, CarriesTheYearAfterABlank) {
    struct Case {
        int year;
        const char* name;
    };
    const Case cases[] = {
        {0, "Universe Map.bmp"},
        {-3, "Universe Map.bmp"},
        {2450, "Universe Map 2450.bmp"},
        {1, "Universe Map 1.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapImageName(c.year), c.name) << c.year;
}

std::optional<LoadedGame> gameIn(const std::string& folder, int16_t year) {
    LoadedGame game;
    game.GameFolder = folder;
    game.GameYear = year;
    return game;
}

TEST(MapImagePathOfGame, IsTheNameInTheGamesFolderWhenThereIsOne) {
    struct Case {
        std::optional<LoadedGame> game;
        std::string path;
    };
    // An empty path is the answer when there is no folder to put the image in: no game at all, a
    // folder of "" and a folder of blanks alike, whatever the year.
    const Case cases[] = {
        {std::nullopt, ""},
        {gameIn("", 2450), ""},
        {gameIn("  ", 2450), ""},
        {gameIn("games", 2450), JoinPath("games", "Universe Map 2450.bmp")},
        {gameIn("games", 0), JoinPath("games", "Universe Map.bmp")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapImagePathOfGame(c.game), c.path) << (c.game ? c.game->GameFolder : "none");
}

} // namespace
} // namespace halvorn
