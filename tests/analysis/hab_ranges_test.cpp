/*
 * Checks how a race's habitable ranges are estimated from the planets it owns and then edited by
 * hand. SetRangeStartValues must run first for each race, which makeRaces sees to; EstimateRanges
 * then narrows those start values down to the planets found and widens a spread that is too small.
 * RangeEditPromptFor and ApplyRangeEdit work on the same six cells of the race table, so each edit
 * sets the limits of the next. The tests read the cells back through boundsOf.
 */
#include "analysis/hab_ranges.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

struct PlanetEnv {
    std::string owner, grav, temp, rad;
};

// Six bounds in field order: MinGrav, MaxGrav, MinTemp, MaxTemp, MinRad, MaxRad.
using Bounds = std::array<double, 6>;

// An empty owner or gravity leaves the cell at its default, so a test can tell a planet without
// that value from one holding text. Temperature and radiation are written in any case.
PlanetTable makePlanets(const std::vector<PlanetEnv>& envs) {
    PlanetTable planets(envs.size());
    for (std::size_t i = 0; i < envs.size(); ++i) {
        if (!envs[i].owner.empty())
            planets[i][col::Owner] = Cell::text(envs[i].owner);
        if (!envs[i].grav.empty())
            planets[i][col::Grav] = Cell::text(envs[i].grav);
        planets[i][col::Temp] = Cell::text(envs[i].temp);
        planets[i][col::Rad] = Cell::text(envs[i].rad);
    }
    return planets;
}

RaceTable makeRaces(const std::vector<std::string>& names) {
    RaceTable races;
    // Races are numbered from 1 in the table but names from 0 in the vector, hence r - 1.
    for (std::size_t r = 1; r <= names.size(); ++r) {
        races(field::RaceName, static_cast<int>(r)) = Cell::text(names[r - 1]);
        SetRangeStartValues(races, static_cast<int>(r));
    }
    return races;
}

Bounds boundsOf(const RaceTable& races, int race) {
    Bounds b;
    // Relies on the six field numbers being consecutive, 8 to 13, in the order of Bounds.
    for (int k = field::MinGrav; k <= field::MaxRad; ++k)
        b[k - field::MinGrav] = races(k, race).Val();
    return b;
}

void expectBounds(const Bounds& actual, const Bounds& expected, const std::string& what) {
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_DOUBLE_EQ(actual[i], expected[i]) << what << ", bound " << i;
}

// The empty range is inside out: each minimum starts at the top limit and each maximum at the
// bottom one. Whatever planet comes first then replaces both, with no special case for it.
TEST(SetRangeStartValues, GivesTheEmptyRangeAsNumbers) {
    RaceTable races;
    SetRangeStartValues(races, 4);
    expectBounds(boundsOf(races, 4), {8, 0.12, 200, -200, 100, 0}, "start");
    for (int k = field::MinGrav; k <= field::MaxRad; ++k)
        EXPECT_EQ(races(k, 4).kind(), Cell::Kind::Double);
    EXPECT_EQ(races(field::MinGrav, 4).textForm(), "8");
}

TEST(EstimateRanges, WidensThePlanetsSpread) {
    struct Case {
        const char* what;
        std::vector<PlanetEnv> planets;
        Bounds expected; // of race "Humanoid"
    };
    // Only the maximum is raised, and then capped. One planet at gravity 5 would give 5 * 1.75 =
    // 8.75, cut to 8; one at 150 degrees would give 150 + 80 = 230, cut to 200; radiation 90 + 20
    // is cut to 100. Temperatures 20 and 60 or radiations 40 and 50 are far enough apart to stay.
    // Text that is no number counts as 0, which for gravity is lifted to 0.12, giving 0.12 * 1.75
    // = 0.21. Owners must match exactly, including letter case and trailing spaces.
    const Case cases[] = {
        {"single planet", {{"Humanoid", "1", "20", "50"}}, {1, 1.75, 20, 100, 50, 70}},
        {"two gravities close together",
         {{"Humanoid", "1.0", "20", "50"}, {"Humanoid", "1.2", "60", "40"}},
         {1.0, 1.7, 20, 60, 40, 50}},
        {"high gravity capped", {{"Humanoid", "5", "20", "50"}}, {5, 8, 20, 100, 50, 70}},
        {"hot planet capped", {{"Humanoid", "1", "150", "50"}}, {1, 1.75, 150, 200, 50, 70}},
        {"radiation capped", {{"Humanoid", "1", "20", "90"}}, {1, 1.75, 20, 100, 90, 100}},
        {"no gravity value", {{"Humanoid", "", "20", "50"}}, {0.12, 0.21, 20, 100, 50, 70}},
        {"unknown environment",
         {{"Humanoid", "Unknown", "Unknown", "Unknown"}},
         {0.12, 0.21, 0, 80, 0, 20}},
        {"gravity below the limit",
         {{"Humanoid", "0.05", "20", "50"}},
         {0.12, 0.21, 20, 100, 50, 70}},
        {"only 200 C: zero width", {{"Humanoid", "1", "200", "50"}}, {1, 1.75, 200, 200, 50, 70}},
        {"a ratio of exactly 0.75 is not widened",
         {{"Humanoid", "0.75", "20", "50"}, {"Humanoid", "1.00", "60", "40"}},
         {0.75, 1.0, 20, 60, 40, 50}},
        {"wide spread kept",
         {{"Humanoid", "0.5", "-40", "10"}, {"Humanoid", "2", "35", "85"}},
         {0.5, 2, -40, 35, 10, 85}},
        {"other owners ignored",
         {{"Humanoid", "1", "20", "50"},
          {"Rabbitoid", "3", "-150", "5"},
          {"humanoid", "6", "-150", "5"},
          {"Humanoid ", "6", "-150", "5"},
          {"", "0.2", "-150", "5"}},
         {1, 1.75, 20, 100, 50, 70}},
    };
    for (const Case& c : cases) {
        PlanetTable planets = makePlanets(c.planets);
        RaceTable races = makeRaces({"Humanoid", "Rabbitoid"});
        EstimateRanges(planets, static_cast<int32_t>(planets.size()), races, 2);
        expectBounds(boundsOf(races, 1), c.expected, c.what);
    }
}

