/*
 * Checks the texts that tell the user which program version and which game are in view.
 * VersionCaption gives the base text, GameCaption adds the map's name and the year to it, and
 * LoadSummary puts the figures of a load into one line. The cases are mostly tables of input and
 * exact text, so spaces, plurals and left-out parts all count.
 */
#include "generation/caption.h"
#include "halvorn_version.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace halvorn {
namespace {

// The separator is a wide character on Windows, hence the cast. Paths are built with it so that
// the expected texts hold on each system.
const std::string Sep(1, static_cast<char>(std::filesystem::path::preferred_separator));

TEST(CaptionTest, VersionNumbersHaveNoLeadingBlanks) {
    EXPECT_EQ(VersionCaption(1, 6, 3), "Halvorn for Stars!   Version 1.6.3");
    EXPECT_EQ(VersionCaption(0, 10, 0), "Halvorn for Stars!   Version 0.10.0");
    // Without arguments the caption takes the version numbers the program was built with.
    EXPECT_EQ(VersionCaption(), VersionCaption(HALVORN_VERSION_MAJOR, HALVORN_VERSION_MINOR,
                                               HALVORN_VERSION_REVISION));
}

TEST(CaptionTest, GameCaptionNamesTheMapFileAndTheYear) {
    const std::string folder = Sep + "games" + Sep + "alpha";
    const std::string version = VersionCaption(1, 6, 3);
    struct Case {
        std::string mapFilePath;
        std::string gameFolder;
        int16_t year;
        std::string expected;
    };
    // A year of 0 or below is left out together with its label. The folder and its separator are
    // cut from the map's path, so inside the game folder only the file name remains.
    const Case cases[] = {
        {folder + Sep + "Game.map", folder, 0, version + "  { Game.map }"},
        {folder + Sep + "Game.map", folder, 2420, version + "  { Game.map  Year: 2420 }"},
        {folder + Sep + "Game.map", folder, -5, version + "  { Game.map }"},
        // A root folder already ends in its separator.
        {Sep + "Game.map", Sep, 0, version + "  { Game.map }"},
        // A map outside the game folder keeps its whole path.
        {Sep + "elsewhere" + Sep + "G.map", folder, 2400,
         version + "  { " + Sep + "elsewhere" + Sep + "G.map  Year: 2400 }"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameCaption(version, c.mapFilePath, c.gameFolder, c.year), c.expected)
            << c.mapFilePath;
}

TEST(CaptionTest, EveryOccurrenceOfTheFolderIsRemoved) {
    // The folder "g" and its separator are cut out twice: g/x/g/Game.map becomes x/Game.map. An
    // empty folder must leave the path as it is.
    std::string folder = "g";
    std::string path = "g" + Sep + "x" + Sep + "g" + Sep + "Game.map";
    EXPECT_EQ(CaptionMapName(path, folder), "x" + Sep + "Game.map");
    EXPECT_EQ(CaptionMapName("Game.map", ""), "Game.map");
}

TEST(CaptionTest, LoadSummaryCountsWhatWasLoaded) {
    struct Case {
        const char* mapFileName;
        int planets;
        int races;
        int gameYear;
        bool oldReport;
        int reports;
        const char* expected;
        // Has a default so that rows without a turn file can leave it out.
        const char* turnFile = "";
    };
    // A count of 1 takes the singular and 0 the plural. "old report" stands in place of the number
    // of reports, but with a turn file it is dropped: the fifth row has an old report and Game.m1,
    // and names just the turn file after the year.
    const Case cases[] = {
        {"Game.map", 540, 1, 2483, true, 1, "Game.map: 540 planets, 1 race, year 2483, old report"},
        {"Game.map", 30, 4, 2420, false, 3, "Game.map: 30 planets, 4 races, year 2420, 3 reports"},
        {"Turn.MAP", 1, 0, 0, false, 1, "Turn.MAP: 1 planet, 0 races, 1 report"},
        {"g.map", 2, 2, -4, false, 16, "g.map: 2 planets, 2 races, 16 reports"},
        {"Game.map", 30, 4, 2420, true, 1,
         "Game.map: 30 planets, 4 races, year 2420, turn file Game.m1", "Game.m1"},
        {"Game.map", 30, 4, 2421, false, 4,
         "Game.map: 30 planets, 4 races, year 2421, 4 reports, turn file GAME.M3", "GAME.M3"},
        {"Game.map", 3, 1, 0, false, 1, "Game.map: 3 planets, 1 race, 1 report, turn file Game.m2",
         "Game.m2"},
    };
    for (const Case& c : cases) {
        // The values are matched to the fields by position, so a change in the order of
        // LoadFigures has to be made here too.
        LoadFigures figures{c.mapFileName, c.planets, c.races,   c.gameYear,
                            c.oldReport,   c.reports, c.turnFile};
        EXPECT_EQ(LoadSummary(figures), c.expected);
    }
}

} // namespace
} // namespace halvorn
