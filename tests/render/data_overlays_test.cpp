/*
 * Checks the overlays that turn planet columns into discs or names. A test fills a few columns,
 * calls one overlay on a recording surface, and compares position, radius, colour and drawing
 * state. Positions are scaled by the view, here by 2, but radii are pixels taken from the value.
 * Grey discs of radius 30 mark planets without a usable value. Some overlays set the combine mode
 * and others inherit it, so the surface's state carries over from one drawing to the next.
 */
#include "render/data_overlays.h"
#include "render_test_helpers.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using test::DiscSummary;
using test::MakePlanet;
using test::Number;
using test::RenderFixture;
using test::Summaries;
using test::Text;

constexpr Rgb Grey{80, 60, 60};

// AgeText is what marks a planet as reported, and it is set last, so it replaces an AgeText given
// in columns.
PlanetRow reported(int32_t x, int32_t y, std::initializer_list<test::ColumnValue> columns = {}) {
    PlanetRow planet = MakePlanet(x, y, columns);
    planet[col::AgeText] = Text("Current");
    return planet;
}

// Only a text that is a plain number counts, so "45%" gives radius 0 on a reported planet. Ties go
// to even: 45.5 becomes 46 and 44.5 becomes 44. Without a number, a planet that was not reported
// gets the grey disc instead, but a number is used even there, as "12" shows.
TEST(ConcentrationOverlay, RadiusIsTheConcentrationAndUnknownIsZero) {
    struct Case {
        Cell value;
        bool everReported;
        double radius;
        bool dark;
    };
    const Case cases[] = {
        {Text("45"), true, 45, false},   {Number(45.5), true, 46, false},
        {Text("44.5"), true, 44, false}, {Text("Unknown"), true, 0, false},
        {Text("45%"), true, 0, false},   {Cell(), true, 0, false},
        {Cell(), false, 30, true},       {Text("Unknown"), false, 30, true},
        {Text("12"), false, 12, false},  {Text("100"), true, 100, false},
    };
    struct MineralCase {
        Mineral mineral;
        int column;
        Rgb colour;
    };
    const MineralCase minerals[] = {{Mineral::Ironium, col::IronMC, {0, 0, 255}},
                                    {Mineral::Boranium, col::BoraMC, {0, 255, 0}},
                                    {Mineral::Germanium, col::GermMC, {255, 255, 0}}};
    for (const MineralCase& m : minerals)
        for (const Case& c : cases) {
            // A fresh fixture for each combination keeps planets and shapes of earlier cases out
            // of the count.
            RenderFixture f;
            PlanetRow planet = c.everReported ? reported(100, 200) : MakePlanet(100, 200);
            planet[m.column] = c.value;
            f.addPlanet(planet);
            RenderContext ctx = f.context();
            DrawConcentration(ctx, m.mineral);
            auto discs = f.discs();
            ASSERT_EQ(discs.size(), 1u);
            Rgb colour = c.dark ? Grey : m.colour;
            EXPECT_EQ(Summaries(discs), (std::vector<DiscSummary>{{200, 400, c.radius, colour}}))
                << c.value.textForm() << " column " << m.column;
            EXPECT_EQ(discs[0].state.fillColour, colour);
            EXPECT_EQ(discs[0].state.outline, OutlineStyle::Invisible);
            EXPECT_EQ(discs[0].state.fill, FillStyle::Solid);
        }
}

// This overlay does not set the mode itself, so its look depends on what was drawn before it.
TEST(ConcentrationOverlay, DrawsInTheCombineModeTheLastDrawingLeft) {
    for (CombineMode mode : {CombineMode::Merge, CombineMode::Copy}) {
        RenderFixture f;
        f.addPlanet(reported(100, 200, {{col::IronMC, Text("50")}}));
        f.surface.setCombineMode(mode);
        RenderContext ctx = f.context();
        DrawConcentration(ctx, Mineral::Ironium);
        EXPECT_EQ(f.discs().at(0).state.combine, mode);
    }
}

