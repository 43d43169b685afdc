/*
 * Checks the default colour table for races, its reset after edits, and the brightness test a
 * colour must pass. The tests also tie these together: the defaults themselves have to be
 * acceptable.
 */
#include "analysis/race_colours.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(DefaultRaceColours, SixteenRacesInTheirColours) {
    // Entry 0 is filler that lets the race number serve as the index; the loop starts at 1.
    const Rgb expected[MaxRaces + 1] = {
        {0, 0, 0},     {255, 0, 0},     {0, 255, 0},   {0, 0, 255},   {255, 255, 0}, {255, 0, 255},
        {0, 255, 255}, {200, 200, 255}, {255, 128, 0}, {255, 0, 128}, {0, 255, 128}, {128, 255, 0},
        {0, 128, 255}, {128, 0, 255},   {255, 64, 0},  {0, 255, 64},  {64, 0, 255}};
    RaceColourTable colours = DefaultRaceColours();
    for (int r = 1; r <= MaxRaces; ++r)
        EXPECT_EQ(colours[r], expected[r]) << "race " << r;
}

TEST(DefaultRaceColours, EveryDefaultIsBrightEnoughToAccept) {
    RaceColourTable colours = DefaultRaceColours();
    // The darkest defaults, such as pure red, sum to 255, well above the 192 needed.
    for (int r = 1; r <= MaxRaces; ++r)
        EXPECT_TRUE(ColourAcceptable(colours[r].red, colours[r].green, colours[r].blue)) << r;
}

TEST(ResetRaceColours, UndoesEdits) {
    RaceColourTable colours = DefaultRaceColours();
    colours[3] = {10, 200, 30};
    colours[16] = {255, 255, 255};
    ResetRaceColours(colours);
    // The comparison covers the whole table, including entries that were never edited.
    EXPECT_EQ(colours, DefaultRaceColours());
}

TEST(ColourAcceptable, NeedsASumOfAtLeast192) {
    struct Case {
        int red, green, blue;
        bool accepted;
    };
    // Only the sum counts: 192 in one channel passes, while 64, 64 and 63 miss by one.
    const Case cases[] = {{60, 60, 60, false},  {64, 64, 64, true}, {64, 64, 63, false},
                          {192, 0, 0, true},    {0, 0, 191, false}, {0, 0, 0, false},
                          {255, 255, 255, true}};
    for (const Case& c : cases)
        EXPECT_EQ(ColourAcceptable(c.red, c.green, c.blue), c.accepted)
            << c.red << ", " << c.green << ", " << c.blue;
}

} // namespace
} // namespace halvorn
