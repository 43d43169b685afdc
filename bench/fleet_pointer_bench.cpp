// The pointer over the fleets of the generated 945-planet, 16-player game (2784 fleets): what
// every move of the pointer over the map costs to find the fleets near it and to write their
// readout for the tooltip, on a 1002-pixel picture.
#include "analysis/fleet_places.h"
#include "analysis/fleet_readout.h"
#include "bench_game.h"

#include <benchmark/benchmark.h>

namespace halvorn {
namespace {

constexpr double ReachUnits = 8 * PictureUnits / 1002; // the window's 8 pixels

const BenchGame& Game() {
    static const BenchGame game;
    return game;
}

// Arg 0: a pointer over empty space; 1: over each fleet's marker in turn, with the readout.
void BM_FleetsNearPointer(benchmark::State& state) {
    const BenchGame& game = Game();
    const FleetTable& fleets = game.window.fleets;
    std::size_t next = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        PicturePoint pointer{-1000, -1000};
        if (state.range(0) == 1 && !fleets.empty())
            pointer = FleetMarkerPoint(game.window.view, fleets[next++ % fleets.size()]);
        std::vector<std::size_t> near = FleetsNearPointer(game.window, pointer, ReachUnits);
        std::string text = FleetsReadout(fleets, near);
        found += near.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["fleets"] = static_cast<double>(fleets.size());
    state.counters["found_per_move"] =
        static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FleetsNearPointer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace halvorn

BENCHMARK_MAIN();
