/*
 * Checks the border grid, which gives each map cell to the race with the strongest pull there and
 * counts the cells won as that race's Territory, by hand-worked cases and by comparison with a
 * literal computation. Helpers at the top build planets and views, run either computation into a
 * fresh grid and race table, and name the first difference between two results. The tests then go
 * from grid storage through influence sources and the falloff with distance to whole sweeps,
 * random universes and the scaling of Territory to area. The Linux part reads the process's
 * threads from /proc and narrows its CPU affinity to see when helper threads start and that they
 * have ended.
 */
#include "analysis/border_grid.h"
#include "testing/border_grid_literal.h"
#include "testing/border_grid_universe.h"
#include "view/map_coordinates.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sched.h>
#endif

namespace halvorn {
namespace {

// SOI and race come as cells rather than numbers, so that a test can leave either one empty or
// choose its numeric type.
PlanetRow Planet(double mapX, double mapY, Cell soi, Cell race) {
    PlanetRow planet;
    planet[col::MapX] = Cell::dbl(mapX);
    planet[col::MapY] = Cell::dbl(mapY);
    planet[col::SOI] = std::move(soi);
    planet[col::RaceIndex] = std::move(race);
    return planet;
}

PlanetRow Owned(double mapX, double mapY, double soi, int race) {
    return Planet(mapX, mapY, Cell::dbl(soi), Cell::int32(race));
}

// A grid whose cell points are the whole map coordinates 0..gridCount.
ViewState UnitView(int32_t gridCount) {
    // Cell points run from 0 to gridCount inclusive, so the grid has gridCount + 1 cells a side:
    // UnitView(20) gives 21 columns.
    ViewState view;
    view.MapExtent = 1000 + gridCount;
    view.GridCell = 1;
    view.GridCount = gridCount;
    return view;
}

// Both outputs of one sweep. The grid is rebuilt by a sweep, while Territory is added to, so a
// comparison needs a fresh or equally prepared table for each run.
struct GridResult {
    BorderGrid grid;
    RaceTable races;
};

// Starts from an empty race table, so that Territory holds this sweep's cells alone; `threads` is
// handed on unchanged.
GridResult Fast(const PlanetTable& planets, int32_t raceCount, const ViewState& view,
                unsigned threads = 0) {
    GridResult result;
    ComputeBorderGridThreaded(planets, static_cast<int32_t>(planets.size()), raceCount, view,
                              result.grid, result.races, threads);
    return result;
}

// The reference result for the same input, with a race table of its own so that neither
// computation adds to the other's counts.
GridResult Literal(const PlanetTable& planets, int32_t raceCount, const ViewState& view) {
    GridResult result;
    ComputeBorderGridLiteral(planets, static_cast<int32_t>(planets.size()), raceCount, view,
                             result.grid, result.races);
    return result;
}

// "" when both agree, otherwise the first difference.
std::string Difference(const GridResult& fast, const GridResult& literal) {
    std::ostringstream out;
    // The sizes are compared first because the loop below indexes both grids by the literal one's
    // side. Once anything has been written, tellp() is no longer 0 and the later loops do not run.
    if (fast.grid.GridCount != literal.grid.GridCount)
        out << "GridCount " << fast.grid.GridCount << " vs " << literal.grid.GridCount;
    for (int i = 0; out.tellp() == 0 && i < literal.grid.side(); ++i) {
        for (int j = 0; j < literal.grid.side(); ++j) {
            if (fast.grid.ownerAt(i, j) != literal.grid.ownerAt(i, j) ||
                fast.grid.strengthAt(i, j) != literal.grid.strengthAt(i, j)) {
                out << "cell (" << i << ", " << j << "): " << fast.grid.ownerAt(i, j) << "/"
                    << fast.grid.strengthAt(i, j) << " vs " << literal.grid.ownerAt(i, j) << "/"
                    << literal.grid.strengthAt(i, j);
                // Leaves the inner loop only; the outer one ends by its tellp() condition.
                break;
            }
        }
    }
    // Goes through all MaxRaces rows, not just the races in play, so that a write to a row beyond
    // the race count shows up as well.
    for (int r = 1; out.tellp() == 0 && r <= MaxRaces; ++r) {
        const Cell& a = fast.races(field::Territory, r);
        const Cell& b = literal.races(field::Territory, r);
        // Emptiness is compared apart from the value: a race that never won a cell has an empty
        // Territory, which must not pass for a counted 0.
        if (a.isEmpty() != b.isEmpty() || a.Val() != b.Val())
            out << "Territory of race " << r << ": '" << a.textForm() << "' vs '" << b.textForm()
                << "'";
    }
    return out.str();
}

TEST(BorderGrid, ResetGivesZeroedCellsAndCopiesAreTheirOwn) {
    auto allZero = [](const CellBytes& bytes) {
        return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
    };
    BorderGrid grid;
    EXPECT_TRUE(grid.owner.empty());
    // Twice the same count: the second reset keeps the memory and must clear what was written.
    struct Case {
        int32_t gridCount;
        std::size_t cells;
    } cases[] = {{3, 16}, {3, 16}, {40, 41 * 41}, {0, 1}, {-1, 0}};
    // One grid goes through all cases in turn, so each reset meets the cells the previous case
    // left behind, both when growing (16 to 1681 cells) and when shrinking to 1 and to none.
    for (const Case& c : cases) {
        grid.reset(c.gridCount);
        ASSERT_EQ(grid.owner.size(), c.cells) << c.gridCount;
        ASSERT_EQ(grid.strength.size(), c.cells);
        EXPECT_TRUE(allZero(grid.owner) && allZero(grid.strength)) << c.gridCount;
        if (c.cells == 0)
            continue;
        // Dirties the last owner and the first strength, which the next reset has to clear. With a
        // grid count of 0 both are the single cell's.
        grid.owner[grid.index(c.gridCount, c.gridCount)] = 7;
        grid.strength[0] = 55;
        BorderGrid copy = grid;
        EXPECT_EQ(copy, grid);
        copy.owner[grid.index(c.gridCount, c.gridCount)] = 8;
        EXPECT_NE(copy, grid);
        EXPECT_EQ(grid.ownerAt(c.gridCount, c.gridCount), 7);
        // After the move `copy` has no cells until it is assigned again, which must make it a full
        // grid equal to `grid`.
        BorderGrid moved = std::move(copy);
        EXPECT_EQ(moved.ownerAt(c.gridCount, c.gridCount), 8);
        EXPECT_TRUE(copy.owner.empty());
        copy = grid;
        EXPECT_EQ(copy, grid);
    }
}

// Coordinates and SOI are rounded to whole numbers with halves going to the even neighbour: 2.5,
// 3.5 and 4.5 become 2, 4 and 4. The test for a populated planet looks at the SOI before rounding,
// so 0.4 still gives a source, of weight 0. Coordinates beyond 16 bits are held at the limit,
// 40000 becoming 32767.
TEST(BuildInfluenceSources, TakesPopulatedOwnedPlanetsInOrderRoundedToEven) {
    PlanetTable planets = {
        Owned(2.5, 3.5, 4.5, 2),                        // halves to even
        Planet(10, 10, Cell(), Cell::int32(1)),         // no SOI
        Planet(11, 11, Cell::int32(0), Cell::int32(1)), // SOI 0
        Planet(12, 12, Cell::dbl(50), Cell::int16(0)),  // populated but unowned
        Owned(13, 13, 0.4, 3),                          // SOI above 0, weight 0
        Owned(14, 14, 60, 17),                          // no such race
        Owned(-7, 40000, 100, 16),                      // beyond 16 bits
        Owned(1, 2, 30, 1),                             // left out by the count
    };
    std::vector<InfluenceSource> expected = {{2, 4, 4, 2}, {13, 13, 0, 3}, {-7, 32767, 100, 16}};
    EXPECT_EQ(BuildInfluenceSources(planets, 7), expected);
    EXPECT_TRUE(BuildInfluenceSources(planets, 0).empty());
    // A count above the table's eight rows is held to the rows there are; the eighth planet now
    // joins the three sources expected above.
    EXPECT_EQ(BuildInfluenceSources(planets, 100).size(), 4u);
    EXPECT_EQ(InfluenceSourcesLeftOut(planets, 100), 0u);
}

TEST(BuildInfluenceSources, SaysHowManyClaimingPlanetsBeyond32767AreLeftOut) {
    struct Case {
        int claiming;
        int idle; // planets that claim nothing do not count
        std::size_t leftOut;
    } cases[] = {{32767, 10, 0}, {32768, 0, 1}, {32780, 5, 13}};
    // The idle planets come first, so that a limit on rows would show: with 10 idle and 32767
    // claiming planets nothing may be left out, although the table has 32777 rows. With 32780
    // claiming planets, 13 are left out.
    for (const Case& c : cases) {
        PlanetTable planets;
        for (int i = 0; i < c.idle; ++i)
            planets.push_back(Planet(5, 5, Cell(), Cell::int32(1)));
        for (int i = 0; i < c.claiming; ++i)
            planets.push_back(Owned(i % 400, i / 400, 10, 1 + i % 16));
        int32_t count = static_cast<int32_t>(planets.size());
        EXPECT_EQ(BuildInfluenceSources(planets, count).size(),
                  std::min<std::size_t>(c.claiming, 32767));
        EXPECT_EQ(InfluenceSourcesLeftOut(planets, count), c.leftOut) << c.claiming;
    }
}

// Up to 100 ly the contribution is 100 times the weight, held to 32767, divided by the distance
// and cut to a whole number; distance 0 counts as 1. The cap comes before the division: weight
// 32767 at 2 ly gives 32767 / 2 = 16383. Beyond 100 ly the divisor grows faster than the distance:
// at 150 ly it is 1050, so weight 100 gives 10000 / 1050 = 9 and weight 5 gives 0.
TEST(InfluenceContribution, FallsFasterBeyondOneHundredLightYears) {
    struct Case {
        int16_t weight;
        int32_t d;
        int32_t contribution;
    } cases[] = {
        {100, 0, 10000}, {100, 1, 10000}, {100, 100, 100}, {100, 101, 88},
        {100, 120, 24},  {100, 125, 20},  {100, 150, 9},   {5, 150, 0},
        {5, 125, 1},     {1, 100, 1},     {400, 1, 32767}, {32767, 2, 16383},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InfluenceContribution(c.weight, c.d), c.contribution)
            << "weight " << c.weight << " at " << c.d;
}

// One source at the map origin; the cell (i, j) of a unit grid lies at distance sqrt(i^2 + j^2).
TEST(ComputeBorderGrid, SingleSourceStrengthFollowsDistance) {
    struct Case {
        double weight;
        int i;
        int j;
        int strength; // 0: unowned
    } cases[] = {
        {1, 0, 0, 100},                                         // distance 0 counts as 1: 100 / 1
        {1, 1, 0, 100},     {1, 2, 0, 50},    {100, 0, 0, 100}, // 10000 capped at 100
        {100, 100, 0, 100}, {1, 100, 0, 1},   {100, 101, 0, 88}, {100, 120, 0, 24},
        {100, 125, 0, 20},  {100, 150, 0, 9}, {100, 150, 10, 9}, // 150.33 rounds to 150
        {100, 107, 107, 0}, // 151.32 rounds to 151, although inside the box
        {100, 151, 0, 0},   // outside the box
        {5, 150, 0, 0},     // 500 / 1050 gives 0: nobody
        {5, 125, 0, 1},
    };
    // The grid of 161 cells a side reaches past the 150 ly limit, so the cells just inside and
    // just outside it can both be asked for.
    for (const Case& c : cases) {
        GridResult result = Fast({Owned(0, 0, c.weight, 1)}, 1, UnitView(160));
        EXPECT_EQ(result.grid.strengthAt(c.i, c.j), c.strength)
            << "weight " << c.weight << " cell " << c.i << ", " << c.j;
        // Owner and strength go together: a cell whose best contribution is 0 belongs to nobody,
        // even within reach of a source.
        EXPECT_EQ(result.grid.ownerAt(c.i, c.j), c.strength > 0 ? 1 : 0);
    }
}

TEST(ComputeBorderGrid, EqualScoresGoToTheLowerRace) {
    // Race 2 comes first in planet order; cell (5, 0) is 5 ly from both, cell (4, 0) is nearer
    // to race 2 and cell (6, 0) nearer to race 1.
    PlanetTable planets = {Owned(0, 0, 50, 2), Owned(10, 0, 50, 1)};
    // At cell (5, 0) both races score 50 * 100 / 5 = 1000, and race 1 wins although race 2's
    // planet is listed first. At (4, 0) race 2 has 5000 / 4 = 1250 against 5000 / 6 = 833.
    GridResult result = Fast(planets, 2, UnitView(20));
    EXPECT_EQ(result.grid.ownerAt(5, 0), 1);
    EXPECT_EQ(result.grid.ownerAt(4, 0), 2);
    EXPECT_EQ(result.grid.ownerAt(6, 0), 1);
    // A source on the cell point counts as 1 ly away, so it ties with one 1 ly away.
    GridResult onPoint = Fast({Owned(3, 3, 100, 2), Owned(4, 3, 100, 1)}, 2, UnitView(10));
    // Both races score 10000 here, one at distance 0 and one at distance 1. The strength shown is
    // capped at 100, but the cell is decided on the scores.
    EXPECT_EQ(onPoint.grid.ownerAt(3, 3), 1);
    EXPECT_EQ(onPoint.grid.strengthAt(3, 3), 100);
}

TEST(ComputeBorderGrid, CountsWonCellsAsTerritory) {
    // Weight 1 reaches 100 ly (100 / d stays 1 or more): a quarter disc in the corner.
    GridResult result = Fast({Owned(0, 0, 1, 1), Owned(300, 300, 5, 2)}, 2, UnitView(300));
    // Indexed by owner, so element 0 gathers the unowned cells. The sources are about 424 ly
    // apart, too far to contest a cell.
    int owned[3] = {};
    for (int i = 0; i <= 300; ++i)
        for (int j = 0; j <= 300; ++j)
            ++owned[result.grid.ownerAt(i, j)];
    EXPECT_EQ(result.races(field::Territory, 1).Val(), owned[1]);
    EXPECT_EQ(result.races(field::Territory, 2).Val(), owned[2]);
    EXPECT_GT(owned[1], 0);
    EXPECT_GT(owned[2], 0);
    // A race that wins nothing keeps an empty Territory cell rather than a 0.
    EXPECT_TRUE(result.races(field::Territory, 3).isEmpty());
}

// A valid grid without claims still gets its full 51 by 51 cells, all zero, in contrast to an
// invalid grid, which ends up with no cells.
TEST(ComputeBorderGrid, WithoutSourcesEveryCellStaysUnowned) {
    PlanetTable planets = {Planet(5, 5, Cell(), Cell::int16(0)),
                           Planet(6, 6, Cell::int32(0), Cell::int32(1)),
                           Planet(7, 7, Cell::dbl(80), Cell::int16(0))}; // populated, unowned
    GridResult result = Fast(planets, 1, UnitView(50));
    EXPECT_EQ(result.grid.GridCount, 50);
    ASSERT_EQ(result.grid.owner.size(), 51u * 51u);
    ASSERT_EQ(result.grid.strength.size(), 51u * 51u);
    EXPECT_EQ(std::count(result.grid.owner.begin(), result.grid.owner.end(), 0), 51 * 51);
    EXPECT_EQ(std::count(result.grid.strength.begin(), result.grid.strength.end(), 0), 51 * 51);
    for (int r = 1; r <= MaxRaces; ++r)
        EXPECT_TRUE(result.races(field::Territory, r).isEmpty());
}

TEST(ComputeBorderGrid, RacesAboveTheRaceCountClaimNothing) {
    // With a race count of 1 the planet of race 2 is ignored even on its own cell: race 1 takes
    // (5, 5) from about 49 ly away, with 5000 / 49 = 102.
    GridResult result = Fast({Owned(5, 5, 50, 2), Owned(40, 40, 50, 1)}, 1, UnitView(50));
    EXPECT_EQ(result.grid.ownerAt(5, 5), 1);
    EXPECT_TRUE(result.races(field::Territory, 2).isEmpty());
}

// A negative grid count or a cell size that is not above 0 gives a grid count of -1, no cells, no
// Territory and no progress report. NaN has its own case because every ordered comparison with it
// is false, so a plain test for `<= 0` would let it through.
TEST(ComputeBorderGrid, InvalidGridGivesAnEmptyGrid) {
    struct Case {
        int32_t gridCount;
        double gridCell;
    } cases[] = {{-1, 1}, {10, 0}, {10, -2}, {10, std::nan("")}};
    for (const Case& c : cases) {
        ViewState view = UnitView(c.gridCount);
        view.GridCell = c.gridCell;
        int calls = 0;
        BorderGrid grid;
        // Gives the grid old cells first, so that a sweep returning early without clearing them
        // would be noticed.
        grid.reset(3);
        RaceTable races;
        ComputeBorderGrid({Owned(0, 0, 50, 1)}, 1, 1, view, grid, races,
                          [&](int, int) { ++calls; });
        EXPECT_EQ(grid.GridCount, -1);
        EXPECT_TRUE(grid.owner.empty());
        EXPECT_TRUE(races(field::Territory, 1).isEmpty());
        EXPECT_EQ(calls, 0);
    }
}

TEST(ComputeBorderGrid, ReportsEveryColumnInOrderOnTheCallingThread) {
    PlanetTable planets = MakeRandomUniverse({.seed = 3, .planets = 60, .races = 4, .high = 100});
    for (unsigned threads : {1u, 4u}) {
        // Filled without a lock, which relies on the very rule under test, that the reports come
        // on the calling thread.
        std::vector<std::pair<int, int>> calls;
        bool elsewhere = false;
        const std::thread::id caller = std::this_thread::get_id();
        BorderGrid grid;
        RaceTable races;
        ComputeBorderGridThreaded(planets, 60, 4, UnitView(20), grid, races, threads,
                                  [&](int value, int maximum) {
                                      elsewhere = elsewhere || std::this_thread::get_id() != caller;
                                      calls.emplace_back(value, maximum);
                                  });
        // The sweep opens with (0, side) and then reports each column by its index, so value 0
        // comes twice: 22 calls for 21 columns. The order must hold with four threads too,
        // whichever column is finished first.
        std::vector<std::pair<int, int>> expected = {{0, 21}};
        for (int i = 0; i <= 20; ++i)
            expected.emplace_back(i, 21);
        EXPECT_EQ(calls, expected) << threads << " threads";
        EXPECT_FALSE(elsewhere);
    }
}

// The grid may go as soon as the call has thrown: no helper may still be writing into it, which
// the address sanitizer build would catch.
TEST(ComputeBorderGrid, AProgressReportThatThrowsPassesOnAndLeavesTheGrid) {
    PlanetTable planets = MakeRandomUniverse({.seed = 14, .planets = 945, .races = 16});
    ViewState view;
    // 2599 gives a MapExtent of 2600, a map 1600 ly wide.
    SetUniverseSize(view, 2599);
    for (unsigned threads : {1u, 8u}) {
        // Held by pointer so that the grid and race table can be freed right after the throw,
        // while a helper still at work would be writing into them.
        auto result = std::make_unique<GridResult>();
        int reports = 0;
        EXPECT_THROW(ComputeBorderGridThreaded(planets, static_cast<int32_t>(planets.size()), 16,
                                               view, result->grid, result->races, threads,
                                               [&](int value, int) {
                                                   ++reports;
                                                   if (value == 3)
                                                       throw std::runtime_error("cancelled");
                                               }),
                     std::runtime_error)
            << threads << " threads";
        EXPECT_EQ(reports, 5) << threads << " threads"; // (0, side), then columns 0 to 3
        result.reset();
    }
}

TEST(ComputeBorderGrid, SameResultForEveryThreadCount) {
    PlanetTable planets = MakeRandomUniverse({.seed = 11, .planets = 400, .races = 9});
    ViewState view;
    SetUniverseSize(view, 2599);
    // The run on one thread is the reference. The other counts include 7, which seldom divides the
    // work evenly, and 40, likely more than the machine has CPUs.
    GridResult one = Fast(planets, 9, view, 1);
    for (unsigned threads : {2u, 7u, 16u, 40u})
        EXPECT_EQ(Difference(Fast(planets, 9, view, threads), one), "") << threads << " threads";
}

TEST(ComputeBorderGrid, AddsToTerritoryAlreadyCounted) {
    PlanetTable planets = MakeRandomUniverse({.seed = 5, .planets = 40, .races = 3, .high = 200});
    GridResult fast;
    // Must be set before `literal` is copied from `fast`, so that both sweeps start from the same
    // 7 cells. Territory is not cleared by a sweep; a caller wanting this sweep's count alone has
    // to pass an empty table.
    fast.races(field::Territory, 2) = Cell::int32(7);
    GridResult literal = fast;
    ComputeBorderGrid(planets, 40, 3, UnitView(200), fast.grid, fast.races);
    ComputeBorderGridLiteral(planets, 40, 3, UnitView(200), literal.grid, literal.races);
    EXPECT_EQ(Difference(fast, literal), "");
    EXPECT_GT(fast.races(field::Territory, 2).Val(), 7);
}

// One input of the comparison with the literal computation. raceCount stands apart from the
// shape's own number of races, so that a universe can hold planets of races beyond the count.
struct RandomCase {
    UniverseShape shape;
    int32_t raceCount;
    // Either a map width for the usual grid of 650 cells, or a grid of its own.
    int32_t mapWidth;
    double gridCell;
    // Read, like gridCell, only when mapWidth is 0.
    int32_t gridCount;
};

// GoogleTest finds this operator through the type's namespace and prints a failing case with it
// instead of its raw bytes. The cells are counted per side, hence the + 1.
std::ostream& operator<<(std::ostream& out, const RandomCase& c) {
    out << "seed " << c.shape.seed << ", " << c.shape.planets << " planets, ";
    if (c.mapWidth > 0)
        return out << "map " << c.mapWidth << " ly wide";
    return out << c.gridCount + 1 << " cells of " << c.gridCell << " ly";
}

class BorderGridMatchesLiteral : public testing::TestWithParam<RandomCase> {};

// Strengths, owners and Territory have to be equal, not merely close, so a change to the rounding
// or the tie rule of the fast sweep fails here.
TEST_P(BorderGridMatchesLiteral, SameGridAndTerritory) {
    const RandomCase& c = GetParam();
    PlanetTable planets = MakeRandomUniverse(c.shape);
    ViewState view;
    if (c.mapWidth > 0) {
        // The size passed is one less than the resulting MapExtent: a width of 1600 passes 2599
        // and gives 2600, as the next line asserts.
        SetUniverseSize(view, 999 + c.mapWidth);
        ASSERT_EQ(view.MapExtent, 1000 + c.mapWidth);
    } else {
        view.GridCell = c.gridCell;
        view.GridCount = c.gridCount;
    }
    GridResult literal = Literal(planets, c.raceCount, view);
    EXPECT_EQ(Difference(Fast(planets, c.raceCount, view), literal), "");
}

UniverseShape Shape(uint64_t seed, int planets, int races, int32_t low, int32_t high) {
    return {.seed = seed, .planets = planets, .races = races, .low = low, .high = high};
}

// Each case strains something different. Seeds 1 to 6 vary the map width and how closely the
// planets lie; seed 4 puts some off the map's edges. Seed 7 has six races but a race count of 3.
// Seeds 8 to 11 use cell sizes such as 0.37 and 7.3, where distances from cell points are not
// whole numbers, with planets beyond the grid. In seed 12 the lattice reaches 400 * 100 = 40000,
// past the 32767 at which source coordinates are held.
INSTANTIATE_TEST_SUITE_P(RandomUniverses, BorderGridMatchesLiteral,
                         testing::Values(RandomCase{Shape(1, 945, 16, 0, 1600), 16, 1600, 0, 0},
                                         RandomCase{Shape(2, 400, 16, 0, 100), 16, 100, 0, 0},
                                         RandomCase{Shape(3, 945, 16, 0, 400), 16, 400, 0, 0},
                                         RandomCase{Shape(4, 600, 11, -50, 850), 11, 800, 0, 0},
                                         RandomCase{Shape(5, 945, 16, 0, 5000), 16, 5000, 0, 0},
                                         RandomCase{Shape(6, 945, 16, 0, 10000), 16, 10000, 0, 0},
                                         RandomCase{Shape(7, 300, 6, 0, 1600), 3, 1600, 0, 0},
                                         RandomCase{Shape(8, 200, 4, -300, 300), 4, 0, 0.5, 400},
                                         RandomCase{Shape(9, 200, 5, -200, 900), 5, 0, 2.5, 300},
                                         RandomCase{Shape(10, 150, 16, 0, 3000), 16, 0, 7.3, 200},
                                         RandomCase{Shape(11, 120, 3, -40, 60), 3, 0, 0.37, 250},
                                         // Planets beyond 16 bits, on a lattice reaching past them.
                                         RandomCase{Shape(12, 300, 8, 31000, 40000), 8, 0, 100,
                                                    400}));

TEST(ScaleTerritory, TurnsCellCountsIntoSquareLightYears) {
    struct Case {
        Cell cells;
        int32_t gridCount;
        int32_t mapExtent;
        double area;
    } cases[] = {
        {Cell::dbl(4225), 650, 2000, 40000},     {Cell::dbl(1), 650, 1500, 5},
        {Cell::dbl(422500), 650, 2600, 6760000}, {Cell(), 650, 2600, 0},
        {Cell::dbl(100), 10, 1100, 1210000},     {Cell::dbl(3), 0, 1100, 0},
    };
    for (const Case& c : cases) {
        RaceTable races;
        races(field::Territory, 1) = c.cells;
        ViewState view;
        view.GridCount = c.gridCount;
        view.MapExtent = c.mapExtent;
        ScaleTerritory(races, 1, view);
        // An empty Territory has to become a number too, namely 0, once it has been scaled.
        EXPECT_TRUE(races(field::Territory, 1).isNumber());
        EXPECT_EQ(races(field::Territory, 1).Val(), c.area) << c.cells.textForm();
    }
}

// With 2600 / 650 = 4 a cell covers 16 square light years, so scaling race 2 by mistake would turn
// its 50 into 800. Race 1, inside the count, goes from empty to 0.
TEST(ScaleTerritory, LeavesRacesBeyondTheRaceCount) {
    RaceTable races;
    races(field::Territory, 2) = Cell::dbl(50);
    ViewState view;
    view.GridCount = 650;
    view.MapExtent = 2600;
    ScaleTerritory(races, 1, view);
    EXPECT_EQ(races(field::Territory, 1).Val(), 0);
    EXPECT_EQ(races(field::Territory, 2).Val(), 50);
}

#ifdef __linux__

// Ids of the threads of this process now.
std::set<std::string> ThreadIdsOfProcess() {
    // Linux keeps one directory per thread under /proc/self/task, named by the thread's id. The
    // ordered set matters to the callers, because std::includes needs sorted ranges.
    std::set<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(entry.path().filename().string());
    return ids;
}

// The kernel's flag of a thread in its exit; a joined thread may keep its entry in /proc for a
// moment after the join, with this flag set.
constexpr unsigned long ThreadExiting = 0x4;

// Ids of the threads of this process that are not ending: the flags are the seventh field after
// the command name's closing parenthesis in the thread's stat.
std::set<std::string> RunningThreadIdsOfProcess() {
    std::set<std::string> running;
    for (const std::string& id : ThreadIdsOfProcess()) {
        // The thread may end between the listing and this open; the text is then empty and holds
        // no parenthesis.
        std::ifstream stat("/proc/self/task/" + id + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // Searches from the end because the command name, which stands in parentheses, may itself
        // contain a closing one.
        std::size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue; // ended since it was listed
        std::istringstream fields(text.substr(close + 1));
        std::string skipped;
        unsigned long flags = 0;
        // Passes over state, parent, process group, session, terminal and foreground group; the
        // next field is the flags.
        for (int k = 0; k < 6; ++k)
            fields >> skipped;
        // An id whose flags cannot be read is treated like one that is ending and left out.
        if (fields >> flags && (flags & ThreadExiting) == 0)
            running.insert(id);
    }
    return running;
}

// Narrows the process to the first `count` CPUs of its affinity for the test's length.
class NarrowedAffinity {
  public:
    // The 0 passed to the sched calls means the calling thread; threads it starts later inherit
    // the narrowed mask. With fewer than `count` CPUs nothing is changed and ok() is false, so a
    // test has to ask ok() before relying on the mask.
    explicit NarrowedAffinity(int count) {
        CPU_ZERO(&m_saved);
        m_ok = sched_getaffinity(0, sizeof m_saved, &m_saved) == 0 && CPU_COUNT(&m_saved) >= count;
        if (!m_ok)
            return;
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        // Picks only CPUs already in the saved mask, since a process confined to CPUs 4 to 7, for
        // example, may not be able to run on CPU 0.
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
            if (CPU_ISSET(cpu, &m_saved)) {
                CPU_SET(cpu, &narrowed);
                ++taken;
            }
        m_ok = sched_setaffinity(0, sizeof narrowed, &narrowed) == 0;
    }
    // Restoring in the destructor also covers a test left early by a skip or a failed ASSERT, so
    // later tests get the full mask back.
    ~NarrowedAffinity() { sched_setaffinity(0, sizeof m_saved, &m_saved); }
    bool ok() const { return m_ok; }
    int savedCount() const { return CPU_COUNT(&m_saved); }

  private:
    cpu_set_t m_saved;
    bool m_ok = false;
};

TEST(UsableCpuCount, FollowsTheAffinityMask) {
    int all = 0;
    {
        // The inner block ends the narrowing before the last check. The count must be 2 inside and
        // the full number again outside, so UsableCpuCount has to follow the mask at each call and
        // may not keep its first answer.
        NarrowedAffinity two(2);
        if (!two.ok())
            GTEST_SKIP() << "fewer than two CPUs to narrow to";
        all = two.savedCount();
        EXPECT_EQ(UsableCpuCount(), 2u);
    }
    EXPECT_EQ(UsableCpuCount(), static_cast<unsigned>(all));
}

// The test looks for thread ids it has not seen before rather than counting: a thread that
// ended and one that started would leave the count as it was.
TEST(ComputeBorderGrid, OnOneCpuStartsNoThreadAndGivesTheSameGrid) {
    PlanetTable planets = MakeRandomUniverse({.seed = 7, .planets = 300, .races = 6});
    ViewState view;
    SetUniverseSize(view, 2599);
    // Computed before the affinity is narrowed, with four threads asked for, as the grid the
    // pinned run has to match.
    GridResult several = Fast(planets, 6, view, 4);
    NarrowedAffinity one(1);
    ASSERT_TRUE(one.ok());
    ASSERT_EQ(UsableCpuCount(), 1u);
    // Taken after the run with four threads. A helper of that run whose /proc entry still lingers
    // is then in `before` and cannot pass for a new thread.
    const std::set<std::string> before = ThreadIdsOfProcess();
    std::set<std::string> during;
    GridResult pinned;
    ComputeBorderGrid(planets, static_cast<int32_t>(planets.size()), 6, view, pinned.grid,
                      pinned.races, [&](int, int) { during.merge(ThreadIdsOfProcess()); });
    // Without any report `during` would be empty and the inclusion below would hold without having
    // shown anything.
    EXPECT_FALSE(during.empty());
    EXPECT_TRUE(std::includes(before.begin(), before.end(), during.begin(), during.end()));
    EXPECT_EQ(Difference(pinned, several), "");
}

// Every helper has ended when the call returns, or throws from the progress report: the
// process runs the threads it ran before. The reports come on the calling thread, which may find
// every column taken when it has started many helpers; so the helpers seen are counted over all
// cases.
TEST(ComputeBorderGrid, NoHelperOutlivesTheCall) {
    PlanetTable planets = MakeRandomUniverse({.seed = 15, .planets = 945, .races = 16});
    ViewState view;
    SetUniverseSize(view, 2599);
    struct Case {
        unsigned threads;
        int throwAt; // the column whose report throws; -1 for none
    } cases[] = {{2, -1}, {8, -1}, {40, -1}, {8, 3}, {40, 1}};
    int casesSeeingHelpers = 0;
    for (const Case& c : cases) {
        // Two snapshots for two questions. `before` also holds threads that are ending, so a
        // leftover of the previous case is not taken for a new helper; `running` leaves them out
        // and is what the process must return to.
        const std::set<std::string> before = ThreadIdsOfProcess();
        const std::set<std::string> running = RunningThreadIdsOfProcess();
        std::set<std::string> during;
        GridResult result;
        bool threw = false;
        try {
            ComputeBorderGridThreaded(planets, static_cast<int32_t>(planets.size()), 16, view,
                                      result.grid, result.races, c.threads, [&](int value, int) {
                                          during.merge(ThreadIdsOfProcess());
                                          // Reported values start at 0, so a throwAt of -1 never
                                          // matches. For the others the report throws while later
                                          // columns are still to come, so helpers may be in the
                                          // middle of their work.
                                          if (value == c.throwAt)
                                              throw std::runtime_error("cancelled");
                                      });
        } catch (const std::runtime_error&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.throwAt >= 0) << c.threads << " threads";
        // A case counts as soon as one id was seen that `before` lacks.
        casesSeeingHelpers +=
            std::includes(before.begin(), before.end(), during.begin(), during.end()) ? 0 : 1;
        // Compares running threads, not all listed ones, because a joined helper may stay in /proc
        // a moment longer with its exit flag set.
        EXPECT_EQ(RunningThreadIdsOfProcess(), running)
            << c.threads << " threads, throwing at " << c.throwAt;
    }
    EXPECT_GT(casesSeeingHelpers, 0) << "no report saw a helper running";
}

// Threads are worth starting for a large game, not for a few planets on a small grid.
TEST(ComputeBorderGrid, StartsThreadsOnlyWhenTheWorkIsWorthIt) {
    // On one usable CPU the second case could not see a helper, whatever the size of the work.
    if (UsableCpuCount() < 2)
        GTEST_SKIP() << "one CPU: no thread is ever started";
    ViewState largest;
    SetUniverseSize(largest, 2599);
    struct Case {
        UniverseShape shape;
        ViewState view;
        bool threads;
    } cases[] = {
        {{.seed = 12, .planets = 5, .races = 2, .high = 40}, UnitView(40), false},
        {{.seed = 13, .planets = 945, .races = 16, .high = 1600}, largest, true},
    };
    // On a loaded machine the helpers may take every column and end while the calling thread
    // waits for a CPU, before any report looks: a sweep that starts helpers is seen with one in
    // some of several runs, a sweep that starts none in none of them.
    constexpr int Runs = 20;
    for (const Case& c : cases) {
        PlanetTable planets = MakeRandomUniverse(c.shape);
        bool sawHelper = false;
        // Stops at the first run in which a helper is seen. The small case therefore goes through
        // all 20 runs, and a helper seen in any one of them fails it.
        for (int run = 0; run < Runs && !sawHelper; ++run) {
            const std::set<std::string> before = ThreadIdsOfProcess();
            std::set<std::string> during;
            GridResult result;
            // No thread count is passed here, so the sweep itself decides whether helpers are
            // worth starting.
            ComputeBorderGrid(planets, static_cast<int32_t>(planets.size()), c.shape.races, c.view,
                              result.grid, result.races,
                              [&](int, int) { during.merge(ThreadIdsOfProcess()); });
            sawHelper = !std::includes(before.begin(), before.end(), during.begin(), during.end());
            // Whichever way the sweep decides, with helpers or without, its grid and Territory
            // must match the literal computation in every run.
            ASSERT_EQ(Difference(result, Literal(planets, c.shape.races, c.view)), "");
        }
        EXPECT_EQ(sawHelper, c.threads) << c.shape.planets << " planets";
    }
}

#endif

} // namespace
} // namespace halvorn
