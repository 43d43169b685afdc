// The phases of `halvorn-cli tables` in one process, each timed on its own: reading and merging
// the files, the race list and totals, the territory grid, the ranges and scores, writing the
// JSON (to a stream that only counts the bytes) and freeing the tables. Then the planet table as
// CSV, which `tables --csv` prints and the planet grid saves.
#include "analysis/border_grid.h"
#include "analysis/hab_ranges.h"
#include "bench_game.h"
#include "cli/tables_command.h"
#include "generation/generate.h"
#include "model/table_text.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <streambuf>

namespace halvorn {
namespace {

// Takes the document and keeps only its length, so that writing costs no more than making it.
class CountingBuffer : public std::streambuf {
  public:
    std::streamsize bytes = 0;

  protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += n;
        return n;
    }
    int_type overflow(int_type c) override {
        ++bytes;
        return traits_type::not_eof(c);
    }
};

struct PhaseClock {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // Seconds since the last lap, added to `total`.
    void lap(double& total) {
        auto now = std::chrono::steady_clock::now();
        total += std::chrono::duration<double>(now - start).count();
        start = now;
    }
};

struct Phases {
    double read = 0, races = 0, grid = 0, rangesAndScores = 0, json = 0, freeing = 0;
};

// The steps of BuildUniverse and the tables command, with a lap after each phase.
void runTablesPhases(const ProgramState& selected, Phases& phases, std::streamsize& bytes) {
    ProgramState program = selected;
    auto universe = std::make_unique<GeneratedUniverse>();
    auto window = std::make_unique<MainWindowState>();
    PhaseClock clock;
    GenerationResult result = ReadGameTables(program, *universe);
    if (!result.ok)
        throw std::runtime_error(result.error);
    clock.lap(phases.read);
    ListRaces(universe->planets, universe->races, universe->RaceCount);
    ComputeRaceTotals(universe->planets, universe->races, universe->RaceCount);
    clock.lap(phases.races);
    int32_t planetCount = static_cast<int32_t>(universe->planets.size());
    ComputeBorderGrid(universe->planets, planetCount, universe->RaceCount, universe->sizes,
                      universe->borderGrid, universe->races);
    clock.lap(phases.grid);
    EstimateRanges(universe->planets, planetCount, universe->races, universe->RaceCount);
    ScaleTerritory(universe->races, universe->RaceCount, universe->sizes);
    for (PlanetRow& planet : universe->planets)
        planet[col::Score] = Cell::int32(PlanetScore(planet));
    CommitUniverse(std::move(*universe), program, *window);
    clock.lap(phases.rangesAndScores);
    CountingBuffer counted;
    std::ostream out(&counted);
    WriteTablesJson(program, *window, out);
    bytes = counted.bytes;
    clock.lap(phases.json);
    universe.reset();
    window.reset();
    clock.lap(phases.freeing);
}

void BM_TablesPhases(benchmark::State& state) {
    ProgramState program;
    SelectBenchGame(program, state.range(0) == 945 ? BenchGameSpec{}
                                                   : BenchGameSpec{20000, 16, 10000, true});
    Phases phases;
    std::streamsize bytes = 0;
    for (auto _ : state)
        runTablesPhases(program, phases, bytes);
    double perRun = 1000 / static_cast<double>(state.iterations());
    state.counters["read_ms"] = phases.read * perRun;
    state.counters["races_ms"] = phases.races * perRun;
    state.counters["grid_ms"] = phases.grid * perRun;
    state.counters["ranges_scores_ms"] = phases.rangesAndScores * perRun;
    state.counters["json_ms"] = phases.json * perRun;
    state.counters["free_ms"] = phases.freeing * perRun;
    state.counters["json_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_TablesPhases)->Arg(945)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlanetTableCsv(benchmark::State& state) {
    ProgramState program;
    MainWindowState window;
    LoadBenchGame(program, window,
                  state.range(0) == 945 ? BenchGameSpec{} : BenchGameSpec{20000, 16, 10000, true});
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string csv = PlanetTableCsv(window.planets);
        bytes = csv.size();
        benchmark::DoNotOptimize(csv.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["csv_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_PlanetTableCsv)->Arg(945)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace halvorn

BENCHMARK_MAIN();
