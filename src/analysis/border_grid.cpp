#include "analysis/border_grid.h"

#include "model/cell.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace halvorn {

namespace {

// Offsets 0..150 on one axis, and -150..150 across a source.
constexpr int Span = InfluenceReach + 1;
constexpr int Across = 2 * InfluenceReach + 1;
constexpr std::size_t MaxSources = std::numeric_limits<int16_t>::max();
constexpr int MaxStrength = 100;

// Rounded distance of every offset pair within reach, and the half-height of the disc that a
// source reaches at each distance limit.
struct DiscTables {
    // distance[adx * Across + InfluenceReach + dy] for dy -150..150: rounded halves to even, 0
    // counted as 1. Both signs of dy are there, so a column of rows needs no sign test.
    std::array<uint8_t, Span * Across> distance{};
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
            const auto rounded = static_cast<uint8_t>(std::max(d, 1));
            tables.distance[adx * Across + InfluenceReach + ady] = rounded;
            tables.distance[adx * Across + InfluenceReach - ady] = rounded;
        }
    }
    // Distance grows with either offset, so a row's reach only shrinks with the distance limit.
    for (int adx = 0; adx < Span; ++adx) {
        int ady = Span - 1;
        for (int reach = Span - 1; reach >= 0; --reach) {
            while (ady >= 0 && tables.distance[adx * Across + InfluenceReach + ady] > reach)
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
    const int32_t* contribution = nullptr;
};

struct SweepPlan {
    int side = 0;
    int raceCount = 0;
    // 1 / GridCell: lattice cells per light-year.
    double cellsPerUnit = 0;
    // Map coordinate of column i and of row i alike.
    std::vector<int32_t> coord;
    // firstIndex[v - firstIndexFrom]: the first lattice index whose coordinate is at least v, for
    // the coordinates v that sources can ask about (see makeFirstIndex).
    int64_t firstIndexFrom = 0;
    std::vector<int32_t> firstIndex;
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

// Sources lie within 16 bits and reach rows up to Span beyond them: the coordinates asked about.
constexpr int64_t AskedLow = std::numeric_limits<int16_t>::min() - Span;
constexpr int64_t AskedHigh = std::numeric_limits<int16_t>::max() + Span + 1;

// The table covers the coordinates asked about that lie between the first lattice coordinate and
// one past the last; every coordinate below gives the first entry and every one above the last,
// and these are the right answers there.
void makeFirstIndex(SweepPlan& plan) {
    plan.firstIndexFrom = std::max<int64_t>(plan.coord.front(), AskedLow);
    const int64_t to =
        std::max(plan.firstIndexFrom, std::min<int64_t>(int64_t{plan.coord.back()} + 1, AskedHigh));
    plan.firstIndex.reserve(static_cast<std::size_t>(to - plan.firstIndexFrom + 1));
    int i = 0;
    for (int64_t v = plan.firstIndexFrom; v <= to; ++v) {
        while (i < plan.side && plan.coord[i] < v)
            ++i;
        plan.firstIndex.push_back(i);
    }
}

// The first lattice index whose coordinate is at least v, for v within AskedLow..AskedHigh.
inline int firstAtLeast(const SweepPlan& plan, int64_t v) {
    const int64_t last = static_cast<int64_t>(plan.firstIndex.size()) - 1;
    return plan.firstIndex[static_cast<std::size_t>(
        std::clamp<int64_t>(v - plan.firstIndexFrom, 0, last))];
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
    plan.coord.reserve(static_cast<std::size_t>(plan.side));
    for (int i = 0; i < plan.side; ++i)
        plan.coord.push_back(CLng(i * view.GridCell));
    makeFirstIndex(plan);
    const std::vector<int16_t> weights = distinctWeights(sources);
    const DivisorRow divisors = makeDivisorRow();
    plan.rows.reserve(weights.size());
    for (int16_t weight : weights)
        plan.rows.push_back(makeContributionRow(weight, divisors));
    plan.sources.reserve(sources.size());
    for (const InfluenceSource& s : sources) {
        std::size_t row =
            std::lower_bound(weights.begin(), weights.end(), s.Weight) - weights.begin();
        int32_t reach = reachOf(plan.rows[row]);
        if (s.Race > raceCount || reach == 0)
            continue;
        plan.sources.push_back({s.X, s.Y, s.Race, reach, plan.rows[row].data()});
    }
    std::sort(plan.sources.begin(), plan.sources.end(),
              [](const SweepSource& a, const SweepSource& b) { return a.x < b.x; });
    return plan;
}

// About how many cells the sweep visits: each source's disc of cells. Settling the columns costs
// about as much again, and no more than that.
double estimatedVisits(const SweepPlan& plan) {
    constexpr double QuarterTurn = 0.7853981633974483; // pi / 4: a disc's share of its square
    double visits = 0;
    for (const SweepSource& s : plan.sources) {
        const double across = std::min<double>(2 * s.reach * plan.cellsPerUnit + 1, plan.side);
        visits += QuarterTurn * across * across;
    }
    return visits;
}

using WonCells = std::array<int64_t, MaxRaces + 1>;
// Won cells of one column by race.
using ColumnWon = std::array<int32_t, MaxRaces + 1>;

// One thread's column buffers, a part of a block made for all threads: race scores (race-major),
// then the best score and the winner per row; and the rows each race touched in the current
// column (none when first >= last).
class ColumnScratch {
  public:
    // Whole cache lines, so that no two threads write to one.
    static std::size_t ints(const SweepPlan& plan) {
        constexpr std::size_t Line = 16;
        std::size_t used = (static_cast<std::size_t>(plan.raceCount) + 2) * plan.side;
        return (used + Line - 1) / Line * Line;
    }
    // Clears its part of the block, which is thus first touched by the thread that uses it.
    ColumnScratch(const SweepPlan& plan, int32_t* block)
        : m_side(static_cast<std::size_t>(plan.side)), m_best(block + plan.raceCount * m_side),
          m_block(block) {
        std::fill_n(m_block, ints(plan), 0);
        clearTouched();
    }
    int32_t* scores(int race) { return m_block + static_cast<std::size_t>(race - 1) * m_side; }
    int32_t* best() { return m_best; }
    int32_t* winner() { return m_best + m_side; }
    void clearTouched() {
        first.fill(static_cast<int>(m_side));
        last.fill(0);
    }
    std::array<int, MaxRaces + 1> first{};
    std::array<int, MaxRaces + 1> last{};

  private:
    std::size_t m_side;
    int32_t* m_best;
    int32_t* m_block;
};

// Adds a source's contribution to the rows [from, to), whose offsets from it lie within -150..150;
// `distance` points at the offset 0 of its column's distances.
void addRows(int32_t* score, const int32_t* coord, int from, int to, const SweepSource& s,
             const uint8_t* distance) {
    // Locals, so that the stores into the scores cannot be taken to change them.
    const int32_t* contribution = s.contribution;
    const int32_t y = s.y;
    for (int j = from; j < to; ++j)
        score[j] += contribution[distance[coord[j] - y]];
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
        const uint8_t* distance = &Disc.distance[adx * Across + InfluenceReach];
        addRows(scratch.scores(s->race), plan.coord.data(), first, last, *s, distance);
        if (first < last) {
            scratch.first[s->race] = std::min(scratch.first[s->race], first);
            scratch.last[s->race] = std::max(scratch.last[s->race], last);
        }
    }
}

// Gives each row of column i to its best race and clears the scores for the next column.
void settleColumn(const SweepPlan& plan, int i, ColumnScratch& scratch, BorderGrid& grid,
                  ColumnWon& won) {
    int top = plan.side;
    int bottom = 0;
    // Races in ascending order, a later one must score strictly more: ties go to the lower race
    // number, and a score of 0 never wins.
    int32_t* best = scratch.best();
    int32_t* winner = scratch.winner();
    for (int r = 1; r <= plan.raceCount; ++r) {
        int32_t* score = scratch.scores(r);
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
            grid.strength[grid.index(i, j)] = static_cast<uint8_t>(std::min(best[j], MaxStrength));
            ++won[race];
        }
        best[j] = 0;
        winner[j] = 0;
    }
    scratch.clearTouched();
}

