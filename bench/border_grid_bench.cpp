#include "analysis/border_grid.h"
#include "testing/border_grid_literal.h"
#include "testing/border_grid_universe.h"
#include "view/view_state.h"

#include <benchmark/benchmark.h>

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
