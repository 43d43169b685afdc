/*
 * Checks the overlays that draw planets on the map: habitability, difficulty of attack, growth,
 * scanner ranges, star positions and ownership. Each test puts planets in a fixture, takes a
 * context from it, runs one draw function and reads back the recorded shapes with their drawing
 * state. Table tests build a new fixture per row, so shapes from one row cannot count in the next.
 * In the full view of a 6000-unit map, a planet at (100, 200) is drawn at (200, 400). Where discs
 * may cover each other, the order of the shapes is checked too.
 */
#include "common/loaded_game.h"
#include "render/planet_overlays.h"
#include "render_test_helpers.h"

#include <gtest/gtest.h>
#include <optional>

namespace halvorn {
namespace {

using test::MakePlanet;
using test::Number;
using test::RenderFixture;
using test::Text;
using Kind = RecordedShape::Kind;

constexpr Rgb Red{255, 0, 0}, Magenta{255, 0, 255}, YellowC{255, 255, 0}, Green{0, 255, 0};
constexpr Rgb Grey{80, 60, 60};

// Red lies below -10, magenta from there to 0, yellow from 0 to 10 and green above. With a report,
// the radius in the two inner bands fits 30 plus 12 per point: -1 gives 42 and 10 gives 150.
// Further out it fits 1.5 per point above and 10/3 below: 45 gives 67.5, rounded to 68, and -11
// gives 36.7, rounded to 37. It is held to at least 30, so 11 does not shrink to 16.5.
TEST(HabValuesOverlay, RadiusAndColourFollowTheHabBands) {
    struct Case {
        double hab;
        const char* ageText; // nullptr: never reported
        double radius;
        Rgb colour;
    };
    const Case cases[] = {
        {-45, "Current", 150, Red},
        {-11, "Current", 37, Red},
        {-10, "Current", 150, Magenta},
        {-1, " 3 years old", 42, Magenta},
        {0, "Current", 30, YellowC},
        {10, "Current", 150, YellowC},
        {11, "Current", 30, Green},
        {45, "Current", 68, Green},
        {100, "Current", 150, Green},
        {0, nullptr, 30, Grey},
        {45, nullptr, 45, Green},
        {-5, nullptr, 30, Magenta},
        {2.5, "Current", 54, YellowC}, // 2.5 rounds to 2 (halves to even)
        {10.4, "Current", 150, Green}, // green from the raw value, size from 10 after rounding
        // Far beyond any real hab value: the 32-bit radius saturates instead of wrapping.
        {-1e12, "Current", 2147483647, Red},
        {1e12, "Current", 2147483647, Green},
        {-2147483648.0, nullptr, 2147483647, Red},
        {-3e9, nullptr, 2147483647, Red},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        PlanetRow planet = MakePlanet(100, 200, {{col::Hab, Number(c.hab)}});
        // Without an age text the radius is the size of the hab itself, again at least 30: 45
        // stays 45 instead of 68. A hab of 0 then turns grey, while the other bands keep their
        // colours.
        if (c.ageText)
            planet[col::AgeText] = Text(c.ageText);
        f.addPlanet(planet);
        RenderContext ctx = f.context();
        DrawHabValues(ctx);
        auto discs = f.discs();
        ASSERT_EQ(discs.size(), 1u) << "hab " << c.hab;
        // For -2147483648 the positive value would be 2147483648, one more than 32 bits with a
        // sign can hold, hence 2147483647.
        EXPECT_EQ(discs[0].r, c.radius) << "hab " << c.hab;
        EXPECT_EQ(discs[0].colour, c.colour) << "hab " << c.hab;
        EXPECT_EQ(discs[0].state.fillColour, c.colour) << "hab " << c.hab;
    }
}

// The first planet has a report but no Hab cell, which is not the same as a hab of 0: that would
// be drawn. The one disc, at (600, 800), belongs to the second planet.
TEST(HabValuesOverlay, MergesWithoutOutlineAndSkipsPlanetsWithoutHab) {
    RenderFixture f;
    f.addPlanet(MakePlanet(100, 200, {{col::AgeText, Text("Current")}}));
    f.addPlanet(MakePlanet(300, 400, {{col::Hab, Number(50)}, {col::AgeText, Text("Current")}}));
    RenderContext ctx = f.context();
    DrawHabValues(ctx);
    auto discs = f.discs();
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_EQ(discs[0].x, 600);
    EXPECT_EQ(discs[0].y, 800);
    EXPECT_EQ(discs[0].state.combine, CombineMode::Merge);
    EXPECT_EQ(discs[0].state.outline, OutlineStyle::Invisible);
    EXPECT_EQ(discs[0].state.fill, FillStyle::Solid);
    EXPECT_EQ(discs[0].state.penWidth, 1);
}

// Red fits population * 255 / 1250000: 500000 gives 102, and a space station adds 50 to make 152.
// Green is 255 minus red. 2000000 would give 408 and is held at 255. Fractions are cut off, so
// 4878 gives 0.995 and red stays 0. The population may be a text or a number; "Uninhabited" draws
// nothing, whatever the starbase.
TEST(DifficultyOverlay, RedGrowsWithPopulationAndStarbase) {
    struct Case {
        Cell population;
        const char* starbase;
        bool drawn;
        Rgb colour;
    };
    const Case cases[] = {
        {Text("500000"), "None", true, {102, 153, 0}},
        {Text("500000"), "Space Station", true, {152, 103, 0}},
        {Cell::int32(2000000), "Orbital Fort", true, {255, 0, 0}},
        {Text("1000000"), "None", true, {204, 51, 0}},
        {Text("4878"), "", true, {0, 255, 0}},
        {Text("Uninhabited"), "Death Star", false, {}},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        f.addPlanet(MakePlanet(
            100, 200, {{col::Population, c.population}, {col::Starbase, Text(c.starbase)}}));
        RenderContext ctx = f.context();
        DrawDifficultyOfAttack(ctx);
        auto discs = f.discs();
        ASSERT_EQ(discs.size(), c.drawn ? 1u : 0u) << c.population.textForm();
        if (!c.drawn)
            continue;
        EXPECT_EQ(discs[0].colour, c.colour) << c.population.textForm() << " " << c.starbase;
        EXPECT_EQ(discs[0].state.fillColour, c.colour);
        EXPECT_EQ(discs[0].r, 50);
        EXPECT_EQ(discs[0].state.outline, OutlineStyle::Solid);
        EXPECT_EQ(discs[0].state.combine, CombineMode::Copy);
    }
}

// For a hab of 0 or more, red is the fill times 255 and green the rest. The figures fit a capacity
// of 10000 per hab point: at hab 50 it is 500000, so 25000 fills 5 percent and 12.75 rounds to 13.
// Habs of 3 and 0 count as 5, so the same 25000 fills half of 50000 and red is 128. Twice full is
// held at 255.
TEST(GrowthOverlay, FillOfOwnPlanetsGivesTheColour) {
    struct Case {
        const char* name;
        double population;
        double hab;
        // This cell, Mines and Starbase decide the outpost rule. 300000 at hab 50 is 60 percent,
        // red 153, but an outpost is shown as 10 percent, red 26. "Remote" here or "None" as
        // starbase turns the rule off; an empty starbase does not.
        const char* ironMR;
        const char* mines;
        const char* starbase;
        // A negative hab uses another scale: blue is 255, green 0, and red falls as the hab
        // worsens, from 142 at -20 to 0 at -100.
        Rgb colour;
    };
    const Case cases[] = {
        {"5 percent", 25000, 50, "10", "50", "None", {13, 242, 0}},
        {"low hab counts as 5", 25000, 3, "10", "50", "None", {128, 127, 0}},
        {"zero hab counts as 5", 25000, 0, "10", "50", "None", {128, 127, 0}},
        {"over full", 1000000, 50, "10", "50", "None", {255, 0, 0}},
        {"mining outpost", 300000, 50, "50", "5", "Orbital Fort", {26, 229, 0}},
        {"outpost rule needs mining", 300000, 50, "Remote", "5", "Orbital Fort", {153, 102, 0}},
        {"outpost with an empty starbase", 300000, 50, "50", "5", "", {26, 229, 0}},
        {"outpost rule needs a starbase", 300000, 50, "50", "5", "None", {153, 102, 0}},
        {"hostile planet", 10000, -20, "10", "50", "None", {142, 0, 255}},
        {"very hostile: red held at 0", 10000, -100, "10", "50", "None", {0, 0, 255}},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        f.window.OwnRaceName = "Humanoids";
        f.addPlanet(MakePlanet(100, 200,
                               {{col::Owner, Text("Humanoids")},
                                {col::Population, Text(CStr(c.population))},
                                {col::Resources, Text("100")},
                                {col::Hab, Number(c.hab)},
                                {col::IronMR, Text(c.ironMR)},
                                {col::Mines, Text(c.mines)},
                                {col::Starbase, Text(c.starbase)}}));
        RenderContext ctx = f.context();
        DrawGrowth(ctx);
        auto discs = f.discs();
        ASSERT_EQ(discs.size(), 1u) << c.name;
        EXPECT_EQ(discs[0].colour, c.colour) << c.name;
        EXPECT_EQ(discs[0].state.fillColour, c.colour) << c.name;
        EXPECT_EQ(discs[0].r, 50) << c.name;
    }
}

// Each planet fails one condition and meets the rest: no resources, an owner differing only in
// case, another race, and no population. Dropping one check would therefore show as a disc.
TEST(GrowthOverlay, OnlyTheUsersPopulatedProducingPlanets) {
    RenderFixture f;
    f.window.OwnRaceName = "Humanoids";
    auto planet = [](const char* owner, const char* population, const char* resources) {
        return MakePlanet(100, 200,
                          {{col::Owner, Text(owner)},
                           {col::Population, Text(population)},
                           {col::Resources, Text(resources)},
                           {col::Hab, Number(50)}});
    };
    f.addPlanet(planet("Humanoids", "25000", "0"));
    f.addPlanet(planet("humanoids", "25000", "10"));
    f.addPlanet(planet("Rabbitoids", "25000", "10"));
    f.addPlanet(planet("Humanoids", "Uninhabited", "10"));
    RenderContext ctx = f.context();
    DrawGrowth(ctx);
    EXPECT_TRUE(f.discs().empty());
}

// The discs are solid and copied over what is there, so a first range drawn late could hide a
// second range, and the dots go on last to stay visible. The second planet adds just one disc: it
// has no ScanRange2, and its "current" does not match "Current", so it gets no dot. That makes 2 +
// 1 + 1 = 4 shapes.
TEST(ScannedOverlay, AllFirstRangesThenAllSecondRangesThenCurrentDots) {
    RenderFixture f;
    f.addPlanet(MakePlanet(100, 200,
                           {{col::ScanRange, Number(50)},
                            {col::ScanRange2, Number(25)},
                            {col::AgeText, Text("Current")}}));
    f.addPlanet(
        MakePlanet(300, 400, {{col::ScanRange, Number(10)}, {col::AgeText, Text("current")}}));
    RenderContext ctx = f.context();
    DrawScannedPlanets(ctx);
    const auto& shapes = f.surface.shapes();
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(test::Summaries({shapes[0], shapes[1], shapes[2]}),
              (std::vector<test::DiscSummary>{{200, 400, 100, {64, 0, 0}},
                                              {600, 800, 20, {64, 0, 0}},
                                              {200, 400, 50, {64, 64, 0}}}));
    EXPECT_EQ(shapes[1].state.fillColour, (Rgb{64, 0, 0}));
    EXPECT_EQ(shapes[2].state.fillColour, (Rgb{64, 64, 0}));
    EXPECT_EQ(shapes[3].kind, Kind::Dot);
    EXPECT_EQ(shapes[3].x, 200);
    EXPECT_EQ(shapes[3].colour, (Rgb{255, 255, 0}));
    for (const RecordedShape& shape : shapes) {
        EXPECT_EQ(shape.state.penWidth, 4);
        EXPECT_EQ(shape.state.combine, CombineMode::Copy);
        EXPECT_EQ(shape.state.outline, OutlineStyle::Solid);
        EXPECT_EQ(shape.state.fill, FillStyle::Solid);
    }
}

TEST(ScannedOverlay, OldReportFormatDrawsOnlyTheDots) {
    RenderFixture f;
    f.window.loadedGame->ReportFormat = FormatOldReport;
    f.addPlanet(
        MakePlanet(100, 200, {{col::ScanRange, Number(50)}, {col::AgeText, Text("Current")}}));
    RenderContext ctx = f.context();
    DrawScannedPlanets(ctx);
    ASSERT_EQ(f.surface.shapes().size(), 1u);
    EXPECT_EQ(f.surface.shapes()[0].kind, Kind::Dot);
}

using test::LoadedGameOfFormat;

// The format that counts is that of window.loadedGame, not program.ReportFormat. Rows one and
// three set the two against each other; with no game loaded, the scanners are left out as for the
// old format.
TEST(ScannedOverlay, TheLoadedGameDecidesWhetherScannersAreDrawn) {
    struct Case {
        std::optional<int16_t> loaded; // the loaded game's format; nullopt: none loaded
        int16_t selected;              // the format of the map chosen in the dialog since
        std::size_t shapes;            // two scanner discs and the dot, or the dot alone
    };
    const Case cases[] = {
        {FormatPerPlayer, FormatOldReport, 3},
        {FormatPerPlayer, FormatPerPlayer, 3},
        {FormatOldReport, FormatPerPlayer, 1},
        {std::nullopt, FormatPerPlayer, 1},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        f.window.loadedGame = LoadedGameOfFormat(c.loaded);
        f.program.ReportFormat = c.selected;
        f.addPlanet(MakePlanet(100, 200,
                               {{col::ScanRange, Number(50)},
                                {col::ScanRange2, Number(25)},
                                {col::AgeText, Text("Current")}}));
        RenderContext ctx = f.context();
        DrawScannedPlanets(ctx);
        EXPECT_EQ(f.surface.shapes().size(), c.shapes) << c.selected;
        EXPECT_EQ(f.discs().size(), c.shapes - 1) << c.selected;
    }
}

// The edges themselves are outside: 0 and 6000 draw nothing, 1 and 5999 do. A drawn planet gives
// two shapes, halo and dot.
TEST(UniverseOverlay, OnlyPlanetsStrictlyInsideTheWindow) {
    struct Case {
        int32_t x;
        int32_t y;
        bool drawn;
    };
    // Full view of a 6000-unit map: the window is 0..6000 on both axes.
    const Case cases[] = {{0, 300, false},    {1, 300, true},     {5999, 300, true},
                          {6000, 300, false}, {300, 0, false},    {300, 6000, false},
                          {300, -5, false},   {5999, 5999, true}, {200, 300, true}};
    for (const Case& c : cases) {
        RenderFixture f;
        f.addPlanet(MakePlanet(c.x, c.y));
        RenderContext ctx = f.context();
        DrawUniverseStars(ctx);
        EXPECT_EQ(f.surface.shapes().size(), c.drawn ? 2u : 0u) << c.x << "," << c.y;
    }
}

TEST(UniverseOverlay, WhiteDotInABlackHalo) {
    RenderFixture f;
    f.addPlanet(MakePlanet(200, 300));
    RenderContext ctx = f.context();
    DrawUniverseStars(ctx);
    const auto& shapes = f.surface.shapes();
    ASSERT_EQ(shapes.size(), 2u);
    // The halo has to come first, or its solid black would cover the dot.
    EXPECT_EQ(test::Summaries({shapes[0]}), (std::vector<test::DiscSummary>{{400, 600, 30, {}}}));
    EXPECT_EQ(shapes[0].state.fillColour, (Rgb{0, 0, 0}));
    EXPECT_EQ(shapes[0].state.fill, FillStyle::Solid);
    EXPECT_EQ(shapes[1].kind, Kind::Dot);
    EXPECT_EQ(shapes[1].colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(shapes[1].state.penWidth, 2);
}

// A halo of 90 drawn late could blot out a near neighbour's disc of 30, so the halos go first.
// Then each planet gets its disc, followed by a ring of 70 if it has a starbase. RaceIndex 0 draws
// nothing, and a starbase of "None" or no such cell gives no ring: 3 halos, 3 discs and 1 ring
// make 7.
TEST(OwnedOverlay, AllHalosBeforeAnyColouredDisc) {
    RenderFixture f;
    f.addPlanet(MakePlanet(100, 100, {{col::RaceIndex, Number(1)}, {col::Starbase, Text("None")}}));
    f.addPlanet(MakePlanet(200, 200, {{col::RaceIndex, Number(0)}}));
    f.addPlanet(
        MakePlanet(300, 300, {{col::RaceIndex, Number(2)}, {col::Starbase, Text("Space Dock")}}));
    f.addPlanet(MakePlanet(400, 400, {{col::RaceIndex, Number(3)}}));
    RenderContext ctx = f.context();
    DrawOwnedPlanetSymbols(ctx);
    auto discs = f.discs();
    EXPECT_EQ(test::Summaries(discs), (std::vector<test::DiscSummary>{{200, 200, 90, {}},
                                                                      {600, 600, 90, {}},
                                                                      {800, 800, 90, {}},
                                                                      {200, 200, 30, {}},
                                                                      {600, 600, 30, {}},
                                                                      {600, 600, 70, {255, 255, 0}},
                                                                      {800, 800, 30, {}}}));
    ASSERT_EQ(discs.size(), 7u);
    EXPECT_EQ(discs[0].state.fillColour, (Rgb{0, 0, 0}));
    // The summaries show black for the race discs, so the race colour has to be read from the
    // fill: red, green and blue for 1, 2 and 3.
    EXPECT_EQ(discs[3].state.fillColour, (Rgb{255, 0, 0}));
    EXPECT_EQ(discs[4].state.fillColour, (Rgb{0, 255, 0}));
    EXPECT_EQ(discs[4].state.fill, FillStyle::Solid);
    // The ring lies over the disc, which a solid fill would hide.
    EXPECT_EQ(discs[5].state.fill, FillStyle::Transparent);
    EXPECT_EQ(discs[6].state.fillColour, (Rgb{0, 0, 255}));
    for (const RecordedShape& disc : discs) {
        EXPECT_EQ(disc.state.combine, CombineMode::Copy);
        EXPECT_EQ(disc.state.outline, OutlineStyle::Solid);
        EXPECT_EQ(disc.state.penWidth, 1);
    }
}

} // namespace
} // namespace halvorn
