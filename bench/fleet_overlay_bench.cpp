// "Fleets" over the generated 945-planet, 16-player game and its fleet dump (2784 fleets), on a
// 1002-pixel picture: the map's redraw with and without the fleets drawn over it, and the menu
// step alone as the window draws it on a click (the goal: within one 16 ms frame), and the
// reading of the fleet dump.
#include "bench_game.h"
#include "dumps/fleet_file.h"
#include "files/read_file.h"
#include "offscreen_main.h"
#include "render/fleet_overlay.h"
#include "render/picture_log.h"
#include "render/redraw_map.h"
#include "surface/image_surface.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace halvorn {
namespace {

constexpr int PicturePixels = 1002;

const BenchGame& Game() {
    static const BenchGame game = [] {
        BenchGame g;
        // The picture a player looks at: territory, the planets and whose they are.
        g.window.buttons.ticked[ov::BiggestBorders] = true;
        g.window.buttons.ticked[ov::Universe] = true;
        g.window.buttons.ticked[ov::Owned] = true;
        return g;
    }();
    return game;
}

// Arg 0: the picture alone; 1: the same picture with the fleets drawn over it.
void BM_PictureWithFleets(benchmark::State& state) {
    BenchGame game = Game();
    ImageSurface surface(PicturePixels, PicturePixels);
    RenderContext ctx(game.window, game.program, surface);
    for (auto _ : state) {
        RedrawMap(ctx);
        if (state.range(0) == 1)
            DrawFleets(ctx);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
    state.counters["fleets"] = static_cast<double>(game.window.fleets.size());
}
BENCHMARK(BM_PictureWithFleets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The click on "Fleets": the step drawn over the picture on display and noted in its log.
void BM_FleetsMenuStep(benchmark::State& state) {
    BenchGame game = Game();
    ImageSurface surface(PicturePixels, PicturePixels);
    RenderContext ctx(game.window, game.program, surface);
    PictureLog log;
    static_cast<void>(RedrawMapLogged(ctx, log));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            DrawPictureStepLogged(ctx, log, PictureStep{PictureStep::Kind::Fleets}));
        benchmark::DoNotOptimize(surface.image().constBits());
        state.PauseTiming();
        log.steps.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FleetsMenuStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the game's fleet dump into the fleet table: the rows, the destinations on the map and
// the owners, from the file's text in memory.
void BM_ReadFleetDump(benchmark::State& state) {
    const BenchGame& game = Game();
    const std::string folder = BenchGameFolder();
    const std::string fleetText = ReadWholeFile(folder + "/Game.fle").valueOr("");
    const std::string mapText = ReadWholeFile(folder + "/Game.map").valueOr("");
    const MapFileView map = ReadMapFileView(mapText);
    for (auto _ : state) {
        FleetFile file = ReadFleetFile(fleetText);
        benchmark::DoNotOptimize(PlaceFleetsOnMap(file.fleets, map));
        AssignFleetOwners(file.fleets, game.program.races, game.window.RaceCount,
                          game.window.OwnRaceName);
        benchmark::DoNotOptimize(file.fleets.data());
    }
}
BENCHMARK(BM_ReadFleetDump)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace halvorn

int main(int argc, char** argv) {
    return halvorn::RunBenchmarksOffscreen<QGuiApplication>(argc, argv);
}
