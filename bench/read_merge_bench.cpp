// Reading and merging a game's dumps, and the whole generation, on the largest games.
#include "bench_game.h"
#include "files/read_file.h"
#include "generation/generate.h"
#include "model/cell.h"
#include "testing/literal_merge.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace halvorn {
namespace {

using ReadTables = GenerationResult (*)(const ProgramState&, GeneratedUniverse&);

// Selection happens once, before the timed loop, and every pass starts from an empty universe, so
// `read` never meets tables filled by an earlier pass. Freeing the universe at the end of each
// pass counts towards the measured time.
void readAndMerge(benchmark::State& state, ReadTables read) {
    ProgramState program;
    SelectBenchGame(program);
    for (auto _ : state) {
        GeneratedUniverse universe;
        GenerationResult result = read(program, universe);
        if (!result.ok)
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(universe.planets.data());
    }
}

void BM_ReadAndMerge_NameIndex(benchmark::State& state) {
    readAndMerge(state, ReadGameTables);
}
// Same game and same loop as the name index benchmark, so the two times differ only by the
// function passed in.
void BM_ReadAndMerge_EveryRowAgainstEveryPlanet(benchmark::State& state) {
    readAndMerge(state, ReadGameTablesLiteral);
}

// The selected program is kept across passes while the window is new each time, so its tables are
// filled from nothing on every pass.
void BM_WholeGeneration(benchmark::State& state) {
    ProgramState program;
    SelectBenchGame(program);
    for (auto _ : state) {
        MainWindowState window;
        GenerationResult result = GenerateUniverse(program, window);
        if (!result.ok)
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(window.planets.data());
    }
}

// Reading, splitting and merging the reports against only reading the bytes of the same files
// (the map and every selected report), in turn in one loop.
void BM_ReadMergeAgainstReadingBytes(benchmark::State& state) {
    ProgramState program;
    // Only 945 picks the default game; any other argument gets the 20000-planet one, so a new size
    // needs its own spec here.
    SelectBenchGame(program, state.range(0) == 945 ? BenchGameSpec{}
                                                   : BenchGameSpec{20000, 16, 10000, true});
    std::vector<std::string> files{program.MapFilePath};
    // Player slots count from 1, and a slot adds a file only when it is both selected and has a
    // path.
    for (int p = 1; p <= MaxPlayers; ++p)
        if (Val(program.PlayerFiles[p].selected) == 1 && !program.PlayerFiles[p].path.empty())
            files.push_back(program.PlayerFiles[p].path);
    double merging = 0;
    double reading = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            // The inner block destroys the universe before the clock is read, so freeing the
            // tables is part of the merging time.
            GeneratedUniverse universe;
            GenerationResult result = ReadGameTables(program, universe);
            benchmark::DoNotOptimize(universe.planets.data());
        }
        merging += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        for (const std::string& file : files) {
            Result<std::string> bytes = ReadWholeFile(file);
            benchmark::DoNotOptimize(bytes->data());
        }
        reading += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["merge_ms"] = merging * 1000 / n;
    state.counters["read_bytes_ms"] = reading * 1000 / n;
    // A ratio of the two totals, so the iteration count cancels out: 30 ms merging against 10 ms
    // reading gives 3.
    state.counters["vs_reading"] = merging / reading;
}
BENCHMARK(BM_ReadMergeAgainstReadingBytes)->Arg(945)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ReadAndMerge_NameIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndMerge_EveryRowAgainstEveryPlanet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeGeneration)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace halvorn

BENCHMARK_MAIN();
