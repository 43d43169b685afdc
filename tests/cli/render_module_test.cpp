// The shipped halvorn-cli: it starts without Qt and loads render from its picture module, found
// beside the program in the build folder or in the package's folder when installed.
#include "cli_run_helpers.h"
#include "common/sample_game.h"

#ifdef HALVORN_CLI_RENDER_MODULE
#include "halvorn_version.h"
#include "render_module_place.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

const fs::path builtProgram = fs::path(HALVORN_BINARY_DIR) / "halvorn-cli";
const fs::path builtModule = fs::path(HALVORN_BINARY_DIR) / RenderModuleFile;

// Runs `program` with standard output and error in files of `folder`.
CliRun spawn(const fs::path& program, const std::vector<std::string>& args,
             const fs::path& folder) {
    return RunProgram(program, args, folder, folder / "stdout.bin");
}

// The shared libraries a binary names as NEEDED, as readelf lists them.
std::vector<std::string> neededLibraries(const fs::path& binary) {
    std::vector<std::string> needed;
    std::string command = "readelf -d '" + binary.string() + "' 2>&1";
    FILE* listing = popen(command.c_str(), "r");
    if (!listing)
        return needed;
    const std::string marker = "(NEEDED)";
    char line[1024];
    while (std::fgets(line, sizeof line, listing)) {
        std::string text(line);
        std::size_t open = text.find('['), close = text.find(']');
        if (text.find(marker) != std::string::npos && open != std::string::npos && close > open)
            needed.push_back(text.substr(open + 1, close - open - 1));
    }
    pclose(listing);
    return needed;
}

bool namesQt(const std::vector<std::string>& libraries) {
    for (const std::string& library : libraries)
        if (library.rfind("libQt", 0) == 0)
            return true;
    return false;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += name + " ";
    return text;
}

TEST(RenderModule, TheProgramNeedsNoQtLibraryAndTheModuleDoes) {
    std::vector<std::string> program = neededLibraries(builtProgram);
    std::vector<std::string> module = neededLibraries(builtModule);
    // The C library in both lists shows that readelf read them.
    ASSERT_NE(std::find(program.begin(), program.end(), "libc.so.6"), program.end())
        << joined(program);
    ASSERT_NE(std::find(module.begin(), module.end(), "libc.so.6"), module.end()) << joined(module);
    EXPECT_FALSE(namesQt(program)) << joined(program);
    EXPECT_TRUE(namesQt(module)) << joined(module);
}

class ShippedProgram : public ::testing::Test {
  protected:
    test::TemporaryFolder folder{"halvorn-cli-module"};
    std::string map = test::CopySample("sample", folder.path()).string();
    fs::path bin = folder.path() / "bin";

    void SetUp() override {
        ASSERT_TRUE(fs::exists(builtProgram)) << builtProgram;
        ASSERT_TRUE(fs::exists(builtModule)) << builtModule;
        fs::create_directories(bin);
    }
    // The module's place below the copied program's folder, as the package installs it.
    fs::path installedModule() const {
        return (bin / RenderModuleFromProgram / RenderModuleFile).lexically_normal();
    }
};