// What a thread costs the process, starting and ending it, in visits of about a nanosecond each
// (settling included): about 90 microseconds, measured on the largest game in a fresh process.
constexpr double VisitsPerThread = 90000;

// n threads take about visits / n + n x VisitsPerThread, least at n = sqrt(visits /
// VisitsPerThread).
unsigned workerCount(unsigned requested, const SweepPlan& plan) {
    unsigned count = requested;
    if (count == 0) {
        const double worth = std::max(1.0, std::sqrt(estimatedVisits(plan) / VisitsPerThread));
        count = static_cast<unsigned>(std::min<double>(UsableCpuCount(), worth));
    }
    return std::clamp<unsigned>(count, 1, static_cast<unsigned>(plan.side));
}

// What the threads of one sweep share. Columns are handed out one at a time and each is written
// whole by the thread that took it, so the grid does not depend on the number of threads.
struct SweepWork {
    SweepWork(SweepPlan sweepPlan, unsigned workerCount, BorderGrid& target)
        : plan(std::move(sweepPlan)), workers(workerCount), grid(&target),
          finished(static_cast<std::size_t>(plan.side)), won(static_cast<std::size_t>(plan.side)),
          scratch(std::make_unique_for_overwrite<int32_t[]>(workers * ColumnScratch::ints(plan))) {}
    const SweepPlan plan;
    const unsigned workers;
    // Written only in the columns taken.
    BorderGrid* const grid;
    std::atomic<int> nextColumn{0};
    std::atomic<int> finishedCount{0};
    std::vector<std::atomic<uint8_t>> finished;
    // What the calling thread sleeps on while helpers finish the columns they took. A mutex and a
    // condition variable rather than atomic waiting, which can miss a wake-up where it falls
    // back on them itself (MinGW's standard library).
    std::mutex finishing;
    std::condition_variable columnFinished;
    std::vector<ColumnWon> won;
    // The column scratch of every thread in one block, left for each thread to clear.
    std::unique_ptr<int32_t[]> scratch;
};

