/*
 * Checks the texts shown for one race's statistics: its totals and the averages per planet.
 * RacesFrom sends hand-made planets through ListRaces and ComputeRaceTotals, so EmpireStatsFor
 * gets a race table filled the way generation fills it. Tests that need values the planets can't
 * supply overwrite single race fields afterwards, before asking for the texts.
 */
#include "analysis/empire_stats.h"
#include "generation/generate.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

// The numbers are text because the planet cells hold text here, which also lets a test give a
// population that is no number.
struct PlanetSpec {
    std::string owner;
    std::string population;
    std::string iron;
};

// Race tables as generation builds them from a few hand-made planets.
RaceTable RacesFrom(const std::vector<PlanetSpec>& specs, int32_t* raceCount = nullptr) {
    PlanetTable planets(specs.size());
    for (std::size_t i = 0; i < specs.size(); ++i) {
        planets[i][col::Number] = Cell::int16(static_cast<double>(i + 1));
        planets[i][col::Owner] = Cell::text(specs[i].owner);
        planets[i][col::Population] = Cell::text(specs[i].population);
        planets[i][col::StoredIron] = Cell::text(specs[i].iron);
    }
    RaceTable races;
    int32_t count = 0;
    // Must come before the totals, which need the race list and the count it fills in. Races are
    // numbered as their owners first appear: Ants before Bees makes Ants race 1.
    ListRaces(planets, races, count);
    ComputeRaceTotals(planets, races, count);
    if (raceCount != nullptr)
        *raceCount = count;
    return races;
}

TEST(EmpireStats, MajorPlanetsAndAveragePopulationOfTheWorkedExample) {
    RaceTable races = RacesFrom(
        {{"Hobbits", "250000", "0"}, {"Hobbits", "245000", "0"}, {"Hobbits", "100000", "0"}});
    EmpireStatTexts texts = EmpireStatsFor(races, 1);
    EXPECT_EQ(texts.showData[field::MajorPlanets], "1"); // 245000 is not above 245000
    EXPECT_EQ(texts.showData[field::TotalPlanets], "3");
    EXPECT_EQ(texts.showData[field::TotalPopulation], "595000");
    // 595000 / 3 is 198333.33, shown without its fraction.
    EXPECT_EQ(texts.avgData[0], "198333");
}

TEST(EmpireStats, MineralTotalsInThousandsAndTheirAveragesToThreeDecimals) {
    struct Case {
        std::vector<PlanetSpec> planets;
        const char* total;
        const char* average;
    };
    // Iron is summed in single units and shown in thousands: 1500 + 2000 is "3.5", and over two
    // planets "1.75". Trailing zeros are dropped, so 1000 shows as "1". In the last case 0.007 / 2
    // = 0.0035 also lies halfway and goes up to the even 4.
    const Case cases[] = {
        {{{"Ants", "1000", "1500"}, {"Ants", "1000", "2000"}}, "3.5", "1.75"},
        {{{"Ants", "1000", "1000"}, {"Ants", "1000", "0"}, {"Ants", "1000", "0"}}, "1", "0.333"},
        // 0.0045 per planet: the half goes to the even digit.
        {{{"Ants", "1000", "9"}, {"Ants", "1000", "0"}}, "0.009", "0.004"},
        {{{"Ants", "1000", "7"}, {"Ants", "1000", "0"}}, "0.007", "0.004"},
    };
    for (const Case& c : cases) {
        EmpireStatTexts texts = EmpireStatsFor(RacesFrom(c.planets), 1);
        EXPECT_EQ(texts.showData[field::TotalIron], c.total);
        EXPECT_EQ(texts.avgData[4], c.average) << c.total;
    }
}

TEST(EmpireStats, WholeAveragesRoundDownAndTextsCountAsZero) {
    // The planet with the text population adds 0 to the total but still counts as a planet, so the
    // divisor is 2.
    RaceTable races = RacesFrom({{"Ants", "Uninhabited", "0"}, {"Ants", "5", "0"}});
    races(field::TotalMines, 1) = Cell::dbl(7);
    races(field::TotalFactories, 1) = Cell::dbl(-3);
    EmpireStatTexts texts = EmpireStatsFor(races, 1);
    EXPECT_EQ(texts.showData[field::TotalPopulation], "5");
    EXPECT_EQ(texts.avgData[0], "2");  // 2.5 down
    EXPECT_EQ(texts.avgData[1], "3");  // 3.5 down
    EXPECT_EQ(texts.avgData[2], "-2"); // -1.5 down, towards minus infinity
}

TEST(EmpireStats, EachShownValueIsItsRaceField) {
    int32_t count = 0;
    RaceTable races = RacesFrom({{"Ants", "300000", "0"}, {"Bees", "1", "0"}}, &count);
    ASSERT_EQ(count, 2);
    races(field::MinGrav, 2) = Cell::dbl(0.25);
    races(field::Territory, 2) = Cell::int32(1234);
    EmpireStatTexts texts = EmpireStatsFor(races, 2);
    EXPECT_EQ(texts.showData[field::MajorPlanets], "0");
    EXPECT_EQ(texts.showData[field::MinGrav], "0.25");
    EXPECT_EQ(texts.showData[field::Territory], "1234");
    // The name is the exception among the fields checked here: its slot stays blank.
    EXPECT_EQ(texts.showData[field::RaceName], "");
    EXPECT_EQ(EmpireStatsFor(races, 1).showData[field::MajorPlanets], "1");
}

TEST(EmpireStats, NoRaceOrNoPlanetsLeavesTheAveragesBlank) {
    RaceTable races = RacesFrom({{"Ants", "300000", "100"}});
    races(field::RaceName, 2) = Cell::text("Ghosts"); // a race that owns nothing
    // With no planets the average would divide by 0, so it stays blank, while the total of 10 is
    // still shown. Races 0 and 17 lie outside the table's 1 to 16 and must give blanks too.
    races(field::TotalPlanets, 2) = Cell::dbl(0);
    races(field::TotalPopulation, 2) = Cell::dbl(10);
    for (int race : {0, 2, 17}) {
        EmpireStatTexts texts = EmpireStatsFor(races, race);
        for (const std::string& text : texts.avgData)
            EXPECT_EQ(text, "") << race;
    }
    EXPECT_EQ(EmpireStatsFor(races, 0).showData[field::TotalPlanets], "");
    EXPECT_EQ(EmpireStatsFor(races, 2).showData[field::TotalPopulation], "10");
}

} // namespace
} // namespace halvorn
