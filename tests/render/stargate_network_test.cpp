/*
 * Tests the links and planet symbols that DrawStargateNetwork records. Gates are placed at chosen
 * distances and ranges, and the lines are read back as Links in drawing order and with their
 * direction, since a link runs from the planet whose range is used. Green marks a target within
 * the range and red one within five times the range; red appears only when safeOnly is false. The
 * last tests cover the symbols of owned planets and the fill style left on the surface.
 */
#include "render/stargate_network.h"
#include "render_test_helpers.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using test::MakePlanet;
using test::Number;
using test::RenderFixture;
using test::Text;

constexpr Rgb Red{255, 0, 0}, Green{0, 255, 0};

struct Link {
    double x1, y1, x2, y2;
    Rgb colour;
    friend bool operator==(const Link&, const Link&) = default;
};

void PrintTo(const Link& l, std::ostream* out) {
    *out << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ") "
         << (l.colour == Red     ? "red"
             : l.colour == Green ? "green"
                                 : "other");
}

std::vector<Link> links(const RecordingSurface& surface) {
    std::vector<Link> result;
    for (const RecordedShape& line : surface.shapesOf(RecordedShape::Kind::Line))
        result.push_back({line.x, line.y, line.x2, line.y2, line.colour});
    return result;
}

PlanetRow gate(int32_t x, int32_t y, double range) {
    return MakePlanet(x, y, {{col::GateRange, Number(range)}});
}

// At 120 light-years the first gate's range of 100 allows only a risky link, while the second's
// 300 is safe. The safe direction is drawn in both colours, green after red, so in Copy mode the
// green covers the red.
TEST(StargateNetwork, OnlyTheOuterPlanetsRangeDecidesTheLink) {
    // 120 light-years apart, ranges 100 and 300.
    const std::vector<Link> risky = {
        {200, 200, 440, 200, Red}, {440, 200, 200, 200, Red}, {440, 200, 200, 200, Green}};
    const std::vector<Link> safe = {{440, 200, 200, 200, Green}};
    for (bool safeOnly : {false, true}) {
        RenderFixture f;
        f.addPlanet(gate(100, 100, 100));
        f.addPlanet(gate(220, 100, 300));
        RenderContext ctx = f.context();
        DrawStargateNetwork(ctx, safeOnly);
        EXPECT_EQ(links(f.surface), safeOnly ? safe : risky);
        for (const RecordedShape& line : f.surface.shapesOf(RecordedShape::Kind::Line)) {
            EXPECT_EQ(line.state.penWidth, 1);
            EXPECT_EQ(line.state.combine, CombineMode::Copy);
        }
    }
}

// Range 50 reaches 5 * 50 = 250 light-years, bound included: the first two gates are exactly 250
// apart and get linked both ways, while the third misses by one. No pair is within 50, so safeOnly
// gives no lines.
TEST(StargateNetwork, RiskyBoundIncludesFiveTimesTheRange) {
    for (bool safeOnly : {false, true}) {
        RenderFixture f;
        f.addPlanet(gate(100, 100, 50));
        f.addPlanet(gate(250, 300, 50));  // 150 across, 200 down: 250 light-years
        f.addPlanet(gate(100, -151, 50)); // 251 from the first, further from the second
        RenderContext ctx = f.context();
        DrawStargateNetwork(ctx, safeOnly);
        std::vector<Link> expected;
        if (!safeOnly)
            expected = {{200, 200, 500, 600, Red}, {500, 600, 200, 200, Red}};
        EXPECT_EQ(links(f.surface), expected) << (safeOnly ? "Yes" : "No");
    }
}

// The far gate is a target although it sends no link of its own, so there is one line instead of
// two; the planet without GateRange is neither source nor target.
TEST(StargateNetwork, UnlimitedGateReachesEveryGateAndTinyRangesOnlyReceive) {
    RenderFixture f;
    f.addPlanet(gate(100, 100, 10000));
    f.addPlanet(gate(5900, 5900, 0.4)); // a gate, but its range rounds to 0
    f.addPlanet(MakePlanet(300, 300));  // no gate
    RenderContext ctx = f.context();
    DrawStargateNetwork(ctx, true);
    EXPECT_EQ(links(f.surface), (std::vector<Link>{{200, 200, 11800, 11800, Green}}));
}

TEST(StargateNetwork, LeavesTheFillTransparentWithoutOwnedPlanetsInView) {
    struct Case {
        const char* name;
        int32_t ownedX; // 0: no owned planet at all
    };
    const Case cases[] = {{"no owned planet", 0}, {"owned planet outside the view", 6100}};
    for (const Case& c : cases) {
        RenderFixture f;
        f.addPlanet(gate(100, 100, 200));
        f.addPlanet(gate(200, 100, 200));
        if (c.ownedX)
            f.addPlanet(MakePlanet(c.ownedX, 100, {{col::RaceIndex, Number(1)}}));
        // Starting from a solid fill gives the last check its meaning: the function must set
        // Transparent even when it draws no symbols.
        f.surface.setFill(FillStyle::Solid);
        RenderContext ctx = f.context();
        DrawStargateNetwork(ctx, true);
        EXPECT_TRUE(f.discs().empty()) << c.name;
        EXPECT_EQ(f.surface.state().fill, FillStyle::Transparent) << c.name;
    }
}

TEST(StargateNetwork, OwnedSymbolsOnTopOnlyInsideTheView) {
    RenderFixture f;
    f.window.view.ViewLeft = 0;
    f.window.view.ViewRight = 1000;
    f.window.view.ViewBottom = 1000;
    f.window.view.MapScale = 10;
    f.addPlanet(MakePlanet(100, 100,
                           {{col::GateRange, Number(1000)},
                            {col::RaceIndex, Number(2)},
                            {col::Starbase, Text("Space Dock")}}));
    // This owned gate lies at 1100, past the right edge of 1000: its links are still drawn, but it
    // gets no symbol. The gates are exactly 1000 light-years apart, which a range of 1000 still
    // counts as safe.
    f.addPlanet(
        MakePlanet(1100, 100, {{col::GateRange, Number(1000)}, {col::RaceIndex, Number(1)}}));
    f.addPlanet(MakePlanet(400, 100, {{col::GateRange, Number(0)}, {col::RaceIndex, Number(1)}}));
    RenderContext ctx = f.context();
    DrawStargateNetwork(ctx, true);
    const auto& shapes = f.surface.shapes();
    ASSERT_EQ(shapes.size(), 2u + 5u);
    EXPECT_EQ(links(f.surface), (std::vector<Link>{{1000, 1000, 11000, 1000, Green},
                                                   {11000, 1000, 1000, 1000, Green}}));
    auto discs = f.discs();
    // The radius 90 discs of both planets come before the smaller ones; the yellow disc of radius
    // 70 appears only for the planet with a starbase.
    EXPECT_EQ(test::Summaries(discs),
              (std::vector<test::DiscSummary>{{1000, 1000, 90, {}},
                                              {4000, 1000, 90, {}},
                                              {1000, 1000, 30, {}},
                                              {1000, 1000, 70, {255, 255, 0}},
                                              {4000, 1000, 30, {}}}));
    EXPECT_EQ(discs[2].state.fillColour, Green);
    EXPECT_EQ(f.surface.state().fill, FillStyle::Transparent);
}

} // namespace
} // namespace halvorn
