#include "analysis/border_grid.h"
#include "testing/border_grid_literal.h"
#include "testing/border_grid_universe.h"
#include "view/map_coordinates.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

// threads: 0 for the default count.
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

// The default (as many threads as the work is worth, at most one per usable CPU) against the
// one-thread path and one thread per hardware thread whatever the affinity, in turn in one loop:
// vs_one_thread is the default's time over the one thread's. Run it under taskset to see it
// pinned.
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

// One grid of the largest game in this process, printed in milliseconds: the figure of a fresh
// process, where no thread, page or table of an earlier grid is there yet.
int OneGridInThisProcess(unsigned threads) {
    const LargestGame& game = Game();
    BorderGrid grid;
    RaceTable races;
    auto start = std::chrono::steady_clock::now();
    ComputeBorderGridThreaded(game.planets, static_cast<int32_t>(game.planets.size()), 16,
                              game.view, grid, races, threads);
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.4f\n", ms);
    return 0;
}

#ifdef __linux__

// The first CPU this process may run on.
int FirstUsableCpu() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set))
                return cpu;
    return 0;
}

// Runs this program afresh for one grid on `threads` threads (0: the default), on the first
// usable CPU alone when pinned, and returns the grid's milliseconds it printed (-1 on failure).
double GridInFreshProcess(unsigned threads, bool pinned) {
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const int cpu = FirstUsableCpu();
    const std::string count = std::to_string(threads);
    pid_t child = fork();
    if (child == 0) {
        if (pinned) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
        }
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl("/proc/self/exe", "border_grid_bench", "--one-grid", count.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return std::strtod(text.c_str(), nullptr);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The default thread count against the one-thread path, each in a fresh process of its own, in
// turn: vs_one_thread is the median default time over the median one-thread time. Argument 1:
// both pinned to one CPU.
void BM_GridInFreshProcess(benchmark::State& state) {
    const bool pinned = state.range(0) != 0;
    std::vector<double> usable;
    std::vector<double> one;
    for (auto _ : state) {
        usable.push_back(GridInFreshProcess(0, pinned));
        one.push_back(GridInFreshProcess(1, pinned));
        if (usable.back() < 0 || one.back() < 0) {
            state.SkipWithError("the fresh process gave no time");
            return;
        }
        state.SetIterationTime(usable.back() / 1000);
    }
    state.counters["default_ms"] = Median(usable);
    state.counters["one_thread_ms"] = Median(one);
    state.counters["vs_one_thread"] = Median(usable) / Median(one);
}
BENCHMARK(BM_GridInFreshProcess)
    ->ArgName("pinned")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(41)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

#endif

} // namespace
} // namespace halvorn

// With --one-grid THREADS the program computes one grid and prints its time; otherwise it runs
// the benchmarks.
int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--one-grid")
        return halvorn::OneGridInThisProcess(static_cast<unsigned>(std::atoi(argv[2])));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
