/*
 * Checks the conversion between gravity in g and positions on the gravity scale, the habitability
 * percentage, and the two functions that take a planet's or a race's values from table cells.
 * Small tables pin results worked out by hand. Two randomised tests then sweep many ranges: one
 * checks bounds and sign, the other compares HabEstimate with plainHabEstimate, the same rule
 * spelt out here. That helper calls GravToClicks and ClicksToGrav itself, so the comparison relies
 * on those two being right, which their own tables check.
 */
#include "analysis/habitability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace halvorn {
namespace {

// Gravity 0.5 to 2 g (positions 25 and 75, centre 1.0 g), -100 to 100 C, 20 to 80 mR.
constexpr HabRanges kExampleRanges{0.5, 2, -100, 100, 20, 80};

TEST(GravToClicks, MapsScalePoints) {
    struct Case {
        double g;
        int16_t clicks;
    };
    // The values fit 25 positions from 1 to 2 g and 25 more from 2 to 8 g, mirrored below 1 g
    // through the reciprocal. 4 g gives 75 + 2 * 25 / 6 = 83.3, so 83, and 0.25 g mirrors it at
    // 100 - 83.3 = 16.7, so 17. The row for 1.5 g fixes a tie: 62.5 must not round up.
    const Case cases[] = {{0.12, -1}, {0.5, 25},  {1, 50},   {2, 75},   {8, 100},
                          {4, 83},    {0.75, 42}, {1.5, 62}, {0.25, 17}};
    for (const Case& c : cases)
        EXPECT_EQ(GravToClicks(c.g), c.clicks) << c.g << " g";
}

TEST(GravToClicks, SaturatesOutsideTheScale) {
    // Gravity too far out has to stop at the int16_t limits instead of wrapping. 1e-300 belongs at
    // the lower limit because its reciprocal is as huge as 1e300.
    EXPECT_EQ(GravToClicks(0), std::numeric_limits<int16_t>::min());
    EXPECT_EQ(GravToClicks(-1), std::numeric_limits<int16_t>::min());
    EXPECT_EQ(GravToClicks(1e300), std::numeric_limits<int16_t>::max());
    EXPECT_EQ(GravToClicks(1e-300), std::numeric_limits<int16_t>::min());
}

TEST(ClicksToGrav, GivesGravityToTwoDecimals) {
    struct Case {
        int16_t clicks;
        double g;
    };
    // Position 62 is 1 + 12 / 25 = 1.48 g. Position 42 mirrors 58, which is 1.32 g, and 1 / 1.32 =
    // 0.7576 rounds to 0.76.
    const Case cases[] = {{-1, 0.12}, {25, 0.5},  {42, 0.76}, {50, 1},   {62, 1.48},
                          {75, 2},    {83, 3.92}, {100, 8},   {17, 0.26}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ClicksToGrav(c.clicks), c.g) << c.clicks;
}

TEST(ClicksToGrav, RoundTripLandsOnTheNearestScaleStep) {
    // Positions are whole numbers, so the trip loses detail: 4 g lies at 83.3, becomes 83 and
    // returns as 2 + 8 * 6 / 25 = 3.92 g.
    EXPECT_EQ(GravToClicks(4), 83);
    EXPECT_DOUBLE_EQ(ClicksToGrav(GravToClicks(4)), 3.92);
}

TEST(HabEstimate, WorkedExamples) {
    struct Case {
        double g, t, r;
        int32_t hab;
    };
    // A factor is 1 at the centre, 0 on a bound and negative outside; each axis outside also takes
    // 2 off the sum before it is averaged. In the last row the factors -6, -1 and -0.67 less 6
    // make -13.67, or -456 percent, which compresses to -75 and is held at -45.
    const Case cases[] = {
        {1.0, 0, 50, 100},   // centre of all three ranges
        {2.0, 0, 50, 66},    // gravity on the upper bound: factor 0
        {1.25, 0, 50, 91},   // the upper half of gravity is 1 g wide: factor 0.75
        {0.75, 0, 50, 83},   // the lower half is 0.5 g wide: factor 0.5
        {2.2, 0, 50, -2},    // factor -0.2, one axis out: -7 compressed to -2
        {1.0, 110, 50, -1},  // factor -0.1: -4 compressed to -1
        {1.0, -100, 20, 33}, // two axes on their lower bounds
        {8, 200, 100, -45},  // far outside on every axis: clamped
    };
    for (const Case& c : cases)
        EXPECT_EQ(HabEstimate(c.g, c.t, c.r, kExampleRanges), c.hab)
            << c.g << " g, " << c.t << " C, " << c.r << " mR";
}

TEST(HabEstimate, FactorsCountAtFifteenDigits) {
    // (-60.38 + 61.4) / (-60.2 + 61.4) is 0.85 one bit low; unrounded the sum would floor to 94.
    const HabRanges ranges{0.5, 2, -61.4, -59.0, 20, 80};
    EXPECT_EQ(HabEstimate(1.0, -60.38, 50, ranges), 95);
}

TEST(HabEstimate, ZeroWidthRangeAcceptsOnlyItsBound) {
    struct Case {
        HabRanges ranges;
        double g, t, r;
        int32_t hab;
    };
    // One axis at factor -1 gives (1 + 1 - 1 - 2) / 3, floored to -34 percent and compressed to
    // -6. Distance does not matter here: missing by 0.1 mR costs as much as missing by 50 C.
    const Case cases[] = {
        {{0.5, 2, 200, 200, 20, 80}, 1.0, 200, 50, 100}, // on the only temperature
        {{0.5, 2, 200, 200, 20, 80}, 1.0, 150, 50, -6},  // elsewhere: factor -1
        {{0.5, 2, -100, 100, 100, 100}, 1.0, 0, 99.9, -6},
        {{1, 1, -100, 100, 20, 80}, 1.0, 0, 50, 100}, // gravity centre on both bounds
        {{1, 1, -100, 100, 20, 80}, 1.1, 0, 50, -6},
        {{1, 1, -100, 100, 20, 80}, 0.9, 0, 50, -6},
        {{8, 8, -100, 100, 20, 80}, 8, 0, 50, 100},
        {{0.12, 0.12, 200, 200, 100, 100}, 0.12, 200, 100, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HabEstimate(c.g, c.t, c.r, c.ranges), c.hab)
            << c.g << " g, " << c.t << " C, " << c.r << " mR";
}

TEST(HabEstimate, NarrowGravityRangeKeepsItsCentreInside) {
    // 3.0 to 3.1 g lie at positions 79 and 80, whose floored centre 79 is 2.96 g, below the
    // range; a planet at 2.5 g must still count as outside.
    const HabRanges ranges{3.0, 3.1, -100, 100, 20, 80};
    // With the centre left at 2.96 g the factor would be (2.5 - 3.0) / (2.96 - 3.0) = 12.5,
    // positive although the planet is outside. Held at 3.0 g, the lower half has no width and the
    // factor is -1.
    EXPECT_EQ(HabEstimate(2.5, 0, 50, ranges), -6);
    EXPECT_EQ(HabEstimate(3.0, 0, 50, ranges), 100);
    EXPECT_EQ(HabEstimate(3.05, 0, 50, ranges), 83);
}

TEST(HabEstimate, StaysWithinItsScaleForAnyAdmissibleRanges) {
    std::mt19937 rng(20240611);
    auto pick = [&](double lo, double hi) {
        // Two-decimal values as the range editor stores them, often equal to force zero widths.
        double v = std::uniform_real_distribution<double>(lo, hi)(rng);
        return std::round(v * 100) / 100;
    };
    auto ordered = [&](double lo, double hi, double& a, double& b) {
        a = pick(lo, hi);
        // The upper bound is drawn from the lower one upwards, which keeps the pair in order and
        // meets the distribution's demand that its first limit not exceed its second.
        b = rng() % 4 == 0 ? a : pick(a, hi);
    };
    for (int i = 0; i < 20000; ++i) {
        HabRanges ranges;
        ordered(0.12, 8, ranges.MinGrav, ranges.MaxGrav);
        ordered(-200, 200, ranges.MinTemp, ranges.MaxTemp);
        ordered(0, 100, ranges.MinRad, ranges.MaxRad);
        // One draw in eight sits exactly on a bound, which two-decimal random values would seldom
        // hit.
        double g = rng() % 8 == 0 ? ranges.MinGrav : pick(0.12, 8);
        double t = rng() % 8 == 0 ? ranges.MaxTemp : pick(-200, 200);
        double r = pick(0, 100);
        int32_t hab = HabEstimate(g, t, r, ranges);
        ASSERT_GE(hab, -45);
        ASSERT_LE(hab, 100);
        // Bounds count as inside. There no factor is negative, so the result is at least 0. With n
        // axes outside, the sum less its penalty stays below (3 - n) - 2n, which is at most 0, so
        // the result must be negative.
        bool inside = g >= ranges.MinGrav && g <= ranges.MaxGrav && t >= ranges.MinTemp &&
                      t <= ranges.MaxTemp && r >= ranges.MinRad && r <= ranges.MaxRad;
        if (inside)
            ASSERT_GE(hab, 0) << g << " g, " << t << " C, " << r << " mR";
        else
            ASSERT_LT(hab, 0) << g << " g, " << t << " C, " << r << " mR";
    }
}

// The rule written out plainly: every factor through its 15-digit text before the sum.
int32_t plainHabEstimate(double g, double t, double r, const HabRanges& h) {
    // The centre of gravity is the middle position, not the middle in g. Floor with 2.0 also
    // rounds negative halves down: -1 and 0 give -1, where integer division would give 0.
    double gmid = ClicksToGrav(static_cast<int16_t>(
        std::floor((GravToClicks(h.MinGrav) + GravToClicks(h.MaxGrav)) / 2.0)));
    // Rounding to a whole position can push the centre out of a narrow range; holding it inside
    // keeps both spans from turning negative.
    gmid = std::min(std::max(gmid, h.MinGrav), h.MaxGrav);
    auto factor = [](double v, double lo, double mid, double hi) {
        double span = v <= mid ? mid - lo : hi - mid;
        // A half without width cannot be divided by, so only the centre itself scores 1 there and
        // everything else -1.
        double f = span == 0 ? (v == mid ? 1 : -1) : v <= mid ? (v - lo) / span : (hi - v) / span;
        char text[40];
        std::snprintf(text, sizeof text, "%.15g", f);
        return std::strtod(text, nullptr);
    };
    double fg = factor(g, h.MinGrav, gmid, h.MaxGrav);
    double ft = factor(t, h.MinTemp, (h.MinTemp + h.MaxTemp) / 2, h.MaxTemp);
    double fr = factor(r, h.MinRad, (h.MinRad + h.MaxRad) / 2, h.MaxRad);
    int n = (fg < 0) + (ft < 0) + (fr < 0);
    // The percentage is floored before it is compressed and again afterwards. A raw -6.05 becomes
    // -7 and then -2; compressing first would give -1.
    int32_t hab = static_cast<int32_t>(std::floor((fg + ft + fr - 2 * n) / 3 * 100));
    if (hab < 0)
        hab = static_cast<int32_t>(std::floor(hab / 6.11));
    return std::max(hab, -45);
}

TEST(HabEstimate, AgreesWithThePlainRuleOnTwoDecimalValues) {
    // Two-decimal bounds and planets land on whole percentages often, where the 15-digit
    // factors decide the floor.
    std::mt19937 rng(5);
    auto pick = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng) / 100.0;
    };
    for (int i = 0; i < 50000; ++i) {
        HabRanges h;
        h.MinGrav = pick(12, 800);
        // 0.29 * 100 comes out just under 29, so a bare cast would give 28 and could put the
        // maximum below the minimum. Adding 0.5 rounds only positive values correctly;
        // temperatures can be negative and use lround.
        h.MaxGrav = pick(static_cast<int>(h.MinGrav * 100 + 0.5), 800);
        h.MinTemp = pick(-20000, 20000);
        h.MaxTemp = pick(static_cast<int>(std::lround(h.MinTemp * 100)), 20000);
        h.MinRad = pick(0, 10000);
        h.MaxRad = pick(static_cast<int>(std::lround(h.MinRad * 100)), 10000);
        double g = pick(12, 800), t = pick(-20000, 20000), r = pick(0, 10000);
        ASSERT_EQ(HabEstimate(g, t, r, h), plainHabEstimate(g, t, r, h))
            << g << " g, " << t << " C, " << r << " mR in " << h.MinGrav << ".." << h.MaxGrav
            << ", " << h.MinTemp << ".." << h.MaxTemp << ", " << h.MinRad << ".." << h.MaxRad;
    }
}

