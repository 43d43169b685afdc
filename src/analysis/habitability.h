#pragma once

#include "model/tables.h"

#include <cstdint>
#include <optional>

namespace halvorn {

// A race's six range bounds: gravity in g, temperature in degrees C, radiation in mR.
struct HabRanges {
    double MinGrav = 8;
    double MaxGrav = 0.12;
    double MinTemp = 200;
    double MaxTemp = -200;
    double MinRad = 100;
    double MaxRad = 0;
};

// Position 0..100 on the game's non-linear gravity scale (25 = 0.5 g, 50 = 1 g, 75 = 2 g,
// 100 = 8 g; -1 at 0.12 g). g must be greater than 0.
int16_t GravToClicks(double g);
// Gravity in g at a scale position, to 2 decimals.
double ClicksToGrav(int16_t clicks);
// Estimated habitability in percent, -45..100, of a planet at (g, t, r) for the ranges.
int32_t HabEstimate(double g, double t, double r, const HabRanges& ranges);

// HabEstimate for one race's ranges, with the centre of each range worked out once for all the
// planets it is asked about rather than again for each.
class HabEstimator {
  public:
    explicit HabEstimator(const HabRanges& ranges);
    int32_t operator()(double g, double t, double r) const;

  private:
    HabRanges m_ranges;
    double m_gravMid;
    double m_tempMid;
    double m_radMid;
};

// HabEstimate of a planet from Val of its Grav, Temp and Rad columns; none when its gravity is
// not known (Val of Grav not above 0).
std::optional<int32_t> PlanetHabEstimate(const PlanetRow& planet, const HabRanges& ranges);

// The ranges of race `race` (1..16) as RaceTable fields 8 to 13 hold them.
HabRanges RaceHabRanges(const RaceTable& races, int race);

} // namespace halvorn
