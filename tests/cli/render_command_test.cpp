/*
 * Runs the render command inside the test process and checks the pictures it writes, mostly by
 * single pixels. The fixture also loads the same sample game through LoadGame, so expected
 * positions and colours come from the loaded planets, fleets and race colours, not from stored
 * pictures. A drawing test passes its options to render, then reads the written file back as a
 * QImage. The sample copies are made once and shared; the test that adds a file to a game works on
 * its own copy.
 */
#include "cli/cli_main.h"
#include "cli/game_selection.h"
#include "common/sample_game.h"
#include "render/fleet_overlay.h"

#include <QImage>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// One copy of each sample game for the whole run.
const test::TemporaryFolder samples("halvorn-cli-render");
// The comma expression creates the subfolder, then yields its path. `samples` must stay defined
// above, since objects of one source file are initialised in order.
const std::string sampleMap =
    test::CopySample("sample",
                     (fs::create_directory(samples.path() / "new"), samples.path() / "new"))
        .string();
const std::string oldSampleMap =
    test::CopySample("sample-old",
                     (fs::create_directory(samples.path() / "old"), samples.path() / "old"))
        .string();

class RenderCommandTest : public ::testing::Test {
  protected:
    test::TemporaryFolder temporary{"halvorn-render"};
    const fs::path folder = temporary.path();
    ProgramState program;
    MainWindowState window;
    std::string err;

    // A failed ASSERT here makes googletest skip the test body, so no test reads planets or fleets
    // of a game that did not load.
    void SetUp() override {
        std::ostringstream errors;
        ASSERT_EQ(LoadGame(GameSelection{sampleMap, {}, {}, {}, {}, {}}, program, window, errors),
                  ExitOk);
    }

    // Replaces `err` with the messages of this call. A picture of another map must not be checked
    // against `window`, which holds the game of sampleMap.
    int render(std::vector<std::string> args, const std::string& map = sampleMap) {
        args.insert(args.begin(), {"render", map});
        std::ostringstream out, errors;
        int status = RunCli(args, out, errors);
        err = errors.str();
        return status;
    }
    // The planet's centre pixel in a full-view picture `size` pixels wide.
    QColor centre(const QImage& image, int planet) const {
        const PlanetRow& p = window.planets[planet - 1];
        // With the sample's MapScale of 25 and a width of 1002 this is 25 * 1002 / 10020 = 2.5
        // pixels per map unit, so MapX 65 falls on pixel 162 once the fraction is dropped.
        double scale = window.view.MapScale * image.width() / 10020.0;
        int x = static_cast<int>(p[col::MapX].Val() * scale);
        int y = static_cast<int>(p[col::MapY].Val() * scale);
        return image.pixelColor(x, y);
    }
};

TEST_F(RenderCommandTest, EveryOverlayShowsAtKnownPlanets) {
    std::string out = (folder / "map.bmp").string();
    ASSERT_EQ(render({"--out", out, "--overlays",
                      "universe,borders,biggest,hab,owned,scanned,attack,growth,hvn"}),
              0)
        << err;
    EXPECT_NE(err.find("No file found for this map"), std::string::npos);
    QImage image(QString::fromStdString(out));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1002);
    EXPECT_EQ(image.height(), 1002);
    // Planet 29 is in no report: only the white star of "Show Universe" is drawn over it.
    EXPECT_EQ(centre(image, 29), QColor(255, 255, 255));
    // Planet 13, another race's home with a Death Star: difficulty of attack paints it last.
    double population = window.planets[12][col::Population].Val();
    // A population of 500000 gives 102 + 50 = 152 red and 103 green. The cap holds red at 255 for
    // populations above about a million, where 255 - red would otherwise turn negative and make no
    // valid colour.
    int red = std::min(255, static_cast<int>(std::floor(population / 4878.0488)) + 50);
    EXPECT_EQ(centre(image, 13), QColor(red, 255 - red, 0));
}

TEST_F(RenderCommandTest, OwnedPlanetsInRaceColoursWithStarbaseRings) {
    std::string out = (folder / "owned.png").string();
    ASSERT_EQ(render({"--out", out, "--overlays", "owned", "--size", "2004"}), 0) << err;
    QImage image(QString::fromStdString(out));
    ASSERT_EQ(image.width(), 2004);
    for (int planet : {7, 13, 18, 24}) {
        const Rgb colour =
            program.RaceColours[static_cast<int>(window.planets[planet - 1][col::RaceIndex].Val())];
        EXPECT_EQ(centre(image, planet), QColor(colour.red, colour.green, colour.blue)) << planet;
    }
    EXPECT_EQ(centre(image, 1), QColor(0, 0, 0)); // unowned
    // Planet 7 has a starbase: a yellow ring 70 units out (14 pixels at this size).
    const PlanetRow& home = window.planets[6];
    double scale = window.view.MapScale * 2004 / 10020.0;
    int x = static_cast<int>(home[col::MapX].Val() * scale);
    int y = static_cast<int>(home[col::MapY].Val() * scale);
    bool ring = false;
    // 70 * 2004 / 10020 = 14, so the scan to the right of the centre should meet the ring at about
    // dx 14; the neighbouring pixels allow for rounding.
    for (int dx = 12; dx <= 15; ++dx)
        ring = ring || image.pixelColor(x + dx, y) == QColor(255, 255, 0);
    EXPECT_TRUE(ring);
}

