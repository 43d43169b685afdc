// Files that other programs and other players wrote: nothing may crash, hang or lose the game.
#include "cli/cli_main.h"
#include "cli/game_selection.h"
#include "common/temporary_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// Writes hostile files into a folder of its own and runs the tool on them in this process, so a
// crash would take the test program down with it. `out` and `err` hold the outputs of the latest
// run only.
class HostileInputTest : public ::testing::Test {
  protected:
    test::TemporaryFolder temporary{"halvorn-hostile"};
    const fs::path folder = temporary.path();
    std::string out, err;

    void SetUp() override {
        // Others may enter and read the folder because the last test, when started by root, goes
        // on as an ordinary user who must still reach the map.
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::string map() const { return (folder / "Game.map").string(); }
    int run(std::vector<std::string> args) {
        std::ostringstream o, e;
        int status = RunCli(args, o, e);
        out = o.str();
        err = e.str();
        return status;
    }
    // Runs the tables command and parses its output. It also replaces `out`, so a test that needs
    // an earlier output has to read it first.
    nlohmann::json tables() {
        EXPECT_EQ(run({"tables", map()}), 0) << err;
        return nlohmann::json::parse(out);
    }
};

// Makes a map with planets P1 to Pn scattered by two multipliers, the same on every run. With 5
// planets and width 300, P1 lies at 1000 + 7919 % 300 = 1119 and 1000 + 104729 % 300 = 1029. Up to
// 20505 planets the larger product fits a 32-bit int; beyond that it would overflow.
std::string mapLines(int planets, int width) {
    std::string text = "#\tX\tY\tName\r\n";
    for (int i = 1; i <= planets; ++i) {
        // The last planet is put at the right edge, 999 + width, so the width of the map is known
        // whatever the others get.
        int x = i == planets ? 999 + width : 1000 + (i * 7919) % width;
        int y = 1000 + (i * 104729) % width;
        text += std::to_string(i) + "\t" + std::to_string(x) + "\t" + std::to_string(y) + "\tP" +
                std::to_string(i) + "\r\n";
    }
    return text;
}

TEST_F(HostileInputTest, EmptyAndHeaderOnlyFiles) {
    // A map without planets is refused with a word; empty or header-only reports are read.
    const struct {
        const char* map;
        const char* refusal;
    } maps[] = {{"", " is empty\n"},
                {"#\tX\tY\tName\r\n", " lists no planets: it holds no line after its header\n"}};
    for (const auto& c : maps) {
        write("Game.map", c.map);
        write("Game.P1", "");
        // The render command must refuse with the same words, since both commands load the map
        // first.
        EXPECT_EQ(run({"tables", map()}), ExitRefused);
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, map() + c.refusal);
        EXPECT_EQ(run({"render", map(), "--out", (folder / "m.png").string()}), ExitRefused);
        EXPECT_EQ(err, map() + c.refusal);
        EXPECT_FALSE(fs::exists(folder / "m.png"));
    }
    // The second report carries the header of a map file, which counts as a report without rows.
    // The single planet then has no owner and there are no races, yet each overlay must still
    // draw.
    for (const char* report : {"", "#\tX\tY\tName\r\n"}) {
        write("Game.map", "#\tX\tY\tName\r\n1\t1100\t1100\tKent\r\n");
        write("Game.P1", report);
        auto doc = tables();
        EXPECT_EQ(doc["PlanetCount"], 1);
        EXPECT_EQ(doc["RaceCount"], 0);
        EXPECT_EQ(run({"render", map(), "--out", (folder / "m.png").string(), "--overlays",
                       "universe,borders,biggest,owned,hab", "--then", "names,gates-all"}),
                  0)
            << err;
    }
}

