#pragma once

#include "races.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace halvorn {

class Rng;
struct Options;

using Minerals = std::array<int, 3>; // Ironium, Boranium, Germanium

inline constexpr int kUnlimitedGate = -1;
inline constexpr int kRemoteMining = -1;

struct Starbase {
    std::string design; // empty when there is none
    int gateRange = 0;  // 0: no gate
    int gateMass = 0;
};

// What is really on a planet; each player's report shows part of it.
struct Planet {
    int x = 0; // game coordinates, light-years from 1000 upwards
    int y = 0;
    std::string name;
    Environment original{};
    Environment present{};
    int owner = -1;     // player index, -1 when unowned
    int population = 0; // 0 on an owned planet means a starbase on an uninhabited rock
    Starbase starbase;
    std::string queue;
    int mines = 0;
    int factories = 0;
    int defences = 0;
    int resources = 0;
    Minerals surface{};
    Minerals concentration{};
    Minerals miningRate{};
    int scanRange = 0;
    int penetratingRange = 0;
    int driverWarp = 0;
    int fleetsInOrbit = 0;
    int growth = 0;
};

struct Galaxy {
    int width = 0;
    int spacing = 0;             // typical distance between neighbouring planets
    std::vector<Planet> planets; // planet number = index + 1, ordered by X
    std::vector<int> homes;      // home planet index per player
};

long long distanceSquared(const Planet& a, const Planet& b);

// The planet of `owner` nearest to `from` (lowest index on a tie).
std::optional<int> nearestOwnedBy(const Galaxy& galaxy, int owner, const Planet& from);

// Planets of `owner`, nearest to its home first.
std::vector<int> planetsOf(const Galaxy& galaxy, int owner);

Galaxy makeGalaxy(const Options& options, Rng& rng);

} // namespace halvorn
