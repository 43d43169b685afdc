#pragma once

#include "analysis/border_grid.h"
#include "model/cell.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace halvorn {

// The territory grid the plain way: every cell against every source in list order, with the box
// test, the rounded distance, the contribution and the winner scan exactly as the rule reads.
// The reference that the fast ComputeBorderGrid must match cell for cell.
inline void ComputeBorderGridLiteral(const PlanetTable& planets, int32_t PlanetCount,
                                     int32_t RaceCount, const ViewState& view, BorderGrid& grid,
                                     RaceTable& races, const GridProgress& progress = {}) {
    if (view.GridCount < 0 || !(view.GridCell > 0)) {
        grid.reset(-1);
        return;
    }
    const std::vector<InfluenceSource> sources = BuildInfluenceSources(planets, PlanetCount);
    grid.reset(view.GridCount);
    const int raceCount = std::clamp(RaceCount, 0, MaxRaces);
    RaceScore score{};
    if (progress)
        progress(0, view.GridCount + 1);
    for (int32_t i = 0; i <= view.GridCount; ++i) {
        const int64_t cx = CLng(i * view.GridCell);
        for (int32_t j = 0; j <= view.GridCount; ++j) {
            const int64_t cy = CLng(j * view.GridCell);
            int n = 0;
            for (const InfluenceSource& s : sources) {
                if (s.X < cx - 150 || s.X > cx + 150 || s.Y < cy - 150 || s.Y > cy + 150)
                    continue;
                const double dx = static_cast<double>(s.X - cx);
                const double dy = static_cast<double>(s.Y - cy);
                int32_t d = CLng(std::sqrt(dx * dx + dy * dy));
                if (d == 0)
                    d = 1;
                if (d > 150)
                    continue;
                const int32_t weight100 =
                    std::clamp<int32_t>(s.Weight * 100, std::numeric_limits<int16_t>::min(),
                                        std::numeric_limits<int16_t>::max());
                const int32_t c =
                    d <= 100 ? weight100 / d : weight100 / CLng(d * (1 + (d - 100) * 0.12));
                score[s.Race] += c;
                n = n + 1;
            }
            int32_t best = 0;
            int winner = 0;
            if (n > 0) {
                for (int r = 1; r <= raceCount; ++r) {
                    if (score[r] > best) {
                        winner = r;
                        best = score[r];
                    }
                    score[r] = 0;
                }
                // Races above RaceCount are never compared; clear them so they cannot overflow.
                std::fill(score.begin() + raceCount + 1, score.end(), 0);
            }
            if (winner > 0) {
                if (best > 100)
                    best = 100;
                grid.owner[grid.index(i, j)] = static_cast<uint8_t>(winner);
                grid.strength[grid.index(i, j)] = static_cast<uint8_t>(best);
                races(field::Territory, winner) =
                    Cell::dbl(races(field::Territory, winner).Val() + 1);
            }
        }
        if (progress)
            progress(i, view.GridCount + 1);
    }
}

} // namespace halvorn
