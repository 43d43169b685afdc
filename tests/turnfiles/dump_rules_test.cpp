/*
 * Pins down the arithmetic and text of the dump rules with tables of worked cases: planet value,
 * mining rates, resources, defence coverage, queue text and percentages. Many cases sit on a
 * boundary, where rounding, truncation or a cap decides the result. The mining and resource tests
 * share sampleEconomy and planetWith, so changing either helper shifts the expected numbers of
 * both.
 */
#include "turnfiles/dump_rules.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// Centre, low end, high end and the immunity flag; the half range is 35 on both sides.
constexpr HabAxis Wide = {50, 15, 85, false};
constexpr HabAxis Immune = {255, 255, 255, true};

TEST(DumpRules, ValueFollowsTheGamesHabitabilityRule) {
    struct Case {
        const char* what;
        std::array<HabAxis, 3> race;
        std::array<int, 3> environment;
        int value;
    };
    // The edge case works out as (0 + 10000 + 10000) / 3, whose root 81.65 plus 0.9 is cut to 82,
    // then halved because 2d - r = 35 of 70. For 40 in the range 20 to 90 around 60, d is 20 of
    // 40: (2500 + 10000 + 10000) / 3 = 7500, root 86.6, giving 87 with nothing to scale. Outside,
    // the steps beyond the range are summed: 10 is 5 below 15 and 95 is 10 above 85, so -15. A
    // range of one point has a half range of zero, which must not be divided by.
    const Case cases[] = {
        {"every axis at the centre", {Wide, Wide, Wide}, {50, 50, 50}, 100},
        {"an immune axis counts as ideal", {Immune, Wide, Wide}, {3, 50, 50}, 100},
        // One axis 2 off: sqrt(9675) = 98.36; the game's + 0.9 gives 99 where rounding gives 98.
        {"the game's rounding up", {Wide, Wide, Wide}, {52, 50, 50}, 99},
        // 30 off of 35: 2d - r = 25 > 0 scales by (70 - 25) / 70.
        {"far from the centre scales the whole value", {Wide, Wide, Wide}, {80, 50, 50}, 53},
        {"the edge of the range still counts", {Wide, Wide, Wide}, {85, 50, 50}, 41},
        // The half range is the one on the side of the value.
        {"above the centre of an uneven range",
         {HabAxis{60, 20, 90, false}, Wide, Wide},
         {80, 50, 50},
         69},
        {"below the centre of an uneven range",
         {HabAxis{60, 20, 90, false}, Wide, Wide},
         {40, 50, 50},
         87},
        {"one step outside", {Wide, Wide, Wide}, {86, 50, 50}, -1},
        {"outside on two axes adds up", {Wide, Wide, Wide}, {10, 95, 50}, -15},
        {"each axis counts at most 15", {HabAxis{50, 30, 70, false}, Wide, Wide}, {0, 50, 50}, -15},
        {"the most hostile", {Wide, Wide, Wide}, {0, 100, 0}, -45},
        {"a range of one point", {HabAxis{40, 40, 40, false}, Wide, Wide}, {40, 50, 50}, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanetValue(c.race, c.environment), c.value) << c.what;
}

// Outputs are per ten factories or mines, and the operated counts are per 10000 colonists. By the
// expected resources, the 10 colonists per resource stand for 1000 people.
RaceEconomy sampleEconomy() {
    RaceEconomy economy;
    economy.colonistsPerResource = 10;
    economy.factoryOutput = 12;
    economy.factoriesOperated = 10;
    economy.mineOutput = 12;
    economy.minesOperated = 11;
    return economy;
}

// The second and third concentrations are 10 and 20 above the given one, so a single argument
// yields three distinct rates.
GamePlanet planetWith(int64_t population, int mines, int factories, int concentration,
                      bool homeworld) {
    GamePlanet planet;
    planet.population = population;
    planet.mines = mines;
    planet.factories = factories;
    planet.concentrations = {concentration, concentration + 10, concentration + 20};
    planet.homeworld = homeworld;
    return planet;
}

TEST(DumpRules, MiningRatesCountTheWorkedMinesAndAHomeworldsLeastConcentration) {
    struct Case {
        const char* what;
        GamePlanet planet;
        std::array<int64_t, 3> rates;
    };
    // With 825100 colonists up to 907 mines can be worked, so all 523 count: 523 * 1.2 * 0.53 =
    // 332.6, cut to 332. With 100000 only 110 of the 1000 mines are worked: 110 * 1.2 * 0.53 =
    // 69.96, cut to 69. On the homeworld 15 and 25 both count as 30, which makes the first two
    // rates equal, while 35 stays as it is.
    const Case cases[] = {
        {"every mine worked", planetWith(825100, 523, 509, 53, false), {332, 395, 458}},
        {"too few colonists for the mines", planetWith(100000, 1000, 0, 53, false), {69, 83, 96}},
        {"a homeworld counts 30 for 15",
         planetWith(1127700, 1168, 1127, 15, true),
         {420, 420, 490}},
        {"elsewhere 15 is 15", planetWith(1127700, 1168, 1127, 15, false), {210, 350, 490}},
        {"no colonists", planetWith(0, 500, 0, 53, false), {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiningRates(c.planet, sampleEconomy()), c.rates) << c.what;
}

TEST(DumpRules, ResourcesComeFromColonistsAndWorkedFactoriesRoundedUp) {
    struct Case {
        const char* what;
        GamePlanet planet;
        int64_t resources;
    };
    // The first case is 825.1 from colonists plus 509 * 1.2 = 610.8 from factories, 1435.9 in all,
    // rounded up. In the second, 100000 colonists work only 100 factories: 100 + 120 = 220.
    const Case cases[] = {
        {"every factory worked", planetWith(825100, 523, 509, 53, false), 1436},
        {"too few colonists for the factories", planetWith(100000, 0, 1000, 53, false), 220},
        {"a tenth of a resource counts whole", planetWith(10000, 0, 1, 53, false), 12},
        {"at least one", planetWith(0, 0, 0, 53, false), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanetResources(c.planet, sampleEconomy()), c.resources) << c.what;
}

TEST(DumpRules, DefenceCoverageByTheBestDefenceOfTheEnergyLevel) {
    struct Case {
        int defences;
        int energy;
        std::string text;
    };
    // The figures fit 1 - (1 - c)^n for n defences of coverage c: at energy 9, c is 2% and 1 -
    // 0.98^10 = 18.29%. Energy 23 and 26 give the same text, so the best defence is already
    // reached at 23.
    const Case cases[] = {
        {0, 10, "0.0%"},     {10, 10, "21.56%"}, // 21.567: truncated, not rounded
        {10, 9, "18.29%"},   {1, 0, "1.00%"},     {5, 16, "14.12%"},
        {100, 23, "97.92%"}, {100, 26, "97.92%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefenceCoverageText(c.defences, c.energy), c.text)
            << c.defences << " at energy " << c.energy;
}

TEST(DumpRules, QueueTextShowsTheFirstItemPastAutoAlchemy) {
    constexpr int Standard = QueueItem::StandardKind;
    GameDesign scout;
    scout.owner = 0;
    scout.number = 2;
    scout.name = "Long Range Scout";
    struct Case {
        const char* what;
        std::vector<QueueItem> queue;
        std::string text;
    };
    // In each item row the count ends in the sixth column, with or without the automatic mark.
    // Item number 2 means defenses under the standard kind but the scout, whose number is 2, under
    // the design kind.
    const Case cases[] = {
        {"auto mines after auto alchemy",
         {{3, 1, 0, Standard}, {0, 1, 0, Standard}},
         "*\"   1Mines"},
        {"an empty queue", {}, "      --- Queue is Empty ---"},
        {"only auto alchemy", {{3, 5, 0, Standard}}, "      --- Queue is Empty ---"},
        {"auto factories", {{1, 100, 0, Standard}}, "*\" 100Factories"},
        {"a count of four digits", {{2, 1000, 0, Standard}}, "*\"1000Defenses"},
        {"a factory, not automatic", {{7, 25, 0, Standard}}, "    25Factory"},
        {"a ship design", {{2, 3, 50, QueueItem::DesignKind}}, "     3Long Range Scout"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QueueText(c.queue, {scout}, 0), c.text) << c.what;
}

TEST(DumpRules, PercentTextIsTheWholeNumberAndASign) {
    EXPECT_EQ(PercentText(88), "88%");
    EXPECT_EQ(PercentText(-8), "-8%");
    EXPECT_EQ(PercentText(0), "0%");
}

} // namespace
} // namespace halvorn
