/*
 * Writes a game with three planets more than the territory grid takes, selects it and generates
 * the universe, expecting success with exactly one warning that counts the planets left over.
 */
#include "common/sample_game.h"
#include "generation/generate.h"
#include "generation/selection.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace halvorn {
namespace {

// A game with more planets claiming territory than the grid takes says so instead of
// quietly leaving part of the map without territory.
TEST(TerritoryWarning, MoreClaimingPlanetsThanTheGridTakes) {
    test::TemporaryFolder folder("halvorn-territory");
    // 32770 planets, so the last 3 in the map file get no territory.
    constexpr int planets = 32767 + 3;
    std::ofstream map(folder.path() / "Game.map", std::ios::binary);
    std::ofstream report(folder.path() / "Game.p1", std::ios::binary);
    map << "#\tX\tY\tName\r\n";
    report << "Planet Name\tOwner\tStarbase Type\tReport Age\tPopulation\r\n";
    for (int i = 1; i <= planets; ++i) {
        std::string name = "P" + std::to_string(i);
        // x runs from 1000 to 5999 and y rises by 700 each time x starts over, so no two planets
        // share a place: planet 5001 lies at 1001, 1700.
        map << i << '\t' << 1000 + i % 5000 << '\t' << 1000 + i / 5000 * 700 << '\t' << name
            << "\r\n";
        report << name << "\tHumanoid\t\t0\t1000\t50%\r\n";
    }
    // Closing writes out what is still buffered, before the files are read below.
    map.close();
    report.close();

    ProgramState program;
    MainWindowState window;
    FileDialogState dialog;
    ASSERT_EQ(ChooseMapFile(program, dialog, folder.path().string(), "Game.map"), "");
    ASSERT_TRUE(ConfirmSelection(program, dialog).empty());
    GenerationResult result = GenerateUniverse(program, window);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0], "More than 32767 planets claim territory; the territory of the 3 "
                                  "planets after them in the map file is not shown");
}

} // namespace
} // namespace halvorn
