// One overlay tick in the real main window, from the click to the new picture on screen: the
// window runs offscreen, loads the generated game through its own file dialog, and each
// iteration clicks one overlay button and lets the event loop run until the map picture has
// been painted and flushed. "Show Biggest is Best Borders" stays ticked beside the button.
#include <benchmark/benchmark.h>
#include <cstdio>

#if __has_include(<QToolButton>)

#include "bench_game.h"
#include "offscreen_main.h"
#include "testing/paint_counter.h"
#include "ui/main_window.h"
#include "ui/picture_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

namespace halvorn {
namespace {

// The main window with a game loaded, shown offscreen; message boxes only record.
struct TickWindow {
    ProgramState program;
    MainWindowState state;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<PaintCounter> picturePaints;
    std::unique_ptr<PaintCounter> barPaints;
    bool loaded = false;

    explicit TickWindow(const BenchGameSpec& spec) {
        MainWindowHooks hooks;
        hooks.message = [](const QString&) {};
        hooks.question = [](const QString&, const QString&) { return true; };
        hooks.yesNoCancel = [](const QString&) { return Answer::No; };
        window = std::make_unique<MainWindow>(program, state, hooks);
        window->show();
        QString map = QString::fromStdString(BenchGameFolder(spec)) + QStringLiteral("/Game.map");
        loaded = window->loadMapFile(map);
        picturePaints = std::make_unique<PaintCounter>(window->Universe());
        barPaints = std::make_unique<PaintCounter>(window->ProgressBar1());
        settle();
    }

    // Lets the event loop run until nothing is pending.
    static void settle() {
        for (int k = 0; k < 5; ++k)
            QApplication::processEvents();
    }

    // Before button k is measured: only "Show Biggest is Best Borders" ticked, or nothing when
    // that button itself is measured.
    void prepare(int k) {
        for (int j = ov::Universe; j <= ov::DisplayHVN; ++j) {
            bool wanted = j == ov::BiggestBorders && k != ov::BiggestBorders;
            if (window->OvButt(j)->isChecked() != wanted)
                tick(j);
        }
        settle();
    }

    // Seconds spent in the click itself (the redraw) and in the event loop after it (the paint)
    // over the ticks measured.
    double clickSeconds = 0;
    double paintSeconds = 0;

    // Clicks button k and returns the seconds until the picture was painted and flushed.
    double tick(int k) {
        int before = picturePaints->paints;
        auto start = std::chrono::steady_clock::now();
        window->OvButt(k)->click();
        auto clicked = std::chrono::steady_clock::now();
        QElapsedTimer deadline;
        deadline.start();
        while (picturePaints->paints == before && deadline.elapsed() < 2000)
            QApplication::processEvents();
        auto end = std::chrono::steady_clock::now();
        clickSeconds += std::chrono::duration<double>(clicked - start).count();
        paintSeconds += std::chrono::duration<double>(end - clicked).count();
        return std::chrono::duration<double>(end - start).count();
    }
};

// The windows live until the benchmarks end, and go before the application does.
std::map<int64_t, std::unique_ptr<TickWindow>>& Windows() {
    static std::map<int64_t, std::unique_ptr<TickWindow>> windows;
    return windows;
}

// The usual largest game, or the 20000-planet one 10000 light-years wide.
BenchGameSpec specFor(int64_t planets) {
    return planets == 945 ? BenchGameSpec{} : BenchGameSpec{20000, 16, 10000, true};
}

TickWindow& Window(int64_t planets) {
    std::unique_ptr<TickWindow>& w = Windows()[planets];
    if (!w)
        w = std::make_unique<TickWindow>(specFor(planets));
    return *w;
}

// The frame the user waits for: one 120 Hz frame on the usual game, one 30 Hz frame on the
// 20000-planet one.
double goalSeconds(int64_t planets) {
    return planets == 945 ? 0.008 : 0.033;
}

// Arg 0: planets; arg 1: the button ticked and unticked in turn beside "Show Biggest is Best
// Borders" (4: that button itself, alone).
void BM_OverlayTick(benchmark::State& state) {
    TickWindow& w = Window(state.range(0));
    if (!w.loaded) {
        state.SkipWithError("the game could not be loaded");
        return;
    }
    int k = static_cast<int>(state.range(1));
    w.prepare(k);
    int barBefore = w.barPaints->paints;
    w.clickSeconds = 0;
    w.paintSeconds = 0;
    double worst = 0;
    for (auto _ : state) {
        double seconds = w.tick(k);
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    double ticks = static_cast<double>(state.iterations());
    state.counters["bar_paints_per_tick"] = (w.barPaints->paints - barBefore) / ticks;
    state.counters["click_ms"] = w.clickSeconds * 1000 / ticks;
    state.counters["paint_ms"] = w.paintSeconds * 1000 / ticks;
    state.counters["worst_ms"] = worst * 1000;
    state.counters["worst_vs_goal"] = worst / goalSeconds(state.range(0));
}

void TickArgs(benchmark::internal::Benchmark* b) {
    for (int64_t planets : {945, 20000})
        for (int k = ov::Universe; k <= ov::DisplayHVN; ++k)
            b->Args({planets, k});
}
BENCHMARK(BM_OverlayTick)
    ->Apply(TickArgs)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

// "Load Data" through a fresh window, arg 0 the planets: the time until the game is loaded
// (load_ms, the time budget's figure on the 945-planet game), how often the progress bar is
// painted while the territory grid is computed (the user must see it move on the 20000-planet
// one) and how many values it was given. Run it pinned (taskset -c 0) for the long one-thread
// computation.
void BM_GenerationProgress(benchmark::State& state) {
    for (auto _ : state) {
        ProgramState program;
        MainWindowState windowState;
        MainWindowHooks hooks;
        hooks.message = [](const QString&) {};
        hooks.yesNoCancel = [](const QString&) { return Answer::No; };
        MainWindow window(program, windowState, hooks);
        window.show();
        TickWindow::settle();
        PaintCounter barPaints(window.ProgressBar1());
        int values = 0;
        QObject::connect(window.ProgressBar1(), &QProgressBar::valueChanged, [&] { ++values; });
        QString map = QString::fromStdString(BenchGameFolder(specFor(state.range(0)))) +
                      QStringLiteral("/Game.map");
        auto start = std::chrono::steady_clock::now();
        bool loaded = window.loadMapFile(map);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!loaded)
            state.SkipWithError("the game could not be loaded");
        state.counters["load_ms"] = seconds * 1000;
        state.counters["bar_paints_while_loading"] = barPaints.paints;
        state.counters["values_set"] = values;
        state.counters["paints_per_frame_of_loading"] = barPaints.paints / (seconds * 120);
    }
}
BENCHMARK(BM_GenerationProgress)
    ->Arg(945)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace halvorn

int main(int argc, char** argv) {
    return halvorn::RunBenchmarksOffscreen<QApplication>(argc, argv,
                                                         [] { halvorn::Windows().clear(); });
}

#else

int main() {
    std::puts(
        "window_tick_bench: built without Qt Widgets (link halvorn_ui to measure the window)");
    return 0;
}

#endif
