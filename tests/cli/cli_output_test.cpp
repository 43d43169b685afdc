// Where halvorn-cli puts what it makes: only a picture name or standard output, never over a
// device, and a failure to write standard output is an error.
#include "cli/cli_main.h"
#include "cli_run_helpers.h"
#include "common/sample_game.h"

#include <QByteArray>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// HALVORN_BINARY_DIR comes in as a macro from the build, so these tests run the tool of the same
// build tree and not an installed one.
const std::string cliBinary = std::string(HALVORN_BINARY_DIR) + "/halvorn-cli";

// A small game as the game writes it: CR LF, no tab at a row's end, lower-case extensions.
const char mapText[] = "#\tX\tY\tName\r\n"
                       "1\t1100\t1150\tKent\r\n"
                       "2\t1200\t1320\tTiger's Tail\r\n"
                       "3\t1290\t1210\t007\r\n";

// The string is split after each \xB0 because a hex escape takes in every hex digit that follows:
// "\xB0C" would be one overlong escape instead of a degree byte and a C. Rows may stop before the
// header does. The row of Tiger's Tail ends after Terra, its 27th field, and planet 007 of the map
// has no row at all.
const char reportText[] =
    "Planet Name\tOwner\tStarbase Type\tReport Age\tPopulation\tValue\tProduction Queue\tMines\t"
    "Factories\tDef %\tS Iron\tS Bora\tS Germ\tIron MR\tBora MR\tGerm MR\tIron MC\tBora MC\t"
    "Germ MC\tResources\tGrav\tTemp\tRad\tGravOrig\tTempOrig\tRadOrig\tTerra\tCap\tScan\tPen\t"
    "Driver\tWarp\tRoute\tGateRange\tGateMass\tPctDmg\r\n"
    "Kent\tHumanoid\tOrbital Fort\t0\t704200\t88%\t*\"   1Mines\t406\t392\t0.0%\t6528\t6519\t"
    "5350\t316\t316\t316\t65\t65\t65\t1175\t1.00g\t50\xB0"
    "C\t50mR\t1.00g\t50\xB0"
    "C\t50mR\t88%\t1000000\t150\t75\t\t\t\t\t\t0\r\n"
    "Tiger's Tail\t\t\t2\t\t45%\t\t\t\t\t100\t100\t100\t\t\t\t40\t50\t60\t\t0.21g\t-108\xB0"
    "C\t30mR\t0.21g\t-108\xB0"
    "C\t30mR\t-3%\r\n";

// The whole text of standard error when the ending of the name is refused. Two tests compare it
// exactly, so a change of wording in the tool has to be made here too.
const std::string outRefusal =
    "--out takes a picture file ending in .bmp or .png, or - for standard output\n";