// The sample's fleet dump over a black map: each marker in its owner's colour at its fleet's
// pixel (beside the planet for fleets in orbit), filled for the Humanoids' own, hollow for the
// others'.
TEST_F(RenderCommandTest, FleetsShowInTheirOwnersColours) {
    std::string out = (folder / "fleets.png").string();
    ASSERT_EQ(render({"--out", out, "--then", "fleets"}), 0) << err;
    QImage image(QString::fromStdString(out));
    ASSERT_EQ(image.width(), 1002);
    ASSERT_EQ(window.fleets.size(), 8u);
    const double scale = window.view.MapScale * image.width() / 10020.0;
    for (const FleetRow& fleet : window.fleets) {
        // Dividing by MapScale turns the offset into map units, as `scale` multiplies by it again:
        // on every map the marker stands equally many pixels from its planet.
        const double orbit = fleet.planet.empty() ? 0 : FleetOrbitOffset / window.view.MapScale;
        // Fleets keep the game's coordinates, which start at 1000, and y is flipped because
        // picture rows count downwards. With MapExtent 1400 a fleet at y 1274 lies 126 units, or
        // 315 pixels, below the top. An orbiting fleet moves right and up.
        int x = static_cast<int>(std::floor((fleet.x - 1000 + orbit) * scale));
        int y = static_cast<int>(std::floor((window.view.MapExtent - fleet.y - orbit) * scale));
        const Rgb c = program.RaceColours[fleet.raceIndex];
        const QColor colour(c.red, c.green, c.blue);
        bool own = fleet.owner == window.OwnRaceName;
        EXPECT_EQ(image.pixelColor(x, y), own ? colour : QColor(0, 0, 0)) << fleet.name;
        EXPECT_EQ(image.pixelColor(x + 3, y), colour) << fleet.name;
        EXPECT_EQ(image.pixelColor(x + 5, y), QColor(0, 0, 0)) << fleet.name; // the border
    }
}

TEST_F(RenderCommandTest, ZoomAndDataOverlaysChangeThePicture) {
    std::string full = (folder / "full.bmp").string(), zoomed = (folder / "zoomed.bmp").string();
    ASSERT_EQ(render({"--out", full, "--overlays", "universe"}), 0) << err;
    // Status 0 shows that every overlay name is accepted, the one with a race after its colon
    // included; the comparison then asks only for some difference.
    ASSERT_EQ(render({"--out", zoomed, "--overlays", "universe", "--zoom", "0,0,200", "--then",
                      "names,iron,avgmc,age,terra,gates-all,esthab:Humanoids"}),
              0)
        << err;
    EXPECT_NE(QImage(QString::fromStdString(full)), QImage(QString::fromStdString(zoomed)));
}

TEST_F(RenderCommandTest, AnnotationsDrawInTheirColours) {
    // A red line and a blue circle on the black map, as "Display HVN" replays them.
    fs::path map = folder / "Game.map";
    // The annotation file has to lie beside the map under the same base name, so the game is
    // copied here; in the shared folder it would show up in other tests.
    test::CopySample("sample", folder);
    std::ofstream(folder / "Game.HVN", std::ios::binary)
        << "L,100,100,300,100,2\r\nC,200,250,40,4\r\n";
    std::string out = (folder / "hvn.png").string();
    ASSERT_EQ(render({"--out", out, "--overlays", "hvn"}, map.string()), 0) << err;
    QImage image(QString::fromStdString(out));
    ASSERT_FALSE(image.isNull());
    bool red = false, blue = false;
    // Only the colours are checked, not the places, so the whole picture is searched, with some
    // tolerance for blended edges.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            red = red || (c.red() > 200 && c.green() < 50 && c.blue() < 50);
            blue = blue || (c.blue() > 200 && c.red() < 50 && c.green() < 50);
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
}

TEST_F(RenderCommandTest, OverlaysTheGameCannotShowAreRefused) {
    struct Case {
        std::string map;
        std::string then;
        std::string message;
    } cases[] = {
        {oldSampleMap, "terra", "--then terra needs per-player reports"},
        {oldSampleMap, "gates-safe", "--then gates-safe needs per-player reports"},
        {oldSampleMap, "names,gates-all", "--then gates-all needs per-player reports"},
        {oldSampleMap, "esthab:Humanoids", "--then esthab:Humanoids needs per-player reports"},
        {sampleMap, "esthab:Nobody",
         "No race is named Nobody; the races of this game are: Humanoids, "},
    };
    for (const Case& c : cases) {
        std::string out = (folder / "refused.png").string();
        EXPECT_EQ(render({"--out", out, "--then", c.then}, c.map), 2) << c.then;
        EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
        // A refusal must come before the file is created. All cases share this name, so a file
        // left by one would fail the later ones too.
        EXPECT_FALSE(fs::exists(out)) << c.then;
    }
    // The old sample does draw these overlays: the refusals above concern single overlays, not the
    // game.
    EXPECT_EQ(
        render({"--out", (folder / "old.png").string(), "--then", "names,iron,age"}, oldSampleMap),
        0)
        << err;
}

TEST_F(RenderCommandTest, BadOptionsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "--out FILE is required"},
        {{"--out", "x.bmp", "--overlays", "stars"}, "Unknown overlay button: stars"},
        {{"--out", "x.bmp", "--then", "gold"}, "Unknown overlay: gold"},
        {{"--out", "x.bmp", "--zoom", "1,2"}, "--zoom takes X,Y,W in map units"},
        {{"--out", "x.bmp", "--size", "big"}, "--size takes a number of pixels"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(render(c.args), 2);
        EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
    }
    // Status 2 stands for arguments that are refused, 1 for a file that cannot be written though
    // the arguments are in order.
    EXPECT_EQ(render({"--out", "/nonexistent-folder/map.bmp"}), 1);
    EXPECT_EQ(err.rfind("Could not save to /nonexistent-folder/map.bmp", 0), 0u) << err;
}

} // namespace
} // namespace halvorn