TEST(PlanetHabEstimate, NeedsAKnownGravity) {
    PlanetRow planet;
    // An empty gravity cell and the text "Unknown" both give no value rather than 0 percent.
    EXPECT_FALSE(PlanetHabEstimate(planet, kExampleRanges).has_value());
    planet[col::Grav] = Cell::text("Unknown");
    EXPECT_FALSE(PlanetHabEstimate(planet, kExampleRanges).has_value());
    planet[col::Grav] = Cell::text("1.25");
    planet[col::Temp] = Cell::text("0");
    planet[col::Rad] = Cell::text("50");
    EXPECT_EQ(PlanetHabEstimate(planet, kExampleRanges), 91);
}

TEST(RaceHabRanges, ReadsFieldsEightToThirteen) {
    RaceTable races;
    const double values[] = {0.5, 2, -100, 100, 20, 80};
    // The index k - field::MinGrav needs the six fields to be consecutive and in the order of the
    // array, minimum before maximum for gravity, temperature and radiation.
    for (int k = field::MinGrav; k <= field::MaxRad; ++k)
        races(k, 3) = Cell::dbl(values[k - field::MinGrav]);
    // One bound is stored as text to show that it reads as the same number as a numeric cell.
    races(field::MaxRad, 3) = Cell::text("80");
    HabRanges ranges = RaceHabRanges(races, 3);
    EXPECT_EQ(ranges.MinGrav, 0.5);
    EXPECT_EQ(ranges.MaxGrav, 2);
    EXPECT_EQ(ranges.MinTemp, -100);
    EXPECT_EQ(ranges.MaxTemp, 100);
    EXPECT_EQ(ranges.MinRad, 20);
    EXPECT_EQ(ranges.MaxRad, 80);
}

} // namespace
} // namespace halvorn