void reportFinished(const SweepWork& work, const GridProgress& progress, int& reported) {
    while (progress && reported < work.plan.side &&
           work.finished[static_cast<std::size_t>(reported)].load(std::memory_order_acquire))
        progress(reported++, work.plan.side);
}

// Wakes the calling thread if it sleeps: taking the lock after the count has grown means it is
// either still to look at the count or already asleep.
void announceFinished(SweepWork& work) {
    { const std::lock_guard lock(work.finishing); }
    work.columnFinished.notify_one();
}

bool columnsLeft(const SweepWork& work) {
    return work.nextColumn.load(std::memory_order_relaxed) < work.plan.side;
}

// Takes columns until none is left, with the worker's own part of the scratch. A thread that
// allocates nothing also spares the system a memory arena of its own.
void sweepShare(SweepWork& work, unsigned worker, const GridProgress& progress, int& reported) {
    if (!columnsLeft(work))
        return;
    ColumnScratch scratch(work.plan, &work.scratch[worker * ColumnScratch::ints(work.plan)]);
    for (int i; (i = work.nextColumn.fetch_add(1, std::memory_order_relaxed)) < work.plan.side;) {
        const auto column = static_cast<std::size_t>(i);
        accumulateColumn(work.plan, i, scratch);
        settleColumn(work.plan, i, scratch, *work.grid, work.won[column]);
        work.finished[column].store(1, std::memory_order_release);
        work.finishedCount.fetch_add(1, std::memory_order_release);
        announceFinished(work);
        reportFinished(work, progress, reported);
    }
}

// Starts helpers 1 up to work.workers - 1 while columns are left; when the system starts no more
// threads, those running do the rest.
void startHelpers(SweepWork& work, std::vector<std::jthread>& helpers) {
    for (unsigned helper = 1; helper < work.workers && columnsLeft(work); ++helper) {
        try {
            helpers.emplace_back([&work, helper] {
                int unreported = 0;
                sweepShare(work, helper, {}, unreported);
            });
        } catch (const std::exception&) {
            return;
        }
    }
}

// Waits until every column is finished, reporting them as they come.
void awaitColumns(SweepWork& work, const GridProgress& progress, int& reported) {
    for (int done; (done = work.finishedCount.load(std::memory_order_acquire)) < work.plan.side;) {
        reportFinished(work, progress, reported);
        std::unique_lock lock(work.finishing);
        work.columnFinished.wait(
            lock, [&] { return work.finishedCount.load(std::memory_order_acquire) != done; });
    }
    reportFinished(work, progress, reported);
}

// The calling thread sweeps beside the helpers, then waits for the columns they took, reporting
// the finished columns in column order all along. The helpers are joined before it returns or
// throws: no helper outlives the call.
WonCells sweepColumns(SweepPlan plan, unsigned workers, BorderGrid& grid,
                      const GridProgress& progress) {
    SweepWork work(std::move(plan), workers, grid);
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(workers - 1);
        startHelpers(work, helpers);
        int reported = 0;
        try {
            sweepShare(work, 0, progress, reported);
            awaitColumns(work, progress, reported);
        } catch (...) {
            // From the progress report: no more columns are handed out, and the helpers, joined
            // as the exception leaves, finish those they took.
            work.nextColumn.store(work.plan.side);
            throw;
        }
    }
    WonCells won{};
    for (const ColumnWon& column : work.won)
        for (int r = 1; r <= MaxRaces; ++r)
            won[r] += column[r];
    return won;
}

void addTerritory(RaceTable& races, const WonCells& won) {
    for (int r = 1; r <= MaxRaces; ++r) {
        if (won[r] > 0)
            races(field::Territory, r) =
                Cell::dbl(races(field::Territory, r).Val() + static_cast<double>(won[r]));
    }
}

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
    SweepPlan plan = makeSweepPlan(BuildInfluenceSources(planets, PlanetCount), raceCount, view);
    if (progress)
        progress(0, plan.side);
    const unsigned workers = workerCount(threadCount, plan);
    addTerritory(races, sweepColumns(std::move(plan), workers, grid, progress));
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
