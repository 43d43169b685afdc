#pragma once

#include "model/state.h"

#include <array>
#include <optional>
#include <string>

namespace halvorn {

// The captions of the planet inspector's labels for one planet, as the game's text
// (Windows-1252); the window shows them as plain text.
struct InspectorCaptions {
    std::string PlanetName, StarsScore, Owner, Starbase, ReportAge, Population, HabValue;
    std::string Mines, Factories, Resources, Defence, SOI;
    std::array<std::string, 3> MC;     // IronMCT, BoraMCT, GermMCT
    std::array<std::string, 3> MR;     // IronMR, BoraMR, GermMR
    std::array<std::string, 3> Stored; // IronS, BoraS, GermS
    // Grav1, Temp1, Rad1 ("Current") and Grav2, Temp2, Rad2 ("Original").
    std::array<std::string, 3> Current;
    std::array<std::string, 3> Original;
    // RHab(0..RaceCount-1); nullopt when the old report format leaves the labels as they were.
    std::optional<std::array<std::string, MaxRaces>> RaceHab;
};

// Fills every caption for planet row `index` (0-based): the report, the minerals, the
// environment and the estimated habitability for every race.
InspectorCaptions InspectPlanet(const ProgramState& program, const MainWindowState& window,
                                int index);

// One slice of a mineral pie: angles in radians counter-clockwise from 3 o'clock.
struct PieSlice {
    double start = 0;
    double end = 0;
    Rgb fill;
};

// The three slices (Ironium blue, Boranium green, Germanium yellow) for the values' texts, or
// nullopt when Val(a) + Val(b) + Val(c) is not positive. The shares use the values as 32-bit
// integers (halves to even); the first slice starts at one degree.
std::optional<std::array<PieSlice, 3>> MineralPie(const Cell& a, const Cell& b, const Cell& c);

} // namespace halvorn
