// Full map redraw on a large synthetic game: 945 planets over 1600 light-years, 16 races,
// the territory grid computed from them, on a 1002-pixel picture.

#include "analysis/border_grid.h"
#include "model/state.h"
#include "offscreen_main.h"
#include "render/border_drawing.h"
#include "render/redraw_map.h"
#include "surface/image_surface.h"

#include <QGuiApplication>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace halvorn {
namespace {

// The surface and the grid pen width both take this value, so they stay matched when it changes.
constexpr int PicturePixels = 1002;

struct BenchGame {
    ProgramState program;
    MainWindowState window;
};

// Every draw comes from the one shared generator, so adding, removing or reordering a pick changes
// all later planets and makes timings incomparable with earlier runs.
void fillPlanet(PlanetRow& planet, std::mt19937_64& random, int number) {
    // Both ends are included: pick(-45, 100) takes the remainder by 146, 0 to 145, and shifts it
    // down by 45. It needs lo <= hi, as hi = lo - 1 would divide by zero.
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(random() % (hi - lo + 1)); };
    planet[col::Number] = Cell::int16(number);
    planet[col::MapX] = Cell::int32(pick(1, 1599));
    planet[col::MapY] = Cell::int32(pick(1, 1599));
    planet[col::Name] = Cell::text("Planet " + std::to_string(number));
    int age = pick(-1, 12); // -1: never reported
    // Ownership is drawn separately below, so a planet without these report cells can still have
    // an owner.
    if (age >= 0) {
        planet[col::ReportAge] = Cell::dbl(age);
        planet[col::AgeText] = Cell::text(age == 0 ? "Current" : Str(age) + " years old");
        planet[col::Hab] = Cell::dbl(pick(-45, 100));
        planet[col::IronMC] = Cell::text(std::to_string(pick(1, 120)));
    }
    bool owned = pick(0, 99) < 60;
    planet[col::RaceIndex] = Cell::int32(owned ? pick(1, MaxRaces) : 0);
    // The second draw happens only for owned planets, so unowned ones use up fewer random numbers.
    planet[col::Starbase] = Cell::text(owned && pick(0, 99) < 25 ? "Space Station" : "None");
    if (!owned)
        return;
    int race = static_cast<int>(planet[col::RaceIndex].number());
    planet[col::Owner] = Cell::text("Race " + std::to_string(race));
    // Mostly small colonies, a few large worlds; the SOI follows from them as in the game.
    double u = static_cast<double>(random() % 1000000) / 1000000;
    // Squaring u favours small values: u = 0.5 gives 501000, about a quarter of the maximum rather
    // than half.
    double population = 1000 + 2000000 * u * u;
    double defence = pick(0, 9792) / 100.0;
    // Full defence, 97.92, costs nothing and zero defence costs 0.2, so the weight runs from 0.5
    // to 0.7 without a starbase and from 0.8 to 1.0 with one.
    double weight = (planet[col::Starbase].equals(std::string_view("None")) ? 0.7 : 1.0) -
                    (97.92 - defence) / 489.6;
    // A population of 501000 counts as 50; at weight 0.65 that is 32.5, cut to 32. Populations
    // below 100000 count as 10.
    double soi = Int(weight * std::max(10.0, Int(population / 10000)));
    planet[col::Population] = Cell::text(CStr(Int(population)));
    planet[col::SOI] = Cell::dbl(std::min(soi, 100.0));
    planet[col::Resources] = Cell::text(std::to_string(pick(1, 2000)));
    planet[col::Mines] = Cell::text(std::to_string(pick(0, 800)));
    planet[col::IronMR] = Cell::text(std::to_string(pick(0, 200)));
    // Only planets of the race named as the player's own in Game() get scan ranges.
    if (race == 1) {
        planet[col::ScanRange] = Cell::dbl(pick(50, 250));
        planet[col::ScanRange2] = Cell::dbl(pick(0, 150));
    }
}

// The worst case for the grid drawing: owners in blocks of 50 x 50 cells with a few gaps and a
// strength that changes from each cell to the next, so no two neighbours share a colour.
void fillPatternGrid(BorderGrid& grid, int32_t gridCount) {
    grid.reset(gridCount);
    for (int i = 0; i <= gridCount; ++i)
        for (int j = 0; j <= gridCount; ++j) {
            // One cell in ten is skipped, such as (0, 0) and (1, 7), and keeps what reset left
            // there.
            if ((i * 31 + j * 17) % 10 == 0)
                continue;
            std::size_t cell = grid.index(i, j);
            // The owner moves on by 1 per block along i and by 3 along j, wrapping within 1 to
            // MaxRaces: cell (120, 60) gets 1 + (2 + 3) = 6.
            grid.owner[cell] = static_cast<uint8_t>(1 + (i / 50 + (j / 50) * 3) % MaxRaces);
            // Strength stays within 1 to 100 and shifts by 7 or 13 modulo 100 between adjacent
            // cells.
            grid.strength[cell] = static_cast<uint8_t>(1 + (i * 7 + j * 13) % 100);
        }
}