// Had the second planet been counted, gravity would reach 6 and temperature fall to -150. The
// second race must keep its start values, since the race count is 1.
TEST(EstimateRanges, ReadsOnlyTheCountedPlanetsAndRaces) {
    PlanetTable planets = makePlanets({{"Humanoid", "1", "20", "50"},
                                       {"Humanoid", "6", "-150", "5"},
                                       {"Rabbitoid", "2", "0", "30"}});
    RaceTable races = makeRaces({"Humanoid", "Rabbitoid"});
    EstimateRanges(planets, 1, races, 1);
    expectBounds(boundsOf(races, 1), {1, 1.75, 20, 100, 50, 70}, "first race");
    expectBounds(boundsOf(races, 2), {8, 0.12, 200, -200, 100, 0}, "uncounted race");
}

// The search for a planet's owner may not stop at the first race of that name.
TEST(EstimateRanges, SameNameTwiceFillsBothRaces) {
    PlanetTable planets = makePlanets({{"Twin", "1", "20", "50"}});
    RaceTable races = makeRaces({"Twin", "Twin"});
    EstimateRanges(planets, 1, races, 2);
    expectBounds(boundsOf(races, 2), {1, 1.75, 20, 100, 50, 70}, "second Twin");
}

class RangeEdit : public ::testing::Test {
  protected:
    // Builds a new table each time, so a test may call it again in its loop to undo earlier edits.
    void SetUp() override {
        races = makeRaces({"Humanoid"});
        const Bounds start{1, 1.75, 20, 100, 50, 70};
        for (int k = field::MinGrav; k <= field::MaxRad; ++k)
            races(k, 1) = Cell::dbl(start[k - field::MinGrav]);
    }
    RaceTable races;
};

TEST_F(RangeEdit, PromptNamesTheBoundAndItsLimits) {
    struct Case {
        int k;
        const char* prompt;
        double lower, upper;
        const char* defaultText;
    };
    // One limit is fixed and the other is the race's own opposite bound: a minimum runs from the
    // fixed bottom to the present maximum, a maximum from the present minimum to the fixed top.
    // MinGrav may thus be 0.12 to 1.75, MaxGrav 1 to 8.
    const Case cases[] = {
        {8, "Enter New Minimum Gravity Value for Humanoid", 0.12, 1.75, "1"},
        {9, "Enter New Maximum Gravity Value for Humanoid", 1, 8, "1.75"},
        {10, "Enter New Minimum Temperature Value for Humanoid", -200, 100, "20"},
        {11, "Enter New Maximum Temperature Value for Humanoid", 20, 200, "100"},
        {12, "Enter New Minimum Radiation Value for Humanoid", 0, 70, "50"},
        {13, "Enter New Maximum Radiation Value for Humanoid", 50, 100, "70"},
    };
    for (const Case& c : cases) {
        auto edit = RangeEditPromptFor(races, 1, c.k);
        ASSERT_TRUE(edit.has_value()) << c.k;
        EXPECT_EQ(edit->prompt, c.prompt);
        EXPECT_DOUBLE_EQ(edit->lower, c.lower) << c.k;
        EXPECT_DOUBLE_EQ(edit->upper, c.upper) << c.k;
        EXPECT_EQ(edit->defaultText, c.defaultText);
        EXPECT_EQ(edit->title, "Enter New Value");
    }
    // 7 and 14 are the fields on either side of the six bounds; no prompt is offered for them, nor
    // for a race number out of range.
    for (int k : {0, 2, 7, 14, 17})
        EXPECT_FALSE(RangeEditPromptFor(races, 1, k).has_value()) << k;
    EXPECT_FALSE(RangeEditPromptFor(races, 0, 8).has_value());
    EXPECT_FALSE(RangeEditPromptFor(races, 17, 8).has_value());
}