// Each place a program may run from gives the bytes the linked-in render gives, its refusals
// included.
TEST_F(ShippedProgram, RendersAsTheLinkedCommandFromEachPlace) {
    fs::create_directories(installedModule().parent_path());
    fs::copy_file(builtProgram, bin / "halvorn-cli");
    fs::copy_file(builtModule, installedModule());
    fs::create_symlink(builtProgram, folder.path() / "linked-cli");
    const fs::path programs[] = {
        builtProgram,                 // the build folder, the module beside it
        bin / "halvorn-cli",          // installed, the module in the package's folder
        folder.path() / "linked-cli", // a link: the module is found beside what it points to
    };
    const std::vector<std::string> commands[] = {
        {"render", map, "--out", "-", "--overlays", "biggest,universe,owned"},
        {"render", map, "--out", "-", "--size", "300", "--zoom", "0,0,400", "--then",
         "names,gates-all,esthab:Humanoids"},
        {"render", map, "--out", "-", "--then", "esthab:Nobody"},
        {"render", map, "--out", "map.jpg"},
        {"render", "--help"},
    };
    for (const std::vector<std::string>& args : commands) {
        CliRun linked = run(args);
        for (const fs::path& program : programs) {
            CliRun shipped = spawn(program, args, folder.path());
            EXPECT_EQ(shipped.status, linked.status) << program << " " << args[2];
            EXPECT_EQ(shipped.err, linked.err) << program << " " << args[2];
            EXPECT_TRUE(shipped.out == linked.out) << program << " " << args[2];
        }
    }
    EXPECT_EQ(run(commands[0]).out.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// Without a loadable module render says which file it needs and why in one line, and fails as
// for a file it cannot read; the other commands go on working.
TEST_F(ShippedProgram, WithoutItsModuleRenderSaysSoAndTablesStillWork) {
    enum class Beside { Nothing, TextFile, Program };
    struct Case {
        const char* what;
        Beside beside;      // what has the module's name beside the program
        fs::path named;     // the file the message names
        std::string reason; // the loader's reason, or empty for any
    };
    fs::path beside = bin / RenderModuleFile;
    const Case cases[] = {
        {"no module anywhere", Beside::Nothing, installedModule(),
         "cannot open shared object file: No such file or directory"},
        {"a text file", Beside::TextFile, beside, ""},
        {"a program, not a module", Beside::Program, beside, ""},
    };
    fs::copy_file(builtProgram, bin / "halvorn-cli");
    std::string tables = run({"tables", map}).out;
    for (const Case& c : cases) {
        fs::remove(beside);
        if (c.beside == Beside::TextFile)
            std::ofstream(beside, std::ios::binary) << "no shared object\n";
        if (c.beside == Beside::Program)
            fs::copy_file(builtProgram, beside);
        CliRun r = spawn(bin / "halvorn-cli", {"render", map, "--out", "-"}, folder.path());
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        std::string start =
            "render needs the picture module " + c.named.string() + ", which could not be loaded: ";
        ASSERT_EQ(r.err.rfind(start, 0), 0u) << c.what << ": " << r.err;
        std::string reason = r.err.substr(start.size());
        EXPECT_EQ(reason.find('\n'), reason.size() - 1) << c.what << ": one line, " << reason;
        EXPECT_GT(reason.size(), 1u) << c.what << ": the loader's reason";
        EXPECT_TRUE(c.reason.empty() || reason == c.reason + "\n") << c.what << ": " << reason;
        CliRun t = spawn(bin / "halvorn-cli", {"tables", map}, folder.path());
        EXPECT_EQ(t.status, 0) << c.what << ": " << t.err;
        EXPECT_TRUE(t.out == tables) << c.what;
    }
}

// A module of another version, or one from before modules named theirs, is not run: render says
// which version it needs and what the file there is, and fails as for a module it cannot load.
TEST_F(ShippedProgram, RunsOnlyAModuleOfItsOwnVersion) {
    struct Case {
        const char* standIn; // the stand-in module's file in the build's test folder
        const char* found;   // what the message says of it
    };
    const Case cases[] = {
        {"stand-in-render-other-version.so", "is version 0.0.9"},
        {"stand-in-render-no-version.so", "names no version"},
    };
    fs::copy_file(builtProgram, bin / "halvorn-cli");
    fs::path beside = bin / RenderModuleFile;
    for (const Case& c : cases) {
        fs::copy_file(fs::path(HALVORN_BINARY_DIR) / "tests" / c.standIn, beside,
                      fs::copy_options::overwrite_existing);
        CliRun r = spawn(bin / "halvorn-cli", {"render", map, "--out", "-"}, folder.path());
        EXPECT_EQ(r.status, 1) << c.standIn;
        EXPECT_EQ(r.out, "") << c.standIn << ": the stand-in must not run";
        EXPECT_EQ(r.err, "render needs the picture module " + beside.string() + " of version " +
                             HALVORN_VERSION_TEXT + "; that file " + c.found + "\n")
            << c.standIn;
    }
    // The module of this build, in the same place, draws.
    fs::copy_file(builtModule, beside, fs::copy_options::overwrite_existing);
    CliRun r = spawn(bin / "halvorn-cli", {"render", map, "--out", "-"}, folder.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

} // namespace
} // namespace halvorn

#endif
