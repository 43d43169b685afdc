// Games in the shape the game itself writes them: lower-case extensions, CR LF on every line,
// no row ended by a tab, the real header lines.
#include "common/sample_game.h"
#include "generation/generate.h"
#include "generation/selection.h"
#include "render/planet_overlays.h"
#include "render_test_helpers.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace halvorn {
namespace {

const char* const mapHeader = "#\tX\tY\tName\r\n";
const char* const oldReportHeader =
    "Planet Name\tOwner\tStarbase Type\tReport Age\tPopulation\tValue\tProduction Queue\tMines\t"
    "Factories\tDef %\tS Iron\tS Bora\tS Germ\tIron MR\tBora MR\tGerm MR\tIron MC\tBora MC\t"
    "Germ MC\tResources\r\n";

// Writes a map and a report into a temporary folder and loads them through the same dialog steps a
// user takes, so file choice, parsing and generation are tested together.
class RealFilesTest : public ::testing::Test {
  protected:
    test::TemporaryFolder folder{"halvorn-real-files"};
    test::RenderFixture f;
    FileDialogState dialog;

    void write(const std::string& name, const std::string& text) {
        // Binary mode keeps the CR LF as given, where text mode on Windows would add a second CR.
        // The temporary stream closes with the statement, before load() opens the file.
        std::ofstream(folder.path() / name, std::ios::binary) << text;
    }
    // Both dialog steps are checked with EXPECT, so GenerateUniverse still runs after a failure
    // and its own error shows up as well.
    GenerationResult load() {
        EXPECT_EQ(ChooseMapFile(f.program, dialog, folder.path().string(), "game.map"), "");
        EXPECT_TRUE(ConfirmSelection(f.program, dialog).empty());
        return GenerateUniverse(f.program, f.window);
    }
};

TEST_F(RealFilesTest, OldReportFindsTheOwnRaceAndItsResources) {
    write("game.map", std::string(mapHeader) + "1\t1040\t1210\tEisenhower\r\n"
                                               "2\t1180\t1090\tTiger's Tail\r\n"
                                               "3\t1290\t1260\t007\r\n");
    // The rows carry awkward values: an unpaired quote in the first production queue, a planet
    // name made of digits, and an unowned planet whose row ends in an empty field.
    write("game.pla",
          std::string(oldReportHeader) +
              "Eisenhower\tHumanoid\t\t0\t704200\t88%\t*\"   1Mines\t406\t392\t0.0%\t6528\t6519\t"
              "5350\t316\t316\t316\t65\t65\t65\t1175\r\n"
              "Tiger's Tail\tHumanoid\tOrbital Fort\t0\t25000\t40%\t      --- Queue is Empty ---\t"
              "10\t12\t9.56%\t100\t200\t300\t5\t5\t5\t40\t50\t60\t42\r\n"
              "007\t\t\t3\t\t-12%\t\t\t\t\t\t\t\t\t\t\t100\t100\t100\t\r\n");
    GenerationResult result = load();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(f.program.ReportFormat, FormatOldReport);
    EXPECT_EQ(f.window.OwnRaceName, "Humanoid");
    EXPECT_EQ(f.window.planets[0][col::Resources].textForm(), "1175");
    EXPECT_EQ(f.window.planets[1][col::Resources].textForm(), "42");
    // The unowned planet's empty last column is no field: its resources stay unknown.
    EXPECT_NE(f.window.planets[2][col::Resources].textForm(), "42");
    ASSERT_EQ(f.window.RaceCount, 1);
    EXPECT_EQ(f.program.races(field::TotalResources, 1).Val(), 1175 + 42);
    EXPECT_EQ(f.program.races(field::TotalPlanets, 1).Val(), 2);

    RenderContext ctx = f.context();
    DrawGrowth(ctx);
    // Growth draws one disc for each of the two owned planets; the unowned one has an empty
    // population field.
    EXPECT_EQ(f.discs().size(), 2u);
}

TEST_F(RealFilesTest, PlanetsBeyondTheLastXAreOnTheMap) {
    // A small universe: numbered by X, the last X 1285, yet a planet at Y 1381.
    write("game.map", std::string(mapHeader) + "1\t1012\t1381\tTiger's Tail\r\n"
                                               "2\t1140\t1007\t555-1212\r\n"
                                               "3\t1285\t1200\t98053\r\n");
    // The header names just two columns while the row has twenty fields, and the report covers one
    // planet of the three on the map, so loading has to cope with both.
    write("game.p1", "Planet Name\tOwner\r\n"
                     "98053\tHumanoid\t\t0\t25000\t40%\t\t10\t12\t0.0%\t1\t2\t3\t5\t5\t5\t40\t50\t"
                     "60\t42\r\n");
    GenerationResult result = load();
    ASSERT_TRUE(result.ok) << result.error;
    // 1400 covers the Y of 1381 as well as the last X of 1285; an extent taken from X alone could
    // be too small.
    EXPECT_EQ(f.window.view.MapExtent, 1400);
    for (const PlanetRow& planet : f.window.planets) {
        EXPECT_GT(planet[col::MapY].Val(), 0) << planet[col::Name].textForm();
        EXPECT_TRUE(InView(f.window.view, planet[col::MapX].Val(), planet[col::MapY].Val()))
            << planet[col::Name].textForm();
    }
    RenderContext ctx = f.context();
    DrawUniverseStars(ctx);
    EXPECT_EQ(f.surface.shapesOf(RecordedShape::Kind::Dot).size(), 3u);
}

} // namespace
} // namespace halvorn