// The radius is the rounded mean: 10, 20 and 31 give 61 / 3, so 20. Germanium drives red, boranium
// green and ironium blue, each times 2.55 and held within 0 to 255, so 120 gives 255, 80 gives 204
// and 40 gives 102. A zero among them, as in 60, 0, 70, makes the disc grey.
TEST(AverageConcentrationOverlay, MixesTheThreeMinerals) {
    struct Case {
        const char* iron;
        const char* bora;
        const char* germ;
        bool everReported;
        DiscSummary disc;
    };
    const Case cases[] = {
        {"40", "80", "120", true, {200, 400, 80, {255, 204, 102}}},
        {"10", "20", "31", true, {200, 400, 20, {79, 51, 26}}},
        {"60", "0", "70", true, {200, 400, 30, Grey}},
        {"-10", "20", "40", true, {200, 400, 17, {102, 51, 0}}}, // blue held at 0
        {"Unknown", "Unknown", "Unknown", true, {200, 400, 30, Grey}},
        {"", "", "", false, {200, 400, 30, Grey}},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        PlanetRow planet = c.everReported ? reported(100, 200) : MakePlanet(100, 200);
        // With three empty strings the cells stay unset, which differs from holding an empty text.
        if (*c.iron || *c.bora || *c.germ) {
            planet[col::IronMC] = Text(c.iron);
            planet[col::BoraMC] = Text(c.bora);
            planet[col::GermMC] = Text(c.germ);
        }
        f.addPlanet(planet);
        // Starts in the other mode, so finding Copy afterwards shows that the overlay set it.
        f.surface.setCombineMode(CombineMode::Merge);
        RenderContext ctx = f.context();
        DrawAverageConcentration(ctx);
        auto discs = f.discs();
        EXPECT_EQ(Summaries(discs), std::vector<DiscSummary>{c.disc}) << c.iron << c.bora << c.germ;
        EXPECT_EQ(discs.at(0).state.combine, CombineMode::Copy);
        EXPECT_EQ(discs.at(0).state.fillColour, c.disc.colour);
    }
}

// Red rises and green falls by 10 a year: 3 years give {30, 225, 0}. At 26 years both would pass
// their limits, 260 and -5, and are held at 255 and 0. The radius is 60 whatever the age.
TEST(ReportAgeOverlay, GreenWhenCurrentToRedAt26Years) {
    struct Case {
        Cell age;
        const char* ageText;
        bool drawn;
        Rgb colour;
    };
    const Case cases[] = {
        {Number(0), "Current", true, {0, 255, 0}},
        {Number(3), " 3 years old", true, {30, 225, 0}},
        {Number(25), " 25 years old", true, {250, 5, 0}},
        {Number(26), " 26 years old", true, {255, 0, 0}},
        {Number(40), " 40 years old", true, {255, 0, 0}},
        {Number(-3), "Current", true, {0, 255, 0}}, // green held at 255
        {Cell(), "", false, {}},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        PlanetRow planet = MakePlanet(100, 200, {{col::ReportAge, c.age}});
        // Leaving AgeText unset makes the planet unreported, and the overlay then draws nothing
        // for it.
        if (*c.ageText)
            planet[col::AgeText] = Text(c.ageText);
        f.addPlanet(planet);
        RenderContext ctx = f.context();
        DrawReportAge(ctx);
        auto discs = f.discs();
        ASSERT_EQ(discs.size(), c.drawn ? 1u : 0u) << c.ageText;
        if (!c.drawn)
            continue;
        EXPECT_EQ(Summaries(discs), (std::vector<DiscSummary>{{200, 400, 60, c.colour}}));
        EXPECT_EQ(discs[0].state.outline, OutlineStyle::Solid);
        EXPECT_EQ(discs[0].state.combine, CombineMode::Copy);
    }
}

TEST(TerraformOverlay, DarkThenNegativeThenPositivePasses) {
    RenderFixture f;
    f.addPlanet(MakePlanet(100, 100, {{col::TerraValue, Number(-12)}}));
    f.addPlanet(MakePlanet(200, 200, {{col::TerraValue, Number(0)}}));
    f.addPlanet(MakePlanet(300, 300));
    f.addPlanet(MakePlanet(400, 400, {{col::TerraValue, Number(4)}}));
    f.addPlanet(MakePlanet(500, 500, {{col::TerraValue, Number(45)}}));
    f.addPlanet(MakePlanet(0, 500, {{col::TerraValue, Number(45)}}));
    RenderContext ctx = f.context();
    DrawTerraformValue(ctx);
    auto discs = f.discs();
    EXPECT_EQ(Summaries(discs), (std::vector<DiscSummary>{{400, 400, 30, Grey},
                                                          {600, 600, 30, Grey},
                                                          {200, 200, 40, {255, 0, 0}},
                                                          {800, 800, 6, {0, 255, 0}},
                                                          {1000, 1000, 68, {0, 255, 0}}}));
    for (const RecordedShape& disc : discs) {
        EXPECT_EQ(disc.state.outline, OutlineStyle::Invisible);
        EXPECT_EQ(disc.state.fillColour, disc.colour);
    }
}

