// Choosing and loading a game whose folder holds many other files: the report names and the
// annotation file are looked up without regard to letter case, which needs the folder's
// listing.
#include "bench_game.h"
#include "generation/generate.h"
#include "generation/selection.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// The small benchmark game with `others` empty files beside it, made once per size; the
// reports are spelt in lower case, so that every name is looked up in the listing.
std::string crowdedFolder(int others) {
    const fs::path game(BenchGameFolder(BenchGameSpec{300, 8, 1000, true}));
    const fs::path folder =
        fs::temp_directory_path() / ("halvorn-bench-crowded-" + std::to_string(others));
    if (fs::exists(folder / "game.map"))
        return folder.string();
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(game)) {
        std::string name = entry.path().filename().string();
        for (char& c : name)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        fs::copy_file(entry.path(), folder / name, fs::copy_options::overwrite_existing);
    }
    for (int i = 0; i < others; ++i)
        std::ofstream(folder / ("other" + std::to_string(i) + ".txt"));
    return folder.string();
}

void BM_ChooseAndConfirm(benchmark::State& state) {
    const std::string folder = crowdedFolder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ProgramState program;
        FileDialogState dialog;
        if (!ChooseMapFile(program, dialog, folder, "game.map").empty() ||
            !ConfirmSelection(program, dialog).empty())
            state.SkipWithError("the game could not be selected");
        benchmark::DoNotOptimize(program.PlayerFiles.data());
    }
}

void BM_ChooseConfirmAndGenerate(benchmark::State& state) {
    const std::string folder = crowdedFolder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ProgramState program;
        MainWindowState window;
        FileDialogState dialog;
        if (!ChooseMapFile(program, dialog, folder, "game.map").empty() ||
            !ConfirmSelection(program, dialog).empty() || !GenerateUniverse(program, window).ok)
            state.SkipWithError("the game could not be loaded");
        benchmark::DoNotOptimize(window.planets.data());
    }
}

BENCHMARK(BM_ChooseAndConfirm)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseConfirmAndGenerate)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace halvorn

BENCHMARK_MAIN();
