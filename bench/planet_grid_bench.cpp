// The planet grid on the largest games: filling the cells, opening the window and one header
// sort. The window needs Qt Widgets, which this benchmark gets by linking halvorn_ui.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

#if __has_include(<QTableView>)

#include "bench_game.h"
#include "offscreen_main.h"
#include "ui/planet_grid_model.h"
#include "ui/planet_grid_window.h"

#include <QApplication>

namespace halvorn {
namespace {

// The 945-planet game of sixteen players 1600 light-years wide, every planet populated, and a
// 20000-planet one 10000 light-years wide for the scale figures; each loaded once.
struct GridGame {
    ProgramState program;
    MainWindowState window;
    explicit GridGame(const BenchGameSpec& spec) { LoadBenchGame(program, window, spec); }
};

const GridGame& Game(int64_t planets = 945) {
    static const GridGame usual(BenchGameSpec{});
    if (planets == 945)
        return usual;
    static const GridGame large(BenchGameSpec{20000, 16, 10000, true});
    return large;
}

void BM_PlanetGridFillCells(benchmark::State& state) {
    const GridGame& game = Game();
    PlanetGridModel model;
    for (auto _ : state) {
        model.fill(game.window.planets, game.window.PlanetCount, game.program.RaceColours);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * game.window.PlanetCount);
}
BENCHMARK(BM_PlanetGridFillCells)->Unit(benchmark::kMillisecond);

// The window's refill alone: the cells, the design widths and the frozen column.
void BM_PlanetGridRefill(benchmark::State& state) {
    const GridGame& game = Game();
    PlanetGridWindow grid;
    for (auto _ : state)
        grid.fill(game.window, game.program);
}
BENCHMARK(BM_PlanetGridRefill)->Unit(benchmark::kMillisecond);

// "Planet &Grid" without waiting for the user: refill, show, lay out and paint, hide.
void BM_PlanetGridOpen(benchmark::State& state) {
    const GridGame& game = Game(state.range(0));
    PlanetGridWindow grid;
    for (auto _ : state) {
        grid.fill(game.window, game.program);
        grid.show();
        QApplication::processEvents();
        grid.DG()->viewport()->repaint();
        grid.hide();
    }
}
BENCHMARK(BM_PlanetGridOpen)->Arg(945)->Arg(20000)->Unit(benchmark::kMillisecond);

// One header press: the rows sorted by a column, alternately ascending and descending so
// every press really reorders them.
void BM_PlanetGridHeaderSort(benchmark::State& state) {
    const GridGame& game = Game();
    PlanetGridWindow grid;
    grid.fill(game.window, game.program);
    int j = static_cast<int>(state.range(0));
    bool left = true;
    for (auto _ : state) {
        grid.DG_HeaderPress(j, left ? Qt::LeftButton : Qt::RightButton);
        left = !left;
    }
    state.SetItemsProcessed(state.iterations() * game.window.PlanetCount);
}
// "Name" (text, ignoring case), "Population" (numbers and texts), "Defenses" (percentages).
BENCHMARK(BM_PlanetGridHeaderSort)->Arg(3)->Arg(7)->Arg(13)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace halvorn

int main(int argc, char** argv) {
    return halvorn::RunBenchmarksOffscreen<QApplication>(argc, argv);
}

#else

int main() {
    std::puts("planet_grid_bench: built without Qt Widgets (link halvorn_ui to measure the grid)");
    return 0;
}

#endif
