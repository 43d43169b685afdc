#pragma once

#include <cstdint>
#include <vector>

namespace halvorn {

// The territory grid: for each cell (i, j), i the column along MapX and j the row along
// MapY, both 0..GridCount, the winning race (0 for nobody) and its strength (0..100).
struct BorderGrid {
    int32_t GridCount = -1; // -1: no grid computed
    std::vector<uint8_t> owner;
    std::vector<uint8_t> strength;

    int side() const { return GridCount + 1; }
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(side()) +
               static_cast<std::size_t>(j);
    }
    int ownerAt(int i, int j) const { return owner[index(i, j)]; }
    int strengthAt(int i, int j) const { return strength[index(i, j)]; }
    void reset(int32_t gridCount) {
        GridCount = gridCount;
        std::size_t cells = gridCount >= 0 ? index(side(), 0) : 0;
        owner.assign(cells, 0);
        strength.assign(cells, 0);
    }
    friend bool operator==(const BorderGrid&, const BorderGrid&) = default;
};

} // namespace halvorn