TEST_F(HostileInputTest, BinaryReportAndHugeLines) {
    write("Game.map", mapLines(50, 400));
    std::string junk;
    // A fixed seed gives the same junk bytes on every run and platform, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 300000; ++i)
        junk.push_back(static_cast<char>(rng()));
    write("Game.P1", junk);
    // One row with ten thousand fields, far more than a report has columns, then one with a single
    // field of ten million characters. Excess fields are to be ignored and the long one kept
    // whole.
    std::string wide = "h\r\nP1\tOrcs\t";
    for (int k = 0; k < 10000; ++k)
        wide += "f\t";
    wide += "\r\nP2\tElves\t\t0\t" + std::string(10'000'000, 'y') + "\t\r\n";
    write("Game.P2", wide);
    auto doc = tables();
    EXPECT_EQ(doc["PlanetCount"], 50);
    // The junk in Game.P1 must not keep the rows of Game.P2 from being read.
    EXPECT_EQ(doc["planets"][0]["Owner"], "Orcs");
    EXPECT_EQ(doc["planets"][0]["Mines"], "f");
    EXPECT_EQ(doc["planets"][1]["Population"].get<std::string>().size(), 10'000'000u);
}

TEST_F(HostileInputTest, TwentyThousandPlanetsTenThousandLightYearsWide) {
    write("Game.map", mapLines(20000, 10000));
    std::string report = "h\r\n";
    // Every fifth planet has a row: 1, 6, 11 and so on up to 19996, which makes 4000 rows shared
    // among Race0, Race1 and Race2.
    for (int i = 1; i <= 20000; i += 5)
        report += "P" + std::to_string(i) + "\tRace" + std::to_string(i % 3) +
                  "\t\t0\t250000\t10%\tQ\t1\t1\t50%\t\r\n";
    write("Game.P1", report);
    auto doc = tables();
    EXPECT_EQ(doc["PlanetCount"], 20000);
    // The last planet lies at X 999 + 10000 = 10999, just inside the extent. The cells cover the
    // 10000 from 1000 to 11000, so each is 10000 / 650, about 15.4 wide.
    EXPECT_EQ(doc["MapExtent"], 11000);
    EXPECT_EQ(doc["GridCount"], 650);
    EXPECT_DOUBLE_EQ(doc["GridCell"].get<double>(), 10000.0 / 650);
    EXPECT_EQ(doc["planets"][19999]["Number"], 20000);
    double territory = 0;
    for (const auto& race : doc["races"])
        territory += race["Territory"].get<double>();
    EXPECT_GT(territory, 0);
    EXPECT_EQ(run({"render", map(), "--out", (folder / "m.bmp").string(), "--overlays",
                   "biggest,universe,owned", "--then", "names"}),
              0)
        << err;
}

TEST_F(HostileInputTest, CoordinatesOutsideTheMapAndExtremeNumbers) {
    // The first two planets are far out on both axes, and one X does not fit 32 bits. The last
    // planet has an ordinary place, so its X alone would give far too small a map.
    write("Game.map", "#\r\n1\t-50000\t99999999\tFar\r\n2\t99999999999\t-5\tHuge\r\n"
                      "3\t1100\t1100\tNear\r\n4\t1200\t1200\tLast\r\n");
    std::string row = "\tOrcs\tDeath Star\t-7\t99999999999999999999\t1e300%\tQ";
    // Fills fields 8 to 37 by turns with 1e308, near the top of a double, and a negative number
    // below the range of 32 bits.
    for (int k = 8; k <= 37; ++k)
        row += k % 2 ? "\t-99999999999" : "\t1e308";
    write("Game.P1", "h\r\nFar" + row + "\t\r\nHuge" + row + "\t\r\nNear" + row + "\t\r\n");
    auto doc = tables();
    ASSERT_EQ(doc["PlanetCount"], 4);
    // Planets lie beyond the edge the last X gives, so the largest coordinate (X saturated at
    // 32 bits) sizes the map.
    EXPECT_EQ(doc["MapExtent"], 2147483647);
    EXPECT_EQ(doc["planets"][1]["MapX"], 2147483647 - 1000); // X saturated, not wrapped
    for (const auto& planet : doc["planets"]) {
        // Where there is a value it must be 0 or between 5 and 100. Not a number would fail too,
        // since each of these comparisons is false for it.
        if (!planet["SOI"].is_null()) {
            double soi = planet["SOI"].get<double>();
            EXPECT_TRUE(soi == 0 || (soi >= 5 && soi <= 100)) << soi;
        }
    }
    // Draws as many overlays as possible over the saturated values, where a wild coordinate or
    // size could lead to endless loops or huge allocations.
    EXPECT_EQ(run({"render", map(), "--out", (folder / "m.png").string(), "--overlays",
                   "universe,borders,biggest,hab,owned,scanned,attack,growth", "--then",
                   "names,iron,avgmc,age,terra,gates-all,esthab:Orcs"}),
              0)
        << err;
}

