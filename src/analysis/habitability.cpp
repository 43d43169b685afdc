#include "analysis/habitability.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace halvorn {

namespace {

// A factor carried to 15 significant decimal digits, so that a quotient such as 0.3 / 0.3
// that lands one bit below 1 counts as the 1 it is written as.
double toFifteenDigits(double v) {
    if (!std::isfinite(v))
        return v;
    char text[32];
    auto printed = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 15);
    double rounded = v;
    std::from_chars(text, printed.ptr, rounded);
    return rounded;
}

// One axis: 1 at the centre, 0 at the bound on the planet's side, below 0 outside.
double axisFactor(double v, double lo, double mid, double hi) {
    bool lowerSide = v <= mid;
    double span = lowerSide ? mid - lo : hi - mid;
    // A centre on its bound leaves no slope: only the bound itself is habitable there.
    if (span == 0)
        return v == mid ? 1.0 : -1.0;
    return lowerSide ? (v - lo) / span : (hi - v) / span;
}

double percentOf(double fg, double ft, double fr, int outCount) {
    return (fg + ft + fr - 2 * outCount) / 3 * 100;
}

// floor of the percentage with each factor at 15 significant digits. Those digits move the
// percentage by far less than 1e-9 per unit of factor, so they can only change the floor when
// the unrounded percentage lies that close to a whole number; only then are they worked out.
int32_t floorPercent(const double (&f)[3], int outCount) {
    double percent = percentOf(f[0], f[1], f[2], outCount);
    double margin = 1e-9 * (1 + std::fabs(f[0]) + std::fabs(f[1]) + std::fabs(f[2]));
    if (!(std::fabs(percent - std::nearbyint(percent)) > margin))
        percent = percentOf(toFifteenDigits(f[0]), toFifteenDigits(f[1]), toFifteenDigits(f[2]),
                            outCount);
    return CLng(std::floor(percent));
}

double clicksToGravFormula(int clicks) {
    double g;
    if (clicks < 25)
        g = std::fabs(1 / (0.24 * clicks - 8));
    else if (clicks < 50)
        g = std::fabs(1 / (0.04 * clicks - 3));
    else if (clicks < 75)
        g = 0.04 * clicks - 1;
    else
        g = 0.24 * clicks - 16;
    return RoundHalfEvenTo(g, 2);
}

// Every centre of admissible bounds lies on positions -1 to 100; the decimal rounding is slow
// enough to be worth doing once for them.
constexpr int LowestClick = -1;
constexpr int HighestClick = 100;
const std::array<double, HighestClick - LowestClick + 1>& scaleGravities() {
    static const auto table = [] {
        std::array<double, HighestClick - LowestClick + 1> g{};
        for (int c = LowestClick; c <= HighestClick; ++c)
            g[c - LowestClick] = clicksToGravFormula(c);
        return g;
    }();
    return table;
}

} // namespace

int16_t GravToClicks(double g) {
    // Below 0 g the first piece would climb again; treat it as the low end of the scale.
    if (g <= 0)
        return CInt(-HUGE_VAL);
    if (g < 0.5)
        return CInt(100 - (1 / g + 16) / 0.24);
    if (g < 1)
        return CInt(100 - (1 / g + 1) / 0.04);
    if (g < 2)
        return CInt((g + 1) / 0.04);
    return CInt((g + 16) / 0.24);
}

double ClicksToGrav(int16_t clicks) {
    if (clicks >= LowestClick && clicks <= HighestClick)
        return scaleGravities()[clicks - LowestClick];
    return clicksToGravFormula(clicks);
}

HabEstimator::HabEstimator(const HabRanges& ranges) : m_ranges(ranges) {
    // Gravity is not linear in g: the centre is taken on the 0..100 scale.
    int16_t clickSum = CInt(int32_t{GravToClicks(ranges.MinGrav)} + GravToClicks(ranges.MaxGrav));
    double gmid = ClicksToGrav(CInt(std::floor(clickSum / 2.0)));
    // A range narrower than a scale step can put the rounded centre outside it, which would
    // give planets outside the range a positive factor; keep the centre within the bounds.
    m_gravMid = std::min(std::max(gmid, ranges.MinGrav), ranges.MaxGrav);
    m_tempMid = (ranges.MinTemp + ranges.MaxTemp) / 2;
    m_radMid = (ranges.MinRad + ranges.MaxRad) / 2;
}

int32_t HabEstimator::operator()(double g, double t, double r) const {
    const HabRanges& h = m_ranges;
    double factors[3] = {axisFactor(g, h.MinGrav, m_gravMid, h.MaxGrav),
                         axisFactor(t, h.MinTemp, m_tempMid, h.MaxTemp),
                         axisFactor(r, h.MinRad, m_radMid, h.MaxRad)};
    int outCount = 0;
    for (double f : factors)
        outCount += f < 0 ? 1 : 0;

    // Each axis outside its range costs its own negative factor plus a further 2.
    int32_t hab = floorPercent(factors, outCount);
    if (hab < 0)
        hab = CLng(std::floor(hab / 6.11));
    return hab < -45 ? -45 : hab;
}

int32_t HabEstimate(double g, double t, double r, const HabRanges& ranges) {
    return HabEstimator(ranges)(g, t, r);
}

std::optional<int32_t> PlanetHabEstimate(const PlanetRow& planet, const HabRanges& ranges) {
    double g = planet[col::Grav].Val();
    if (!(g > 0))
        return std::nullopt;
    return HabEstimate(g, planet[col::Temp].Val(), planet[col::Rad].Val(), ranges);
}

HabRanges RaceHabRanges(const RaceTable& races, int race) {
    return HabRanges{races(field::MinGrav, race).Val(), races(field::MaxGrav, race).Val(),
                     races(field::MinTemp, race).Val(), races(field::MaxTemp, race).Val(),
                     races(field::MinRad, race).Val(),  races(field::MaxRad, race).Val()};
}

} // namespace halvorn
