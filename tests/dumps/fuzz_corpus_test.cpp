/*
 * Runs one test per fuzz target, each over the files in the folder named after that target. The
 * target's name picks both the folder and, through body(), the function that gets each file's
 * bytes. A broken invariant is caught per file and reported with the file's name, so the remaining
 * inputs still run.
 */
#include "common/temporary_folder.h"
#include "testing/fleet_file_fuzz_body.h"
#include "testing/fuzz_bodies.h"
#include "testing/turn_files_fuzz_body.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// Every input the fuzzers kept, replayed through the fuzz targets' own bodies: none may crash
// or break an invariant. A reproducer of a mended fault belongs in the same folders.

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF and other bytes as they are on Windows too. A file that cannot be opened
// gives empty text, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> corpusFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    // A missing folder gives an empty list instead of an exception, and the test then fails with
    // its own message.
    if (fs::is_directory(folder))
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    // Directory order is unspecified; sorting makes every run replay in the same order.
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzCorpus : public ::testing::TestWithParam<std::string> {
  protected:
    // Must stay declared before gameFolder, which is initialised from it.
    test::TemporaryFolder temporary{"halvorn-fuzz-corpus"};
    const fs::path gameFolder = temporary.path();

    std::function<void(std::string_view)> body(const std::string& target) const {
        if (target == "map_file")
            return fuzz::FuzzMapFile;
        if (target == "report_file")
            return fuzz::FuzzReportFile;
        if (target == "annotations")
            return fuzz::FuzzAnnotations;
        if (target == "stars_ini")
            return fuzz::FuzzStarsIni;
        if (target == "turn_files")
            return fuzz::FuzzTurnFiles;
        if (target == "fleet_file")
            return fuzz::FuzzFleetFile;
        // Every name not matched above ends here, not just "generation", so a new target needs its
        // own branch.
        return [folder = gameFolder](std::string_view data) { fuzz::FuzzGeneration(data, folder); };
    }
};

TEST_P(FuzzCorpus, EveryKeptInputHoldsTheInvariants) {
    std::vector<fs::path> inputs =
        corpusFiles(fs::path(HALVORN_TEST_DATA_DIR) / "fuzz" / GetParam());
    ASSERT_FALSE(inputs.empty()) << "no corpus for " << GetParam();
    std::function<void(std::string_view)> replay = body(GetParam());
    for (const fs::path& input : inputs) {
        try {
            replay(readFile(input));
        } catch (const fuzz::InvariantBroken& broken) {
            ADD_FAILURE() << input.filename().string() << ": " << broken.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         ::testing::Values("map_file", "report_file", "annotations", "stars_ini",
                                           "generation", "turn_files", "fleet_file"),
                         [](const ::testing::TestParamInfo<std::string>& target) {
                             // The target's name becomes part of the test's name, so it may hold
                             // only letters, digits and underscores.
                             return target.param;
                         });

} // namespace
} // namespace halvorn