TEST_F(HostileInputTest, NamesWithControlCharactersAndMarkup) {
    write("Game.map", "#\r\n1\t1100\t1100\t<b>Bold</b>\x01\x07\r\n2\t1200\t1200\tPlain\r\n");
    write("Game.P1", "h\r\n<b>Bold</b>\x01\x07\t<i>Race</i>\t\t0\t1000\t\r\n");
    auto doc = tables();
    // Markup and control characters are data and come back unchanged: JSON escapes them on writing
    // and the parser restores them.
    EXPECT_EQ(doc["planets"][0]["Name"], "<b>Bold</b>\x01\x07");
    EXPECT_EQ(doc["races"][0]["RaceName"], "<i>Race</i>");
    EXPECT_EQ(run({"tables", map(), "--csv"}), 0);
    EXPECT_NE(out.find("<b>Bold</b>"), std::string::npos);
}

// A named pipe would make the tool wait for ever, /dev/zero would fill the memory.
TEST_F(HostileInputTest, AMapThatIsNoRegularFileIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo((folder / "Pipe.map").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", folder / "Zero.map");
    fs::create_directory(folder / "Folder.map");
    struct Case {
        const char* name;
        const char* reason;
    };
    // The reasons follow the target of a link, so Zero.map is called a device.
    const Case cases[] = {
        {"Pipe.map", "it is a named pipe, not a regular file"},
        {"Zero.map", "it is a device, not a regular file"},
        {"Folder.map", "it is a folder, not a file"},
    };
    for (const Case& c : cases) {
        std::string path = (folder / c.name).string();
        for (const char* command : {"tables", "render"}) {
            // Both commands load the map, but render also needs an --out, which would otherwise be
            // refused before the map is looked at.
            std::vector<std::string> args{command, path};
            if (std::string(command) == "render")
                args.insert(args.end(), {"--out", (folder / "m.png").string()});
            EXPECT_EQ(run(args), 1) << c.name;
            EXPECT_EQ(err, "Could not read " + path + ": " + c.reason + "\n");
            EXPECT_EQ(out, "");
        }
    }
    EXPECT_FALSE(fs::exists(folder / "m.png"));
}

TEST_F(HostileInputTest, AReportThatCannotBeReadIsNamed) {
    write("Game.map", mapLines(5, 300));
    write("Game.P1", "h\r\n");
    write("Game.P2", "h\r\n");
    // Permissions do not bind root, so the direct check works only for other users.
    if (geteuid() != 0) {
        fs::permissions(folder / "Game.P2", fs::perms::none);
        EXPECT_EQ(run({"tables", map()}), 1);
        EXPECT_NE(err.find((folder / "Game.P2").string()), std::string::npos) << err;
        return;
    }
    // Root reads every file; take the part of an ordinary user in a child process.
    fs::permissions(folder / "Game.P2", fs::perms::none);
    // Giving up root cannot be undone, so it happens in a child and the test process keeps its
    // rights.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group. Status 3 tells a failure here from a failed check, which gives 1.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        int status = run({"tables", map()});
        bool named =
            err.find((folder / "Game.P2").string() + ": Permission denied") != std::string::npos;
        // _exit leaves at once, so the child neither goes on with the test program nor removes the
        // temporary folder the parent still uses. The three results are folded into the status,
        // the only thing the parent sees.
        _exit(status == 1 && named && out.empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace halvorn
