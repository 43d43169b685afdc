#include "fuzz_driver.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The game folder of this process, in memory where the system has a tmpfs (parallel fuzzing
// jobs must not share one); removed when the process exits.
struct GameFolder {
    fs::path path;
    GameFolder() {
        fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("halvorn-fuzz-" + std::to_string(getpid()));
        fs::create_directories(path);
    }
    ~GameFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& gameFolder() {
    static const GameFolder folder;
    return folder.path;
}

void fuzzGame(std::string_view data) {
    halvorn::fuzz::FuzzGeneration(data, gameFolder());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return halvorn::fuzz::RunTarget(fuzzGame, data, size);
}
