/*
 * Supplies the built-in colour table, restores it over a changed one and judges whether a colour
 * is bright enough.
 */
#include "analysis/race_colours.h"

namespace halvorn {

RaceColourTable DefaultRaceColours() {
    return RaceColourTable{{{0, 0, 0},
                            {255, 0, 0},
                            {0, 255, 0},
                            {0, 0, 255},
                            {255, 255, 0},
                            {255, 0, 255},
                            {0, 255, 255},
                            {200, 200, 255},
                            {255, 128, 0},
                            {255, 0, 128},
                            {0, 255, 128},
                            {128, 255, 0},
                            {0, 128, 255},
                            {128, 0, 255},
                            {255, 64, 0},
                            {0, 255, 64},
                            {64, 0, 255}}};
}

void ResetRaceColours(RaceColourTable& colours) {
    colours = DefaultRaceColours();
}

// Only the sum counts, not the single components: 64, 64, 64 reaches 192 and passes, while 0, 0,
// 191 fails.
bool ColourAcceptable(int red, int green, int blue) {
    return red + green + blue >= 192;
}

} // namespace halvorn
