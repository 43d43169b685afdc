#pragma once

#include "model/tables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvorn {

// Absolute limits of every range bound: gravity in g, temperature in degrees C, radiation in mR.
constexpr double GravLimitLow = 0.12;
constexpr double GravLimitHigh = 8;
constexpr double TempLimitLow = -200;
constexpr double TempLimitHigh = 200;
constexpr double RadLimitLow = 0;
constexpr double RadLimitHigh = 100;

// Sets fields 8 to 13 of race `race` (1..16) to the empty range the first planet fills:
// 8, 0.12, 200, -200, 100, 0, as numbers.
void SetRangeStartValues(RaceTable& races, int race);

// Widens fields 8 to 13 of races 1..RaceCount over the planets whose Owner equals the race's
// RaceName, from their Val of Grav, Temp and Rad, then widens each race's upper bounds.
void EstimateRanges(const PlanetTable& planets, int32_t PlanetCount, RaceTable& races,
                    int32_t RaceCount);

// What the input box for editing bound k (a range value of the statistics window) asks.
struct RangeEditPrompt {
    std::string prompt;      // the row's text followed directly by the race's RaceName
    double lower = 0;        // smallest value accepted (included)
    double upper = 0;        // largest value accepted (included)
    std::string defaultText; // the field's present value as text
    std::string title = "Enter New Value";
};

// The prompt for field k (8..13) of race `race` (1..16); none for any other k or race.
std::optional<RangeEditPrompt> RangeEditPromptFor(const RaceTable& races, int race, int k);

// The outcome of one range edit.
struct [[nodiscard]] RangeEditResult {
    bool changed = false; // the field now holds `value`
    bool refused = false; // the value was outside the limits; show `message`
    double value = 0;     // the answer read as a number, to 2 decimals
    std::string label;    // the new text of the clicked value when changed
    std::string message;  // the refusal text when refused
};

// The text shown when an edited bound falls outside its limits.
constexpr const char* RangeEditRefusal = "New Value either exceeds minimum or maximum allowed";

// Applies the input box's answer to field k (8..13) of race `race`: an empty answer or another
// k or race changes nothing; otherwise Val of the answer, rounded to 2 decimals (halves to even),
// is stored when it lies within the limits, both ends included, and refused otherwise.
RangeEditResult ApplyRangeEdit(RaceTable& races, int race, int k, std::string_view answer);

} // namespace halvorn
