#include "analysis/border_grid.h"

#include "model/cell.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace halvorn {

namespace {

// Offsets 0..150 on one axis.
constexpr int Span = InfluenceReach + 1;
constexpr std::size_t MaxSources = std::numeric_limits<int16_t>::max();
constexpr int MaxStrength = 100;

// Rounded distance of every offset pair within reach, and the half-height of the disc that a
// source reaches at each distance limit.
struct DiscTables {
    // distance[adx * Span + ady]: rounded halves to even, 0 counted as 1.
    std::array<uint8_t, Span * Span> distance{};
    // rowReach[reach * Span + adx]: the largest ady whose distance is within reach, -1 for none.
    std::array<int16_t, Span * Span> rowReach{};
};

// The square root of a whole n never lies on a half, so it rounds to k exactly when
// k * k - k < n <= k * k + k: the tables need no floating point and are built by the compiler.
constexpr DiscTables buildDiscTables() {
    DiscTables tables;
    for (int adx = 0; adx < Span; ++adx) {
        int d = adx;
        for (int ady = 0; ady < Span; ++ady) {
            const int squared = adx * adx + ady * ady;
            while (squared > d * d + d)
                ++d;
            tables.distance[adx * Span + ady] = static_cast<uint8_t>(std::max(d, 1));
        }
    }
    // Distance grows with either offset, so a row's reach only shrinks with the distance limit.
    for (int adx = 0; adx < Span; ++adx) {
        int ady = Span - 1;
        for (int reach = Span - 1; reach >= 0; --reach) {
            while (ady >= 0 && tables.distance[adx * Span + ady] > reach)
                --ady;
            tables.rowReach[reach * Span + adx] = static_cast<int16_t>(ady);
        }
    }
    return tables;
}

constexpr DiscTables Disc = buildDiscTables();

// Weight x 100 in 16 bits, clamped.
int32_t weight100Of(int16_t weight) {
    return std::clamp<int32_t>(weight * 100, std::numeric_limits<int16_t>::min(),
                               std::numeric_limits<int16_t>::max());
}

// What the weight x 100 is divided by at rounded distance d: beyond 100 ly the divisor grows by
// 12 % of the excess for every light-year.
int32_t divisorAt(int32_t d) {
    return d <= 100 ? std::max(d, 1) : CLng(d * (1 + (d - 100) * 0.12));
}

// Contribution of one weight by rounded distance 0..150.
using ContributionRow = std::array<int32_t, Span>;
using DivisorRow = std::array<int32_t, Span>;

// A source made ready for the sweep.
struct SweepSource {
    int32_t x = 0;
    int32_t y = 0;
    int32_t race = 0;
    // The largest distance at which it still contributes something.
    int32_t reach = 0;
    // The first row whose coordinate is y or more.
    int32_t middle = 0;
    const int32_t* contribution = nullptr;
};

struct SweepPlan {
    int side = 0;
    int raceCount = 0;
    // 1 / GridCell, to guess lattice indices from coordinates.
    double cellsPerUnit = 0;
    // Map coordinate of column i and of row i alike.
    std::vector<int32_t> coord;
    // One row per distinct weight.
    std::vector<ContributionRow> rows;
    // Sorted by x, so that a column finds the sources near it by binary search.
    std::vector<SweepSource> sources;
};

DivisorRow makeDivisorRow() {
    DivisorRow divisors{};
    for (int d = 0; d < Span; ++d)
        divisors[d] = divisorAt(d);
    return divisors;
}

ContributionRow makeContributionRow(int16_t weight, const DivisorRow& divisors) {
    ContributionRow row{};
    const int32_t weight100 = weight100Of(weight);
    for (int d = 0; d < Span; ++d)
        row[d] = weight100 / divisors[d];
    return row;
}

// 0 when the weight contributes nothing at any distance.
int32_t reachOf(const ContributionRow& row) {
    int32_t reach = InfluenceReach;
    while (reach > 0 && row[reach] == 0)
        --reach;
    return reach;
}

std::vector<int16_t> distinctWeights(const std::vector<InfluenceSource>& sources) {
    std::vector<int16_t> weights;
    for (const InfluenceSource& s : sources)
        weights.push_back(s.Weight);
    std::sort(weights.begin(), weights.end());
    weights.erase(std::unique(weights.begin(), weights.end()), weights.end());
    return weights;
}

// The first lattice index whose coordinate is at least v. Coordinates are i x cell rounded, so
// the index follows from v almost always; a binary search settles any other case.
inline int firstAtLeast(const SweepPlan& plan, int64_t v) {
    const std::vector<int32_t>& coord = plan.coord;
    double guess = std::ceil((static_cast<double>(v) - 0.5) * plan.cellsPerUnit);
    if (guess <= 0 && coord.front() >= v)
        return 0;
    if (guess >= plan.side && coord.back() < v)
        return plan.side;
    if (guess > 0 && guess < plan.side) {
        int i = static_cast<int>(guess);
        if (coord[i - 1] < v && coord[i] >= v)
            return i;
    }
    return static_cast<int>(std::lower_bound(coord.begin(), coord.end(), v) - coord.begin());
}

// Lattice indices [first, last) whose coordinate lies in lo..hi.
std::pair<int, int> latticeRange(const SweepPlan& plan, int64_t lo, int64_t hi) {
    return {firstAtLeast(plan, lo), firstAtLeast(plan, hi + 1)};
}

// Sources of races above raceCount are left out: their scores are never compared.
SweepPlan makeSweepPlan(const std::vector<InfluenceSource>& sources, int raceCount,
                        const ViewState& view) {
    SweepPlan plan;
    plan.side = view.GridCount + 1;
    plan.raceCount = raceCount;
    plan.cellsPerUnit = 1 / view.GridCell;
    for (int i = 0; i < plan.side; ++i)
        plan.coord.push_back(CLng(i * view.GridCell));
    std::vector<int16_t> weights = distinctWeights(sources);
    const DivisorRow divisors = makeDivisorRow();
    for (int16_t weight : weights)
        plan.rows.push_back(makeContributionRow(weight, divisors));
    for (const InfluenceSource& s : sources) {
        std::size_t row =
            std::lower_bound(weights.begin(), weights.end(), s.Weight) - weights.begin();
        int32_t reach = reachOf(plan.rows[row]);
        if (s.Race > raceCount || reach == 0)
            continue;
        plan.sources.push_back(
            {s.X, s.Y, s.Race, reach, firstAtLeast(plan, s.Y), plan.rows[row].data()});
    }
    std::sort(plan.sources.begin(), plan.sources.end(),
              [](const SweepSource& a, const SweepSource& b) { return a.x < b.x; });
    return plan;
}

using WonCells = std::array<int64_t, MaxRaces + 1>;

// One worker's column buffers: race scores (race-major), best score and winner per row, and the
// rows each race touched in the current column (none when first >= last).
struct ColumnScratch {
    explicit ColumnScratch(const SweepPlan& plan)
        : scores(static_cast<std::size_t>(plan.raceCount) * plan.side), best(plan.side),
          winner(plan.side) {
        clearTouched(plan.side);
    }
    void clearTouched(int side) {
        first.fill(side);
        last.fill(0);
    }
    std::vector<int32_t> scores;
    std::vector<int32_t> best;
    std::vector<int32_t> winner;
    std::array<int, MaxRaces + 1> first{};
    std::array<int, MaxRaces + 1> last{};
    WonCells won{};
};

// Adds a source's contribution to the rows [from, to) that all lie on one side of it (rows with
// smaller coordinates, or rows at its coordinate and beyond), so the offset needs no sign test.
template <bool Below>
void addRows(int32_t* score, const int32_t* coord, int from, int to, const SweepSource& s,
             const uint8_t* distance) {
    // Locals, so that the stores into the scores cannot be taken to change them.
    const int32_t* contribution = s.contribution;
    const int32_t y = s.y;
    for (int j = from; j < to; ++j)
        score[j] += contribution[distance[Below ? coord[j] - y : y - coord[j]]];
}

// Adds every source within reach of column i to its race's scores.
void accumulateColumn(const SweepPlan& plan, int i, ColumnScratch& scratch) {
    const int32_t cx = plan.coord[i];
    auto begin =
        std::ranges::lower_bound(plan.sources, int64_t{cx} - InfluenceReach, {}, &SweepSource::x);
    auto end = std::ranges::upper_bound(begin, plan.sources.end(), int64_t{cx} + InfluenceReach, {},
                                        &SweepSource::x);
    for (auto s = begin; s != end; ++s) {
        int adx = std::abs(s->x - cx);
        if (adx > s->reach)
            continue;
        int rows = Disc.rowReach[s->reach * Span + adx];
        auto [first, last] = latticeRange(plan, int64_t{s->y} - rows, int64_t{s->y} + rows);
        const int middle = std::clamp(s->middle, first, last);
        const uint8_t* distance = &Disc.distance[adx * Span];
        int32_t* score = &scratch.scores[static_cast<std::size_t>(s->race - 1) * plan.side];
        addRows<false>(score, plan.coord.data(), first, middle, *s, distance);
        addRows<true>(score, plan.coord.data(), middle, last, *s, distance);
        if (first < last) {
            scratch.first[s->race] = std::min(scratch.first[s->race], first);
            scratch.last[s->race] = std::max(scratch.last[s->race], last);
        }
    }
}

// Gives each row of column i to its best race and clears the scores for the next column.
void settleColumn(const SweepPlan& plan, int i, ColumnScratch& scratch, BorderGrid& grid) {
    int top = plan.side;
    int bottom = 0;
    // Races in ascending order, a later one must score strictly more: ties go to the lower race
    // number, and a score of 0 never wins.
    int32_t* best = scratch.best.data();
    int32_t* winner = scratch.winner.data();
    for (int r = 1; r <= plan.raceCount; ++r) {
        int32_t* score = &scratch.scores[static_cast<std::size_t>(r - 1) * plan.side];
        const int first = scratch.first[r];
        const int last = scratch.last[r];
        for (int j = first; j < last; ++j) {
            const int32_t value = score[j];
            const bool better = value > best[j];
            best[j] = better ? value : best[j];
            winner[j] = better ? r : winner[j];
            score[j] = 0;
        }
        top = std::min(top, first);
        bottom = std::max(bottom, last);
    }
    for (int j = top; j < bottom; ++j) {
        if (const int32_t race = winner[j]; race > 0) {
            grid.owner[grid.index(i, j)] = static_cast<uint8_t>(race);
            grid.strength[grid.index(i, j)] =
                static_cast<uint8_t>(std::min(scratch.best[j], MaxStrength));
            ++scratch.won[race];
        }
        scratch.best[j] = 0;
        scratch.winner[j] = 0;
    }
    scratch.clearTouched(plan.side);
}

unsigned workerCount(unsigned requested, int side) {
    unsigned count = requested > 0 ? requested : UsableCpuCount();
    return std::clamp<unsigned>(count, 1, static_cast<unsigned>(side));
}

// One worker: the columns in order on the calling thread, each reported as it is done.
WonCells sweepColumnsInOrder(const SweepPlan& plan, BorderGrid& grid,
                             const GridProgress& progress) {
    ColumnScratch scratch(plan);
    for (int i = 0; i < plan.side; ++i) {
        accumulateColumn(plan, i, scratch);
        settleColumn(plan, i, scratch, grid);
        if (progress)
            progress(i, plan.side);
    }
    return scratch.won;
}

// Columns are handed out one at a time and each is written whole by the worker that took it, so
// the grid does not depend on the number of workers. The calling thread works as well and
// reports the finished columns in column order.
WonCells sweepColumns(const SweepPlan& plan, unsigned workers, BorderGrid& grid,
                      const GridProgress& progress) {
    if (workers <= 1)
        return sweepColumnsInOrder(plan, grid, progress);
    std::vector<ColumnScratch> scratch(workers, ColumnScratch(plan));
    std::vector<std::atomic<uint8_t>> finished(plan.side);
    std::atomic<int> nextColumn{0};
    int reported = 0;
    auto reportFinished = [&] {
        while (progress && reported < plan.side &&
               finished[reported].load(std::memory_order_acquire))
            progress(reported++, plan.side);
    };
    auto work = [&](unsigned worker, bool reports) {
        for (int i; (i = nextColumn.fetch_add(1, std::memory_order_relaxed)) < plan.side;) {
            accumulateColumn(plan, i, scratch[worker]);
            settleColumn(plan, i, scratch[worker], grid);
            finished[i].store(1, std::memory_order_release);
            if (reports)
                reportFinished();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned w = 1; w < workers; ++w)
            helpers.emplace_back(work, w, false);
        work(0, true);
    }
    reportFinished();
    WonCells won{};
    for (const ColumnScratch& s : scratch)
        for (int r = 1; r <= MaxRaces; ++r)
            won[r] += s.won[r];
    return won;
}

void addTerritory(RaceTable& races, const WonCells& won) {
    for (int r = 1; r <= MaxRaces; ++r) {
        if (won[r] > 0)
            races(field::Territory, r) =
                Cell::dbl(races(field::Territory, r).Val() + static_cast<double>(won[r]));
    }
}

} // namespace

