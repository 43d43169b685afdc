#pragma once

#include "turnfiles/game_data.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace halvorn {

// The game's rules for the figures its planet dump computes rather than stores. Every rule
// that could not be checked against a dump of the game is marked so beside it.

// Habitability of an environment (0..100 per axis) for the race, in whole percent; negative
// when an axis lies outside the race's range.
int PlanetValue(const std::array<HabAxis, 3>& race, const std::array<int, 3>& environment);

// Kilotons a year of each mineral that the planet's mines dig for its owner. A homeworld's
// concentrations count as at least 30.
std::array<int64_t, 3> MiningRates(const GamePlanet& planet, const RaceEconomy& economy);

// Resources a year of an own planet, at least 1.
int64_t PlanetResources(const GamePlanet& planet, const RaceEconomy& economy);

// Defence coverage for the number of defences at the owner's energy tech level, as the dump
// writes it: "21.56%" (truncated to two decimals), "0.0%" without defences.
std::string DefenceCoverageText(int defences, int energyLevel);

// The dump's production queue text: the first item other than auto alchemy, or
// "      --- Queue is Empty ---". Design items take their name from `designs`.
std::string QueueText(const std::vector<QueueItem>& queue, const std::vector<GameDesign>& designs,
                      int owner);

// The dump's percentage text of a whole number: "88%", "-8%".
std::string PercentText(int64_t value);

} // namespace halvorn