TEST_F(RangeEdit, AcceptsWithinLimitsAndRefusesBeyond) {
    struct Case {
        int k;
        const char* answer;
        bool accepted;
        double value; // as read and rounded
        const char* label;
    };
    // The answer is read as a leading number, so "45%" is 45 and "warm" is 0; that 0 is a fine
    // temperature but too low a gravity. Rounding to two decimals comes before the limits are
    // checked: 100.004 becomes 100 and passes, though it is above the limit as typed.
    const Case cases[] = {
        {8, "0.1", false, 0.1, ""},
        {8, "0.12", true, 0.12, "0.12"}, // lower limit included
        {8, "1.75", true, 1.75, "1.75"}, // the race's own maximum included
        {8, "1.76", false, 1.76, ""},
        {10, "100", true, 100, "100"}, // present MaxTemp as MinTemp: equal bounds
        {9, "1.25", true, 1.25, "1.25"},
        {9, "1.237", true, 1.24, "1.24"},
        {9, "1.225", true, 1.22, "1.22"}, // halves to even at 2 decimals
        {9, "0.99", false, 0.99, ""},
        {10, "warm", true, 0, "0"}, // not a number: read as 0
        {8, "heavy", false, 0, ""},
        {11, "200", true, 200, "200"},
        {11, "201", false, 201, ""},
        {10, "-200", true, -200, "-200"},
        {10, " -201", false, -201, ""},
        {12, "45%", true, 45, "45"},
        {13, "100.004", true, 100, "100"},
        {13, "49.994", false, 49.99, ""},
    };
    for (const Case& c : cases) {
        // Without a fresh start an accepted edit would move the limits of the next case: after
        // MinGrav is set to 1.75, the later 1.25 for MaxGrav would be refused.
        SetUp();
        const Bounds before = boundsOf(races, 1);
        RangeEditResult result = ApplyRangeEdit(races, 1, c.k, c.answer);
        std::string what = std::to_string(c.k) + " <- \"" + c.answer + "\"";
        EXPECT_EQ(result.changed, c.accepted) << what;
        EXPECT_EQ(result.refused, !c.accepted) << what;
        EXPECT_DOUBLE_EQ(result.value, c.value) << what;
        EXPECT_EQ(result.label, c.label) << what;
        // An accepted edit may change its own bound and no other; a refused one changes none, yet
        // still reports the rounded value.
        Bounds expected = before;
        if (c.accepted) {
            expected[c.k - field::MinGrav] = c.value;
            EXPECT_EQ(races(c.k, 1).kind(), Cell::Kind::Double) << what;
            EXPECT_TRUE(result.message.empty()) << what;
        } else {
            EXPECT_EQ(result.message, "New Value either exceeds minimum or maximum allowed");
        }
        expectBounds(boundsOf(races, 1), expected, what);
    }
}

TEST_F(RangeEdit, EmptyAnswerOrOtherValueChangesNothing) {
    struct Case {
        int k;
        const char* answer;
    };
    // A third outcome, neither changed nor refused. An empty answer is not read as 0, unlike
    // "warm": 0 would be refused with a message for both of these bounds. The other three fields
    // are no bounds at all.
    const Case cases[] = {{8, ""}, {13, ""}, {7, "5"}, {14, "5"}, {2, "1"}};
    for (const Case& c : cases) {
        SetUp();
        const Bounds before = boundsOf(races, 1);
        RangeEditResult result = ApplyRangeEdit(races, 1, c.k, c.answer);
        EXPECT_FALSE(result.changed) << c.k;
        EXPECT_FALSE(result.refused) << c.k;
        EXPECT_TRUE(result.message.empty()) << c.k;
        expectBounds(boundsOf(races, 1), before, "untouched");
    }
}

TEST_F(RangeEdit, LaterEditSeesTheEarlierOne) {
    // 2.5 is possible only because the maximum has gone from 1.75 to 3, so the test stops here if
    // that fails. The new minimum in turn rules out 2.4 as a maximum.
    ASSERT_TRUE(ApplyRangeEdit(races, 1, field::MaxGrav, "3").changed);
    EXPECT_TRUE(ApplyRangeEdit(races, 1, field::MinGrav, "2.5").changed);
    EXPECT_TRUE(ApplyRangeEdit(races, 1, field::MaxGrav, "2.4").refused);
    EXPECT_DOUBLE_EQ(races(field::MaxGrav, 1).Val(), 3);
}

} // namespace
} // namespace halvorn
