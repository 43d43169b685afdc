#pragma once

#include "model/tables.h"

#include <cstdint>
#include <random>

namespace halvorn {

// What a random universe for the territory grid looks like: planets scattered over map
// coordinates low..high on both axes, `ownedPercent` of them owned by races 1..races with an SOI
// of 5 to 100; of the others a third has no SOI, a third SOI 0 and a third a population (SOI 5 to
// 100) but no owner.
struct UniverseShape {
    uint64_t seed = 1;
    int planets = 945;
    int races = 16;
    int32_t low = 0;
    int32_t high = 1600;
    int ownedPercent = 80;
};

// A deterministic universe of the given shape: the same shape gives the same table everywhere.
inline PlanetTable MakeRandomUniverse(const UniverseShape& shape) {
    std::mt19937_64 random(shape.seed);
    auto pick = [&](int64_t lo, int64_t hi) {
        return lo + static_cast<int64_t>(random() % static_cast<uint64_t>(hi - lo + 1));
    };
    PlanetTable planets(static_cast<std::size_t>(shape.planets));
    for (int p = 0; p < shape.planets; ++p) {
        PlanetRow& planet = planets[static_cast<std::size_t>(p)];
        planet[col::Number] = Cell::int16(p + 1);
        planet[col::MapX] = Cell::int32(static_cast<double>(pick(shape.low, shape.high)));
        planet[col::MapY] = Cell::int32(static_cast<double>(pick(shape.low, shape.high)));
        planet[col::RaceIndex] = Cell::int16(0);
        if (pick(1, 100) <= shape.ownedPercent) {
            planet[col::RaceIndex] = Cell::int32(static_cast<double>(pick(1, shape.races)));
            planet[col::SOI] = Cell::dbl(static_cast<double>(pick(5, 100)));
        } else if (int64_t kind = pick(0, 2); kind > 0) {
            planet[col::SOI] = Cell::dbl(kind == 1 ? 0.0 : static_cast<double>(pick(5, 100)));
        }
    }
    return planets;
}

} // namespace halvorn