TEST(NamesOverlay, CentredOnThePlanetFiftyUnitsBelow) {
    RenderFixture f; // the recording surface measures 10 units per character and point
    f.addPlanet(MakePlanet(100, 200, {{col::Name, Text("Alpha")}}));
    f.addPlanet(MakePlanet(6000, 200, {{col::Name, Text("Edge")}}));
    // Another colour is set first, so the white found below must come from DrawNames.
    f.surface.setTextColour({255, 0, 0});
    RenderContext ctx = f.context();
    DrawNames(ctx);
    auto texts = f.surface.shapesOf(RecordedShape::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Alpha");
    // Five characters at 6 points measure 5 * 6 * 10 = 300, and half of that to the left of 200 is
    // 50. The offset below the planet is in pixels: 200 * 2 + 50 = 450.
    EXPECT_EQ(texts[0].x, 200 - 5 * 6 * 10 / 2);
    EXPECT_EQ(texts[0].y, 450);
    EXPECT_EQ(texts[0].colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(texts[0].state.fontSize, 6);
}

class EstimatedHabTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two races share a name. These bounds fit none of the planets used below, so a good
        // estimate proves that the later race, in slot 5, was taken.
        setRace(2, "Rabbitoids", {8, 8, 0, 0, 0, 0});
        setRace(5, "Rabbitoids", {0.5, 2, -100, 100, 20, 80});
    }
    // The bounds are a minimum and a maximum for gravity, temperature and radiation in turn. The
    // loop relies on those six fields following one another from field::MinGrav.
    void setRace(int race, const char* name, std::array<double, 6> bounds) {
        f.program.races(field::RaceName, race) = Text(name);
        for (int k = 0; k < 6; ++k)
            f.program.races(field::MinGrav + k, race) = Number(bounds[k]);
    }
    RenderFixture f;
};

// The numbers beside the cases are the estimates. A positive one gives a green disc of 1.5 times
// its value, so 91 gives 136.5, rounded to the even 136. Of the negative ones, -1 gives 42 and -2
// gives 54 in magenta, while -45 is red and stops at 150. A planet without a report stays grey
// even when its three values are filled in.
TEST_F(EstimatedHabTest, DiscsFollowTheEstimateOfTheLastRaceOfThatName) {
    struct Case {
        const char* grav;
        const char* temp;
        const char* rad;
        bool everReported;
        double radius;
        Rgb colour;
    };
    const Case cases[] = {
        {"1.0", "0", "50", true, 150, {0, 255, 0}},    // 100
        {"2.0", "0", "50", true, 99, {0, 255, 0}},     // 66
        {"1.25", "0", "50", true, 136, {0, 255, 0}},   // 91
        {"2.2", "0", "50", true, 54, {255, 0, 255}},   // -2
        {"1.0", "110", "50", true, 42, {255, 0, 255}}, // -1
        {"8", "200", "100", true, 150, {255, 0, 0}},   // -45
        {"1.0", "0", "50", false, 30, Grey},           // never reported
        {"Unknown", "0", "50", true, 30, Grey},        // no gravity
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the previous planet and its disc must go before the next
        // case counts discs.
        f.window.planets.clear();
        f.surface.forget();
        PlanetRow planet = MakePlanet(
            100, 200,
            {{col::Grav, Text(c.grav)}, {col::Temp, Text(c.temp)}, {col::Rad, Text(c.rad)}});
        if (c.everReported)
            planet[col::AgeText] = Text(" 2 years old");
        f.addPlanet(planet);
        RenderContext ctx = f.context();
        DrawEstimatedHab(ctx, "Rabbitoids");
        auto discs = f.discs();
        EXPECT_EQ(Summaries(discs), (std::vector<DiscSummary>{{200, 400, c.radius, c.colour}}))
            << c.grav << " g " << c.temp << " C " << c.rad << " mR";
        ASSERT_EQ(discs.size(), 1u);
        EXPECT_EQ(discs[0].state.combine, CombineMode::Merge);
        EXPECT_EQ(discs[0].state.outline, OutlineStyle::Invisible);
        EXPECT_EQ(discs[0].state.fillColour, c.colour);
    }
}

// The name must match in letter case too. The mode is set even when no race is found, and later
// overlays that inherit it will draw in Merge.
TEST_F(EstimatedHabTest, NoMatchingRaceDrawsNothingButLeavesMergeMode) {
    f.addPlanet(reported(100, 200, {{col::Grav, Text("1.0")}}));
    RenderContext ctx = f.context();
    DrawEstimatedHab(ctx, "rabbitoids");
    EXPECT_TRUE(f.surface.shapes().empty());
    EXPECT_EQ(f.surface.state().combine, CombineMode::Merge);
}

TEST(EstimatedHabOverlay, NoRacesLoadedDrawsNothingButLeavesMergeMode) {
    RenderFixture f; // every race name empty, as the empty combo box's text
    f.addPlanet(reported(100, 200, {{col::Grav, Text("1.0")}}));
    RenderContext ctx = f.context();
    DrawEstimatedHab(ctx, "");
    EXPECT_TRUE(f.surface.shapes().empty());
    EXPECT_EQ(f.surface.state().combine, CombineMode::Merge);
    // Fill and outline are set along with the mode, whether or not a race is found, so the state
    // left behind does not depend on the race data.
    EXPECT_EQ(f.surface.state().fill, FillStyle::Solid);
    EXPECT_EQ(f.surface.state().outline, OutlineStyle::Invisible);
}

} // namespace
} // namespace halvorn