namespace {

bool claimsTerritory(const PlanetRow& planet) {
    double soi = planet[col::SOI].Val();
    double race = planet[col::RaceIndex].Val();
    return soi > 0 && race >= 1 && CInt(race) <= MaxRaces;
}

std::size_t planetsInTable(const PlanetTable& planets, int32_t PlanetCount) {
    return std::min(planets.size(), static_cast<std::size_t>(std::max(PlanetCount, 0)));
}

} // namespace

unsigned UsableCpuCount() {
#ifdef __linux__
    // The affinity mask, which taskset and container limits narrow; the machine's count may be
    // far larger.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<InfluenceSource> BuildInfluenceSources(const PlanetTable& planets,
                                                   int32_t PlanetCount) {
    std::vector<InfluenceSource> sources;
    std::size_t count = planetsInTable(planets, PlanetCount);
    for (std::size_t p = 0; p < count && sources.size() < MaxSources; ++p) {
        const PlanetRow& planet = planets[p];
        if (!claimsTerritory(planet))
            continue;
        sources.push_back({CInt(planet[col::MapX].Val()), CInt(planet[col::MapY].Val()),
                           CInt(planet[col::SOI].Val()), CInt(planet[col::RaceIndex].Val())});
    }
    return sources;
}

std::size_t InfluenceSourcesLeftOut(const PlanetTable& planets, int32_t PlanetCount) {
    std::size_t count = planetsInTable(planets, PlanetCount);
    std::size_t claiming = 0;
    for (std::size_t p = 0; p < count; ++p)
        claiming += claimsTerritory(planets[p]) ? 1 : 0;
    return claiming > MaxSources ? claiming - MaxSources : 0;
}