// Reads in binary so that CR LF and picture bytes stay as they are. A path that cannot be opened
// gives an empty string and not an error.
std::string fileContent(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class CliOutputTest : public ::testing::Test {
  protected:
    // Has to stay above `folder`: members are initialised in the order of declaration, and
    // `folder` is taken from this object's path.
    test::TemporaryFolder temporary{"halvorn-cli-output"};
    fs::path folder = temporary.path();

    void SetUp() override {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before any run reads it.
        std::ofstream(folder / "Game.map", std::ios::binary) << mapText;
        std::ofstream(folder / "Game.p1", std::ios::binary) << reportText;
        // Without this check a missing binary would show only later, as exit status 127 from the
        // failed exec.
        ASSERT_TRUE(fs::exists(cliBinary)) << cliBinary;
    }
    std::string map() const { return (folder / "Game.map").string(); }

    // Runs the built halvorn-cli with its standard output opened on `stdoutPath` (a new file,
    // or a device such as /dev/full).
    CliRun spawn(const std::vector<std::string>& args, const fs::path& stdoutPath) const {
        return RunProgram(cliBinary, args, folder, stdoutPath);
    }
    // In-process counterpart of `spawn`: quicker, but its standard output is a string stream, so
    // it cannot show what happens on a real descriptor.
    CliRun runHere(const std::vector<std::string>& args) const { return run(args); }
};

TEST_F(CliOutputTest, OutTakesOnlyABitmapOrPngName) {
    struct Case {
        const char* name;
        int status;
    };
    // Only the last extension counts, so map.bmp.gz is refused, and letter case does not, so
    // MAP.PNG is taken. Each case has a name of its own, so no file left by one case can satisfy
    // another.
    const Case cases[] = {
        {"map.jpg", 2},  {"map", 2},     {"map.bmp.gz", 2},
        {"map.tiff", 2}, {"map.bmp", 0}, {"MAP.PNG", 0},
    };
    for (const Case& c : cases) {
        fs::path out = folder / c.name;
        CliRun run = runHere({"render", map(), "--out", out.string(), "--size", "64"});
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        // A refused name must leave nothing behind, and an accepted one must give a file.
        EXPECT_EQ(fs::exists(out), c.status == 0) << c.name;
        if (c.status != 0) {
            EXPECT_EQ(run.err, outRefusal);
        }
    }
}

TEST_F(CliOutputTest, DashWritesThePngToStandardOutput) {
    // The picture saved to a file is the reference for the bytes compared below, so both runs need
    // the same size and overlays.
    ASSERT_EQ(runHere({"render", map(), "--out", (folder / "m.png").string(), "--size", "64",
                       "--overlays", "universe,owned"})
                  .status,
              0);
    CliRun run =
        spawn({"render", map(), "--out", "-", "--size", "64", "--overlays", "universe,owned"},
              folder / "stdout.png");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The eight bytes of the PNG signature. They hold CR LF and a lone LF, so any translation of
    // line ends on the way out would show here first.
    EXPECT_EQ(run.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(run.out, fileContent(folder / "m.png"));
    // Decoding proves that the stream is a whole picture, and the size that --size 64 reached the
    // renderer.
    QImage image = QImage::fromData(QByteArray::fromStdString(run.out), "PNG");
    EXPECT_EQ(image.size(), QSize(64, 64));
}

// With standard output on a full disk every command fails and says so.
TEST_F(CliOutputTest, AFullStandardOutputIsAnError) {
    // One command for each kind of output: JSON, CSV, picture bytes and the short version line.
    // The last is small enough to sit in a buffer, so its failure may appear only at the flush.
    const std::vector<std::string> commands[] = {
        {"tables", map()},
        {"tables", map(), "--csv"},
        {"render", map(), "--out", "-", "--size", "64"},
        {"--version"},
    };
    for (const std::vector<std::string>& args : commands) {
        CliRun run = spawn(args, "/dev/full");
        EXPECT_EQ(run.status, 1) << args.front() << ": " << run.err;
        // The reason is built from ENOSPC by the same standard library, because its wording
        // differs between platforms.
        EXPECT_EQ(run.err, "Could not write to standard output: " +
                               std::generic_category().message(ENOSPC) + "\n")
            << args.front();
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// As an administrator too: the picture once replaced the device file.
TEST_F(CliOutputTest, OutOnAnythingButARegularFileIsRefusedAndKept) {
    // Opening a pipe for writing blocks until a reader comes, and there is none here: a tool that
    // opened it before checking its kind would hang the test.
    ASSERT_EQ(mkfifo((folder / "pipe.png").c_str(), 0644), 0);
    // The links give the devices names with an accepted ending, so these cases pass the check of
    // the name and reach the check of the file's kind.
    fs::create_symlink("/dev/null", folder / "null.bmp");
    fs::create_symlink("/dev/full", folder / "full.png");
    fs::create_directory(folder / "folder.bmp");
    auto saveRefusal = [](const fs::path& path, const std::string& reason) {
        return "Could not save to " + path.string() + ": " + reason + "\n";
    };
    const std::string device = "it is a device, not a regular file";
    struct Case {
        fs::path path;
        fs::file_type kind; // of the entry itself, links not followed
        int status;
        std::string err;
    };
    // /dev/full itself has no picture ending and is refused by name with status 2. The others have
    // a valid name and fail on saving, with status 1 and a reason for each kind.
    const Case cases[] = {
        {"/dev/full", fs::file_type::character, 2, outRefusal},
        {folder / "full.png", fs::file_type::symlink, 1, saveRefusal(folder / "full.png", device)},
        {folder / "null.bmp", fs::file_type::symlink, 1, saveRefusal(folder / "null.bmp", device)},
        {folder / "pipe.png", fs::file_type::fifo, 1,
         saveRefusal(folder / "pipe.png", "it is a named pipe, not a regular file")},
        {folder / "folder.bmp", fs::file_type::directory, 1,
         saveRefusal(folder / "folder.bmp", "it is a folder, not a file")},
    };
    for (const Case& c : cases) {
        CliRun run = spawn({"render", map(), "--out", c.path.string(), "--size", "64"},
                           folder / "stdout.txt");
        EXPECT_EQ(run.status, c.status) << c.path;
        EXPECT_EQ(run.err, c.err);
        // symlink_status looks at the link and not its target, so a link that was replaced by a
        // regular picture file is noticed.
        EXPECT_EQ(fs::symlink_status(c.path).type(), c.kind) << c.path;
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

} // namespace
} // namespace halvorn
