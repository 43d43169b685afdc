#pragma once

#include <array>
#include <string_view>

namespace halvorn {

class Rng;

// Gravity, temperature and radiation as positions 0..100 on each scale; the report text forms
// ("1.25g", "-40°C", "50mR") are made from these in text.h.
using Environment = std::array<int, 3>;

inline constexpr int kAxes = 3;

struct Race {
    std::string_view name;
    Environment low; // habitable range per axis; a full 0..100 range means immune
    Environment high;
    int terraform;       // how far it can move each axis towards its ideal
    int defenceStrength; // coverage of one defence, in hundredths of a percent
};

const Race& raceOf(int player);

bool isImmune(const Race& race, int axis);
int idealOf(const Race& race, int axis);

// Hab value in percent: 12..100 inside the habitable ranges, -45..-1 outside.
int habValue(const Race& race, const Environment& env);

// The environment after moving each axis up to `clicks` towards the race's ideal.
Environment terraformed(const Race& race, const Environment& env, int clicks);

Environment randomInside(const Race& race, Rng& rng);
Environment randomAnywhere(Rng& rng);
Environment nearIdeal(const Race& race, Rng& rng);

int maxPopulation(int hab);

} // namespace halvorn