int32_t InfluenceContribution(int16_t weight, int32_t d) {
    return weight100Of(weight) / divisorAt(d);
}

void ComputeBorderGrid(const PlanetTable& planets, int32_t PlanetCount, int32_t RaceCount,
                       const ViewState& view, BorderGrid& grid, RaceTable& races,
                       const GridProgress& progress) {
    ComputeBorderGridThreaded(planets, PlanetCount, RaceCount, view, grid, races, 0, progress);
}

void ComputeBorderGridThreaded(const PlanetTable& planets, int32_t PlanetCount, int32_t RaceCount,
                               const ViewState& view, BorderGrid& grid, RaceTable& races,
                               unsigned threadCount, const GridProgress& progress) {
    if (view.GridCount < 0 || !(view.GridCell > 0)) {
        grid.reset(-1);
        return;
    }
    grid.reset(view.GridCount);
    int raceCount = std::clamp(RaceCount, 0, MaxRaces);
    const SweepPlan plan =
        makeSweepPlan(BuildInfluenceSources(planets, PlanetCount), raceCount, view);
    if (progress)
        progress(0, plan.side);
    addTerritory(races, sweepColumns(plan, workerCount(threadCount, plan.side), grid, progress));
}

void ScaleTerritory(RaceTable& races, int32_t RaceCount, const ViewState& view) {
    double cellsPerSide = view.GridCount;
    double extent = view.MapExtent;
    for (int r = 1; r <= std::clamp(RaceCount, 0, MaxRaces); ++r) {
        Cell& territory = races(field::Territory, r);
        double cells = territory.Val();
        double area =
            view.GridCount > 0 ? Int(cells / (cellsPerSide * cellsPerSide) * (extent * extent)) : 0;
        territory = Cell::dbl(area);
    }
}

} // namespace halvorn
