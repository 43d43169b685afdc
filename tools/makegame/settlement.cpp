/*
 * Fills in planets of four kinds: homes, colonies, uninhabited outposts and wild planets. Where
 * people live, the environment and population come first, then the installations derived from the
 * population, then the minerals, whose mining rates need the number of mines. Scanners, starbases,
 * queues and fleets are added by further rolls. All of it draws from one Rng in sequence, so
 * adding, dropping or moving a draw changes the values after it for a given seed.
 */
#include "settlement.h"

#include "rng.h"
#include "text.h"

#include <algorithm>
#include <string_view>

namespace halvorn {

namespace {

constexpr std::array<std::string_view, 4> kHomeBases{"Space Station", "Ultra Station", "Death Star",
                                                     "Fort Knox"};
constexpr std::array<std::string_view, 6> kColonyBases{
    "Orbital Fort", "Starter Colony", "Space Dock", "Space Station", "Citadel", "Fort Knox"};
constexpr std::array<std::string_view, 3> kOutpostBases{"Orbital Fort", "Space Dock", "Lighthouse"};
constexpr std::array<int, 6> kGateRanges{100, 250, 300, 500, 800, kUnlimitedGate};
constexpr std::array<int, 6> kGateMasses{120, 300, 500, 800, 1000, -1};
// As the game shows a queue's first item: a mark, a count and the item, or the empty queue.
constexpr std::string_view kEmptyQueue = "      --- Queue is Empty ---";
constexpr std::array<std::string_view, 10> kQueues{
    "*\"   1Mines", "*\"  10Factories",  "*\"   5Defenses",  "*\"   1Scanner", "*\"   2Terraform",
    "*\" 100Mines", "*\"   1Space Dock", "*\"  20Factories", "*\"   1Alchemy", kEmptyQueue};

Starbase makeStarbase(std::string_view design, int gateChance, Rng& rng) {
    Starbase base{std::string(design), 0, 0};
    if (rng.chance(gateChance)) {
        // Range and mass are drawn separately, so any range can meet any mass. Without a gate both
        // stay 0.
        base.gateRange = rng.pick(kGateRanges);
        base.gateMass = rng.pick(kGateMasses);
    }
    return base;
}

template <class Designs>
void maybeBuildStarbase(Planet& planet, const Designs& designs, int percent, int gateChance,
                        Rng& rng) {
    if (rng.chance(percent)) {
        const std::string_view design = rng.pick(designs);
        planet.starbase = makeStarbase(design, gateChance, rng);
    }
}

int roundToFive(int value) {
    // Integer division drops the remainder, so this rounds down: 64 becomes 60.
    return value / 5 * 5;
}

// Scanner reach in percent of the planet spacing, so small and large universes look alike.
void fitScanner(Planet& planet, int spacing, int lowPercent, int highPercent, Rng& rng) {
    const int percent = rng.between(lowPercent, highPercent);
    // With a spacing of 48 and 130 percent this is 62, cut to 60, and the penetrating range
    // becomes 30 or 0. The minimum of 5 matters because inScanner in knowledge.cpp takes a range
    // of 0 as no scanner.
    planet.scanRange = std::max(5, roundToFive(spacing * percent / 100));
    planet.penetratingRange = rng.chance(60) ? roundToFive(planet.scanRange / 2) : 0;
}

void buildInstallations(Planet& planet, Rng& rng) {
    // At least one unit, so a colony of 4800 still gets factories and mines.
    const int units = std::max(1, planet.population / 10000);
    planet.factories = units * rng.between(5, 10);
    planet.mines = units * rng.between(5, 10);
    planet.defences = std::min(100, units * rng.between(0, 3));
    const int perFactory = rng.between(8, 12);
    // `perFactory` is the yield of ten factories. A population of 250000 with 125 factories at 10
    // gives 250 + 125 = 375.
    planet.resources = std::max(1, planet.population / 1000 + planet.factories * perFactory / 10);
    // Growth is 1 to 8 percent of the population and can round to nothing: 4800 at 1 percent is
    // 48, which becomes 0.
    planet.growth = roundToHundreds(planet.population / 100 * rng.between(1, 8));
}

void stockMinerals(Planet& planet, int richest, int leanest, Rng& rng) {
    for (std::size_t i = 0; i < planet.surface.size(); ++i) {
        planet.surface[i] = rng.between(0, richest);
        planet.concentration[i] = rng.between(leanest, 120);
        // Uses the mines as they stand at this moment, so buildInstallations has to run before. 80
        // mines at a concentration of 45 give 36.
        planet.miningRate[i] = planet.mines * planet.concentration[i] / 100;
    }
}

} // namespace

void settleHome(Planet& planet, const Race& race, int spacing, bool unlimitedGate, Rng& rng) {
    planet.original = nearIdeal(race, rng);
    planet.present = planet.original;
    planet.population = roundToHundreds(rng.between(260000, 420000));
    buildInstallations(planet, rng);
    // Replaces the figure from buildInstallations, so homes have strong defences whatever was
    // rolled there.
    planet.defences = rng.between(60, 100);
    stockMinerals(planet, 6000, 40, rng);
    fitScanner(planet, spacing, 130, 200, rng);
    // A chance of 100 always succeeds, so every home has a starbase for the gate set below.
    maybeBuildStarbase(planet, kHomeBases, 100, 70, rng);
    // Applied after the gate has been rolled, so the flag changes this starbase but not the number
    // of draws.
    if (unlimitedGate) {
        planet.starbase.gateRange = kUnlimitedGate;
        planet.starbase.gateMass = -1;
    }
    planet.driverWarp = rng.chance(50) ? rng.between(5, 13) : 0;
    planet.queue = rng.pick(kQueues);
    planet.fleetsInOrbit = rng.between(1, 6);
}

void settleColony(Planet& planet, const Race& race, int spacing, Rng& rng) {
    planet.original = randomInside(race, rng);
    planet.present = terraformed(race, planet.original, rng.between(0, race.terraform));
    const int capacity = maxPopulation(habValue(race, planet.present));
    // Dividing before multiplying keeps the numbers small: a habitability of 50 gives a capacity
    // of 500000, and 10 percent of that is 50000 people.
    planet.population = std::max(300, roundToHundreds(capacity / 100 * rng.between(4, 25)));
    buildInstallations(planet, rng);
    stockMinerals(planet, 2500, 1, rng);
    // The remaining colonies keep the scanner ranges the planet came with.
    if (rng.chance(70)) {
        fitScanner(planet, spacing, 60, 130, rng);
    }
    maybeBuildStarbase(planet, kColonyBases, 35, 40, rng);
    planet.queue = rng.pick(kQueues);
    planet.fleetsInOrbit = rng.between(0, 2);
}

void settleOutpost(Planet& planet, int spacing, Rng& rng) {
    planet.original = randomAnywhere(rng);
    planet.present = planet.original;
    planet.population = 0;
    stockMinerals(planet, 3000, 1, rng);
    // Has to follow stockMinerals, which would otherwise overwrite these rates with ones computed
    // from the mines.
    planet.miningRate.fill(kRemoteMining);
    maybeBuildStarbase(planet, kOutpostBases, 100, 30, rng);
    if (rng.chance(50)) {
        fitScanner(planet, spacing, 50, 100, rng);
    }
    planet.queue = std::string(kEmptyQueue);
    planet.fleetsInOrbit = rng.between(1, 3);
}

void settleWild(Planet& planet, Rng& rng) {
    planet.original = randomAnywhere(rng);
    planet.present = planet.original;
    // A richest value of 0 makes every surface stock 0, though each still uses up a draw; the
    // concentrations vary as elsewhere.
    stockMinerals(planet, 0, 1, rng);
}

} // namespace halvorn
