// Reading and merging a game's dumps, and the whole generation, on the largest games.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "generation/generate.h"
#include "testing/literal_merge.h"

namespace halvorn {
namespace {

using ReadTables = GenerationResult (*)(const ProgramState&, GeneratedUniverse&);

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

void BM_ReadAndMerge_NameIndex(benchmark::State& state) { readAndMerge(state, ReadGameTables); }
void BM_ReadAndMerge_EveryRowAgainstEveryPlanet(benchmark::State& state) {
    readAndMerge(state, ReadGameTablesLiteral);
}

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

BENCHMARK(BM_ReadAndMerge_NameIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndMerge_EveryRowAgainstEveryPlanet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeGeneration)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace halvorn

BENCHMARK_MAIN();
