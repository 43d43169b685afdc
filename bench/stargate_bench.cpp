// "Stargate Network" on the generated games, the overlay against the literal every-pair loop in
// the same loop, on a 1002-pixel picture; arg 1 is 1 for "all links" (the answer No), 0 for the
// safe links only.
#include "bench_game.h"
#include "offscreen_main.h"
#include "render/stargate_network.h"
#include "surface/image_surface.h"
#include "testing/recording_surface.h"
#include "testing/stargate_literal.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

namespace halvorn {
namespace {

struct GateGame {
    ProgramState program;
    MainWindowState window;
};

// Loads a game on the first call for its planet count and keeps it until the process ends, so the
// safe-links and all-links runs share one load.
const GateGame& Game(int64_t planets) {
    static std::map<int64_t, std::unique_ptr<GateGame>> games;
    // A reference to the map's own slot, null when the key is new, so the assignment below fills
    // the cache itself.
    std::unique_ptr<GateGame>& game = games[planets];
    if (!game) {
        game = std::make_unique<GateGame>();
        LoadBenchGame(game->program, game->window,
                      planets == 945 ? BenchGameSpec{} : BenchGameSpec{20000, 16, 10000, true});
    }
    return *game;
}

// Lines the overlay draws.
template <typename Draw>
std::size_t CountLines(MainWindowState window, const ProgramState& program, Draw draw) {
    // Records shapes instead of painting them, so the lines can be counted by kind.
    RecordingSurface recording;
    RenderContext ctx{window, program, recording};
    draw(ctx);
    return recording.shapesOf(RecordedShape::Kind::Line).size();
}

// Seconds one overlay draw may take: 20 ms on the 945-planet game, one second otherwise.
double Goal(int64_t planets) {
    return planets == 945 ? 0.020 : 1.0;
}

// The context is made before the clock starts, so only the drawing is timed.
template <typename Draw> double TimedDraw(GateGame& game, ImageSurface& picture, Draw draw) {
    RenderContext ctx{game.window, game.program, picture};
    auto start = std::chrono::steady_clock::now();
    draw(ctx);
    // Makes the pixels count as used, so the drawing cannot be optimized away; constBits does not
    // detach the image, which could add a copy to the time.
    benchmark::DoNotOptimize(picture.image().constBits());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StargateNetwork(benchmark::State& state) {
    // A copy, since drawing takes a mutable context and the cached game is const.
    GateGame game = Game(state.range(0));
    bool safeOnly = state.range(1) == 0;
    ImageSurface picture(1002, 1002);
    double pruned = 0;
    double literal = 0;
    for (auto _ : state) {
        // Both draws run in every iteration, so the benchmark's own time is their sum and only the
        // counters tell them apart.
        pruned +=
            TimedDraw(game, picture, [&](RenderContext& c) { DrawStargateNetwork(c, safeOnly); });
        literal += TimedDraw(game, picture,
                             [&](RenderContext& c) { DrawStargateNetworkLiteral(c, safeOnly); });
    }
    double n = static_cast<double>(state.iterations());
    state.counters["overlay_ms"] = pruned * 1000 / n;
    state.counters["literal_ms"] = literal * 1000 / n;
    state.counters["vs_literal"] = pruned / literal;
    // Mean seconds over the goal: 0.06 s in 2 iterations at 945 planets gives 0.03 / 0.020 = 1.5,
    // and above 1 misses it.
    state.counters["vs_goal"] = pruned / n / Goal(state.range(0));
    // Counted after the loop, so recording adds nothing to the times.
    state.counters["lines"] = static_cast<double>(CountLines(
        game.window, game.program, [&](RenderContext& c) { DrawStargateNetwork(c, safeOnly); }));
}
BENCHMARK(BM_StargateNetwork)
    ->Args({945, 1})
    ->Args({945, 0})
    ->Args({20000, 1})
    ->Args({20000, 0})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace halvorn

int main(int argc, char** argv) {
    return halvorn::RunBenchmarksOffscreen<QGuiApplication>(argc, argv);
}
