#include "analysis/hab_ranges.h"
#include "analysis/habitability.h"
#include "bench_game.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace halvorn {
namespace {

struct Env {
    double g, t, r;
};

std::vector<Env> randomPlanets(std::size_t count) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> grav(0.12, 8), temp(-200, 200), rad(0, 100);
    std::vector<Env> envs(count);
    // Braces evaluate left to right, so each planet draws gravity, temperature and radiation in
    // that order, and the 1000-planet set is the start of the 4000-planet one.
    for (Env& e : envs)
        e = {grav(rng), temp(rng), rad(rng)};
    return envs;
}

const HabRanges OverlayRanges{0.5, 2.2, -60, 80, 15, 85};

// One "Show Est Hab" pass: every planet of a large universe against one race's ranges, each
// planet's estimate made by `estimate`.
template <typename Estimate> void overlayPass(benchmark::State& state, Estimate estimate) {
    const std::vector<Env> envs = randomPlanets(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        int64_t total = 0;
        for (const Env& e : envs)
            total += estimate(e);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The pass with the ranges' centres worked out again for every planet.
void BM_HabEstimateOverlayPass(benchmark::State& state) {
    overlayPass(state, [](const Env& e) { return HabEstimate(e.g, e.t, e.r, OverlayRanges); });
}
BENCHMARK(BM_HabEstimateOverlayPass)->Arg(1000)->Arg(4000);

// The same pass as the overlay makes it, the race's centres worked out once.
void BM_HabEstimatorOverlayPass(benchmark::State& state) {
    const HabEstimator estimator(OverlayRanges);
    overlayPass(state, [&estimator](const Env& e) { return estimator(e.g, e.t, e.r); });
}
BENCHMARK(BM_HabEstimatorOverlayPass)->Arg(1000)->Arg(4000);

// Generation's estimate over a full game: every planet owned, sixteen races.
void BM_EstimateRanges(benchmark::State& state) {
    const int32_t planetCount = static_cast<int32_t>(state.range(0));
    const std::vector<Env> envs = randomPlanets(static_cast<std::size_t>(planetCount));
    PlanetTable planets(envs.size());
    for (std::size_t i = 0; i < envs.size(); ++i) {
        // Owners take turns: planets 0 and 16 belong to number 1, planet 15 to number 16.
        planets[i][col::Owner] = Cell::text("Empire number " + std::to_string(i % 16 + 1));
        planets[i][col::Grav] = Cell::text(CStr(RoundHalfEvenTo(envs[i].g, 2)));
        planets[i][col::Temp] = Cell::text(CStr(RoundHalfEven(envs[i].t)));
        planets[i][col::Rad] = Cell::text(CStr(RoundHalfEven(envs[i].r)));
    }
    RaceTable names;
    for (int r = 1; r <= MaxRaces; ++r)
        names(field::RaceName, r) = Cell::text("Empire number " + std::to_string(r));
    for (auto _ : state) {
        // Each pass starts from the names and fresh start values, so no ranges carry over from the
        // pass before; the copy and the resets are part of the time.
        RaceTable races = names;
        for (int r = 1; r <= MaxRaces; ++r)
            SetRangeStartValues(races, r);
        EstimateRanges(planets, planetCount, races, MaxRaces);
        benchmark::DoNotOptimize(races);
    }
    state.SetItemsProcessed(state.iterations() * planetCount);
}
BENCHMARK(BM_EstimateRanges)->Arg(1000)->Arg(4000);

} // namespace
} // namespace halvorn

BENCHMARK_MAIN();
