/*
 * Works out a planet's habitability, mining, income, defence coverage and queue text from data
 * passed in. No state is kept between calls; the results depend on the arguments and the constants
 * below. Mining and income share one limit on how many installations the population can work. Much
 * of the arithmetic is in integers, so the places where a division truncates are part of the
 * rules.
 */
#include "turnfiles/dump_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace halvorn {

namespace {

constexpr int HomeworldLeastConcentration = 30;

// The best planetary defence an energy level allows, and the share of attacks each stops.
struct DefenceStep {
    int energyLevel;
    double coverage;
};
// Must stay in ascending order of energy level, since DefenceCoverageText keeps the last step
// reached: level 12 passes 0, 5 and 10 and gets 0.024.
constexpr std::array<DefenceStep, 5> DefenceSteps = {
    {{0, 0.010}, {5, 0.020}, {10, 0.024}, {16, 0.030}, {23, 0.038}}};

constexpr int AutoAlchemyId = 3;
constexpr int LastAutoId = 6;

// Unchecked against the game: only "Mines" of the auto items was seen in its dumps. The other
// names, and the form of an item that is not automatic (two blanks for the mark, QueueText),
// are chosen in this file; this is the one place to correct them.
std::string standardItemName(int id) {
    switch (id) {
    case 0:
        return "Mines";
    case 1:
        return "Factories";
    case 2:
        return "Defenses";
    case 3:
        return "Alchemy";
    case 4:
        return "Min Terraform";
    case 5:
        return "Max Terraform";
    case 6:
        return "Packets";
    case 7:
        return "Factory";
    case 8:
        return "Mine";
    case 9:
        return "Defense";
    case 11:
        return "Mineral Alchemy";
    case 14:
        return "Ironium Packet";
    case 15:
        return "Boranium Packet";
    case 16:
        return "Germanium Packet";
    case 17:
        return "Mixed Packet";
    case 27:
        return "Planetary Scanner";
    default:
        return "Item " + std::to_string(id);
    }
}

// Only the owner's designs that are not starbases can match. Without a match the id is shown
// counted from 1, so id 0 becomes "Design 1".
std::string itemName(const QueueItem& item, const std::vector<GameDesign>& designs, int owner) {
    if (item.kind != QueueItem::DesignKind)
        return standardItemName(item.id);
    for (const GameDesign& design : designs)
        if (design.owner == owner && design.number == item.id && !design.starbase)
            return design.name;
    return "Design " + std::to_string(item.id + 1);
}

// Colonists that work the installations: `perTenThousand` of every 10 000.
int64_t operated(int installations, int64_t population, int perTenThousand) {
    // Multiplied before dividing, so the fraction is dropped only once: 2500 colonists at 10 per
    // 10 000 work 2 installations, however many more stand there.
    return std::min<int64_t>(installations, population * perTenThousand / 10000);
}

} // namespace

// Axes in range collect up to 10000 points each. Axes out of range collect red points, at most 15
// each, and a single one makes the result negative whatever the others score, down to -45.
int PlanetValue(const std::array<HabAxis, 3>& race, const std::array<int, 3>& environment) {
    int64_t points = 0;
    int red = 0;
    int64_t ideality = 10000;
    for (int axis = 0; axis < 3; ++axis) {
        const HabAxis& range = race[axis];
        const int v = environment[axis];
        if (range.immune) {
            points += 10000;
            continue;
        }
        if (v < range.low || v > range.high) {
            red += std::min(15, v < range.low ? range.low - v : v - range.high);
            continue;
        }
        const int off = std::abs(v - range.centre);
        // The two sides of the centre may differ in width, so the side the value lies on is
        // measured. A width of 0 means the value is the centre itself; then poor is 0 too and the
        // division below is not reached.
        const int halfRange =
            range.centre > v ? range.centre - range.low : range.high - range.centre;
        const int closeness = halfRange == 0 ? 100 : 100 - 100 * off / halfRange;
        points += closeness * closeness;
        // Beyond halfway to the edge the final value is scaled down, to one half at the edge
        // itself. For a range of 20 to 80 centred on 50, a value of 70 gives closeness 34, poor 10
        // and ideality 8333; with two immune axes the base is 84 and the result 69.
        const int poor = 2 * off - halfRange;
        if (poor > 0)
            ideality = ideality * (2 * halfRange - poor) / (2 * halfRange);
    }
    if (red > 0)
        return -red;
    // The + 0.9 is the game's own: with plain rounding the dump's values are not met.
    auto base = static_cast<int64_t>(std::sqrt(static_cast<double>(points) / 3) + 0.9);
    return static_cast<int>(base * ideality / 10000);
}

std::array<int64_t, 3> MiningRates(const GamePlanet& planet, const RaceEconomy& economy) {
    const int64_t working = operated(planet.mines, planet.population, economy.minesOperated);
    std::array<int64_t, 3> rates{};
    for (int mineral = 0; mineral < 3; ++mineral) {
        int64_t concentration = planet.concentrations[mineral];
        if (planet.homeworld)
            concentration = std::max<int64_t>(concentration, HomeworldLeastConcentration);
        // The single division comes last: 100 working mines at concentration 50 and output 10 give
        // 50.
        rates[mineral] = working * concentration * economy.mineOutput / 1000;
    }
    return rates;
}

int64_t PlanetResources(const GamePlanet& planet, const RaceEconomy& economy) {
    // The race's figure counts hundreds of colonists: at 10, 25 500 colonists yield 25. A figure
    // of 0 yields nothing instead of dividing by zero.
    const int64_t fromColonists =
        economy.colonistsPerResource > 0
            ? planet.population / (100 * int64_t{economy.colonistsPerResource})
            : 0;
    const int64_t working =
        operated(planet.factories, planet.population, economy.factoriesOperated);
    // Adding 9 rounds the factories' share up, so 3 factories of output 7 make 3 rather than 2.
    return std::max<int64_t>(1, fromColonists + (working * economy.factoryOutput + 9) / 10);
}

std::string DefenceCoverageText(int defences, int energyLevel) {
    if (defences <= 0)
        return "0.0%";
    double each = DefenceSteps[0].coverage;
    for (const DefenceStep& step : DefenceSteps)
        if (energyLevel >= step.energyLevel)
            each = step.coverage;
    // Each defence stops its share of what the ones before let through. Ten at 0.024 give about
    // 21.567 percent, written as 21.56%.
    const double percent = 100 * (1 - std::pow(1 - each, defences));
    // Truncated, with a margin for the last bit of the power.
    const auto hundredths = static_cast<int64_t>(std::floor(percent * 100 + 1e-6));
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld%%", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return text;
}

std::string QueueText(const std::vector<QueueItem>& queue, const std::vector<GameDesign>& designs,
                      int owner) {
    for (const QueueItem& item : queue) {
        // The kind is tested as well as the id, because a design item may also carry an id from 0
        // to 6.
        const bool automatic = item.kind != QueueItem::DesignKind && item.id <= LastAutoId;
        if (automatic && item.id == AutoAlchemyId)
            continue;
        char count[16];
        std::snprintf(count, sizeof count, "%4d", item.count);
        return (automatic ? "*\"" : "  ") + std::string(count) + itemName(item, designs, owner);
    }
    return "      --- Queue is Empty ---";
}

std::string PercentText(int64_t value) {
    return std::to_string(value) + "%";
}

} // namespace halvorn
