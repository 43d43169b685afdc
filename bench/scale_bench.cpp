// Generation and a full redraw on generated games: the usual largest game (945 planets,
// 16 players, 1600 light-years) and a 20000-planet one 10000 light-years wide.
#include "bench_game.h"
#include "generation/generate.h"
#include "offscreen_main.h"
#include "render/redraw_map.h"
#include "surface/image_surface.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace halvorn {
namespace {

BenchGameSpec specFor(int64_t planets) {
    return planets == 945 ? BenchGameSpec{} : BenchGameSpec{20000, 16, 10000, true};
}

void BM_Generation(benchmark::State& state) {
    ProgramState program;
    SelectBenchGame(program, specFor(state.range(0)));
    for (auto _ : state) {
        MainWindowState window;
        GenerationResult result = GenerateUniverse(program, window);
        if (!result.ok)
            state.SkipWithError(result.error.c_str());
    }
}
BENCHMARK(BM_Generation)->Arg(945)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every overlay button but "Zoom In" and "Clear Map" ticked, on a 1002-pixel picture.
void BM_FullRedraw(benchmark::State& state) {
    ProgramState program;
    MainWindowState window;
    LoadBenchGame(program, window, specFor(state.range(0)));
    ImageSurface picture(1002, 1002);
    RenderContext ctx{window, program, picture};
    ctx.gridPenWidth = GridPenWidth(1002 * 15.0, 1002);
    const AnnotationFileText annotations{AnnotationFileState::Read, "L,1,1,500,500,2\r\n", ""};
    ctx.annotationFileAsRead = &annotations;
    RedrawMap(ctx);
    for (int k = ov::Universe; k <= ov::DisplayHVN; ++k)
        window.buttons.ticked[k] = true;
    for (auto _ : state)
        RedrawMap(ctx);
}
BENCHMARK(BM_FullRedraw)->Arg(945)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace halvorn

int main(int argc, char** argv) {
    return halvorn::RunBenchmarksOffscreen<QGuiApplication>(argc, argv);
}