// Built once, on the first call. The benchmarks copy it before changing buttons or the grid, so
// each starts from the same game.
const BenchGame& Game() {
    static const BenchGame game = [] {
        BenchGame g;
        std::mt19937_64 random(945);
        g.window.planets.resize(945);
        for (int p = 0; p < 945; ++p)
            fillPlanet(g.window.planets[p], random, p + 1);
        g.window.PlanetCount = 945;
        g.window.OwnRaceName = "Race 1";
        SetUniverseSize(g.window.view, 2650); // 1700 light-years across
        RaceTable races;
        // The planets and the universe size must be set before this call, which reads both to fill
        // the grid.
        ComputeBorderGridThreaded(g.window.planets, g.window.PlanetCount, MaxRaces, g.window.view,
                                  g.window.borderGrid, races, 0);
        g.window.loadedGame.emplace().ReportFormat = FormatPerPlayer;
        for (int r = 1; r <= MaxRaces; ++r)
            g.program.RaceColours[r] = {(r * 97) % 256, (r * 53 + 100) % 256, (r * 151) % 256};
        g.window.DrawColours = {
            Rgb{},          Rgb{255, 255, 255}, Rgb{255, 0, 0},   Rgb{0, 255, 0},
            Rgb{0, 0, 255}, Rgb{255, 255, 0},   Rgb{0, 255, 255}, Rgb{255, 0, 255}};
        g.window.buttons.ticked.fill(true);
        g.window.buttons.ticked[ov::ClearMap] = false;
        g.window.buttons.ticked[ov::ZoomIn] = false;
        return g;
    }();
    return game;
}

RenderContext benchContext(BenchGame& game, Surface& surface) {
    RenderContext ctx(game.window, game.program, surface);
    ctx.gridPenWidth =
        GridPenWidth(PicturePixels * 15.0, PicturePixels); // 96 dpi: 15 twips per pixel
    // Static because the context keeps only a pointer to it, which must stay valid after this
    // function returns.
    static const AnnotationFileText annotations{
        AnnotationFileState::Read,
        "L,100,200,900,1200,2\r\nC,800,800,120,7\r\nT,400,300,Home,12\r\n", ""};
    ctx.annotationFileAsRead = &annotations;
    return ctx;
}

void BM_FullRedraw(benchmark::State& state) {
    BenchGame game = Game();
    ImageSurface surface(PicturePixels, PicturePixels);
    RenderContext ctx = benchContext(game, surface);
    for (auto _ : state) {
        RedrawMap(ctx);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}
// Wall-clock time also covers work done on other threads, which the main thread's CPU time would
// miss.
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 0: the computed grid; 1: the worst-case pattern.
void BM_TerritoryGridOnly(benchmark::State& state) {
    BenchGame game = Game();
    // The pattern replaces the computed grid in this local copy only, with the view's own cell
    // count.
    if (state.range(0) == 1)
        fillPatternGrid(game.window.borderGrid, game.window.view.GridCount);
    ImageSurface surface(PicturePixels, PicturePixels);
    RenderContext ctx = benchContext(game, surface);
    for (auto _ : state) {
        DrawTerritoryGrid(ctx);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}
BENCHMARK(BM_TerritoryGridOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One overlay button at a time, to see where a full redraw spends its time.
void BM_SingleOverlay(benchmark::State& state) {
    BenchGame game = Game();
    // Clearing all buttons first leaves the one picked by the argument as the only one ticked.
    game.window.buttons.ticked.fill(false);
    game.window.buttons.ticked[static_cast<std::size_t>(state.range(0))] = true;
    ImageSurface surface(PicturePixels, PicturePixels);
    RenderContext ctx = benchContext(game, surface);
    for (auto _ : state) {
        RedrawMap(ctx);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}
BENCHMARK(BM_SingleOverlay)
    ->DenseRange(ov::Universe, ov::DisplayHVN)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace halvorn

int main(int argc, char** argv) {
    return halvorn::RunBenchmarksOffscreen<QGuiApplication>(argc, argv);
}
