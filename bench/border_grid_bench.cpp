#include "analysis/border_grid.h"
#include "testing/border_grid_literal.h"
#include "testing/border_grid_universe.h"
#include "view/view_state.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace halvorn {
namespace {

// The largest game: 945 planets, 16 players, 1600 light-years wide, every owned planet populated.
struct LargestGame {
    LargestGame() {
        planets = MakeRandomUniverse({.seed = 2420,
                                      .planets = 945,
                                      .races = 16,
                                      .low = 0,
                                      .high = 1600,
                                      .ownedPercent = 85});
        SetUniverseSize(view, 1000 + 1600 - 1);
    }
    PlanetTable planets;
    ViewState view;
};

const LargestGame& Game() {
    static const LargestGame game;
    return game;
}

// threads: 0 for one per hardware thread.
void BM_ComputeBorderGrid(benchmark::State& state) {
    const LargestGame& game = Game();
    BorderGrid grid;
    for (auto _ : state) {
        RaceTable races;
        ComputeBorderGridThreaded(game.planets, static_cast<int32_t>(game.planets.size()), 16,
                                  game.view, grid, races, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(grid.owner.data());
    }
}
BENCHMARK(BM_ComputeBorderGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The default (one thread per usable CPU) against the one-thread path and the earlier default
// (one thread per hardware thread, whatever the affinity), in turn in one loop: vs_one_thread is
// the default's time over the one thread's. Run it under taskset to see it pinned.
void BM_GridUsableCpusVsOneThread(benchmark::State& state) {
    const LargestGame& game = Game();
    BorderGrid grid;
    double usable = 0;
    double one = 0;
    double earlier = 0;
    auto timed = [&](unsigned threads) {
        auto start = std::chrono::steady_clock::now();
        RaceTable races;
        ComputeBorderGridThreaded(game.planets, static_cast<int32_t>(game.planets.size()), 16,
                                  game.view, grid, races, threads);
        benchmark::DoNotOptimize(grid.owner.data());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        usable += timed(0);
        one += timed(1);
        earlier += timed(std::max(1u, std::thread::hardware_concurrency()));
    }
    double n = static_cast<double>(state.iterations());
    state.counters["threads"] = UsableCpuCount();
    state.counters["default_ms"] = usable * 1000 / n;
    state.counters["one_thread_ms"] = one * 1000 / n;
    state.counters["vs_one_thread"] = usable / one;
    state.counters["earlier_vs_one_thread"] = earlier / one;
}
BENCHMARK(BM_GridUsableCpusVsOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComputeBorderGridLiteral(benchmark::State& state) {
    const LargestGame& game = Game();
    BorderGrid grid;
    for (auto _ : state) {
        RaceTable races;
        ComputeBorderGridLiteral(game.planets, static_cast<int32_t>(game.planets.size()), 16,
                                 game.view, grid, races);
        benchmark::DoNotOptimize(grid.owner.data());
    }
}
BENCHMARK(BM_ComputeBorderGridLiteral)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace halvorn

BENCHMARK_MAIN();
