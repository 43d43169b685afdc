/*
 * Holds the table of races and the arithmetic that rates, shifts and invents environments for
 * them. Each axis is treated on its own; habValue then combines the three results into one number.
 * The random makers draw one value per axis in axis order, so changing that order changes what a
 * seed yields.
 */
#include "races.h"

#include "rng.h"

#include <algorithm>
#include <cstdlib>

namespace halvorn {

namespace {

// Sixteen races so that every player of a full game has its own name and habitat.
constexpr std::array<Race, 16> kRaces{{
    {"Humanoids", {15, 15, 15}, {85, 85, 85}, 15, 199},
    {"Rabbitoids", {10, 35, 13}, {56, 85, 53}, 12, 299},
    {"Insectoids", {0, 0, 62}, {100, 100, 100}, 10, 379},
    {"Nucleotids", {0, 18, 55}, {100, 62, 95}, 18, 99},
    {"Silicanoids", {12, 0, 30}, {88, 100, 70}, 8, 199},
    {"Antetherals", {0, 30, 50}, {35, 80, 100}, 14, 299},
    {"Orcs", {20, 10, 5}, {80, 70, 60}, 11, 379},
    {"Crystallids", {40, 0, 0}, {100, 40, 45}, 16, 199},
    {"Mycelians", {5, 40, 20}, {45, 90, 75}, 13, 99},
    {"Avians", {0, 25, 10}, {50, 75, 60}, 9, 299},
    {"Saurians", {30, 55, 25}, {90, 100, 80}, 20, 379},
    {"Ferrovores", {50, 20, 40}, {100, 80, 100}, 12, 199},
    {"Aquarians", {20, 20, 0}, {70, 60, 50}, 15, 299},
    {"Lithoids", {45, 5, 35}, {95, 65, 85}, 10, 99},
    {"Vaporites", {0, 50, 0}, {40, 100, 40}, 17, 379},
    {"Cephalids", {25, 30, 45}, {75, 70, 90}, 13, 199},
}};

// Per-mille factor for one axis inside the range: 1000 at the ideal, 500 at the edge.
int axisFactor(const Race& race, int axis, int value) {
    // An immune race gets the full factor at any value, where the formula below would fall to 500
    // at 0 and 100.
    if (isImmune(race, axis)) {
        return 1000;
    }
    const long long span = race.high[axis] - race.low[axis];
    // Everything is doubled so that a middle such as 57.5 for 35..80 needs no fraction. At 80, off
    // and span are both 45, which gives 1000 - 500 = 500.
    const long long off = std::abs(2 * value - race.low[axis] - race.high[axis]);
    return static_cast<int>(1000 - 500 * off * off / (span * span));
}

int outsideBy(const Race& race, int axis, int value) {
    return std::max({0, race.low[axis] - value, value - race.high[axis]});
}

// Stops at the target instead of passing it: 40 towards 50 with 15 clicks gives 50, not 55.
int stepTowards(int value, int target, int clicks) {
    if (value < target) {
        return std::min(target, value + clicks);
    }
    return std::max(target, value - clicks);
}

} // namespace

const Race& raceOf(int player) {
    // Wraps around after the table's end, so player 16 shares the race of player 0.
    return kRaces[static_cast<std::size_t>(player) % kRaces.size()];
}

bool isImmune(const Race& race, int axis) {
    return race.high[axis] - race.low[axis] >= 100;
}

int idealOf(const Race& race, int axis) {
    // Rounds down: 35..80 gives 57.
    return (race.low[axis] + race.high[axis]) / 2;
}

int habValue(const Race& race, const Environment& env) {
    int outside = 0;
    long long product = 1;
    for (int axis = 0; axis < kAxes; ++axis) {
        outside += outsideBy(race, axis, env[axis]);
        product *= axisFactor(race, axis, env[axis]);
    }
    if (outside > 0) {
        // The distances of all axes are added up first: 2 clicks in total give -4, and from 23
        // clicks on the result stays at -45. The product is ignored here, since its factors only
        // make sense inside the range.
        return -std::min(45, 2 * outside);
    }
    // Three factors of 1000 give 1000000000 and so 100; three of 500 give 125000000, which is cut
    // to 12.
    return static_cast<int>(product / 10000000);
}

Environment terraformed(const Race& race, const Environment& env, int clicks) {
    Environment out = env;
    for (int axis = 0; axis < kAxes; ++axis) {
        if (!isImmune(race, axis)) {
            out[axis] = stepTowards(env[axis], idealOf(race, axis), clicks);
        }
    }
    return out;
}

Environment randomInside(const Race& race, Rng& rng) {
    Environment env{};
    for (int axis = 0; axis < kAxes; ++axis) {
        env[axis] = rng.between(race.low[axis], race.high[axis]);
    }
    return env;
}

Environment randomAnywhere(Rng& rng) {
    Environment env{};
    for (int& value : env) {
        value = rng.between(0, 100);
    }
    return env;
}

Environment nearIdeal(const Race& race, Rng& rng) {
    Environment env{};
    for (int axis = 0; axis < kAxes; ++axis) {
        env[axis] =
            std::clamp(idealOf(race, axis) + rng.between(-2, 2), race.low[axis], race.high[axis]);
    }
    return env;
}

int maxPopulation(int hab) {
    // Values below 5 count as 5, so even a negative one yields a capacity of 50000.
    return std::max(hab, 5) * 10000;
}

} // namespace halvorn
