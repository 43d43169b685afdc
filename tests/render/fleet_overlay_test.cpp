/*
 * Checks how fleets are drawn over the map: a square marker for each place in view, a line towards
 * a known destination and a number where several fleets share a place. The tests fill the window's
 * fleets, draw them once and compare the recorded dots, lines and texts with picture coordinates
 * worked out by hand. Drawing order is part of what is checked, since later shapes cover earlier
 * ones: black goes down before colour, and lines before markers.
 */
#include "render/fleet_overlay.h"
#include "render/picture_log.h"
#include "render_test_helpers.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using test::RenderFixture;

constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};

// A fleet at game (x, y); the fixture's map is 6000 units at scale 2, so game (1100, 5800) is
// picture point (200, 400).
FleetRow fleetAt(int32_t x, int32_t y, std::string owner, int32_t race) {
    // Map X is the game X less 1000, and map Y is 6000 less the game Y, since game Y grows
    // upwards. For (1100, 5800) that gives map (100, 200), doubled to (200, 400) by the scale.
    FleetRow fleet;
    // The name has to be built before owner is moved from on the next line.
    fleet.name = owner + " Scout #1";
    fleet.owner = std::move(owner);
    fleet.raceIndex = race;
    fleet.x = x;
    fleet.y = y;
    return fleet;
}

// A dot's centre, its side in pixels and its colour.
struct Square {
    double x;
    double y;
    int pixels;
    Rgb colour;
    friend bool operator==(const Square&, const Square&) = default;
};

void PrintTo(const Square& s, std::ostream* out) {
    *out << "(" << s.x << ", " << s.y << ") " << s.pixels << " px "
         << testing::PrintToString(s.colour);
}

// Returns the dots in the order they were drawn, so comparing the lists also checks which square
// covers which. A dot's side is the pen width at the time it was drawn.
std::vector<Square> squares(const RenderFixture& f) {
    std::vector<Square> found;
    for (const RecordedShape& dot : f.surface.shapesOf(RecordedShape::Kind::Dot))
        found.push_back({dot.x, dot.y, dot.state.penWidth, dot.colour});
    return found;
}

// The player's race is "Ants", so fleets with that owner count as the player's own. Set up the
// window before draw(), which makes a new context for each call.
struct OverlayFixture : RenderFixture {
    OverlayFixture() { window.OwnRaceName = "Ants"; }
    void draw() {
        RenderContext ctx = context();
        DrawFleets(ctx);
    }
};

// A marker is a 13 pixel black square with a 9 pixel square in the race's colour on it. Fleets
// that are not the player's get a further 5 pixel black square, which leaves a hollow frame. The
// fleet without an owner, race index 0, is white and hollow.
TEST(FleetOverlay, MarkerAtTheFleetsPixelInItsOwnersColourFilledWhenOwn) {
    OverlayFixture f;
    f.window.fleets = {fleetAt(1100, 5800, "Ants", 1), fleetAt(1500, 5000, "Bees", 2),
                       fleetAt(2000, 4000, "", 0)};
    f.draw();
    EXPECT_EQ(squares(f), (std::vector<Square>{{200, 400, 13, Black},
                                               {200, 400, 9, Red},
                                               {1000, 2000, 13, Black},
                                               {1000, 2000, 9, Green},
                                               {1000, 2000, 5, Black},
                                               {2000, 4000, 13, Black},
                                               {2000, 4000, 9, White},
                                               {2000, 4000, 5, Black}}));
    EXPECT_TRUE(f.surface.shapesOf(RecordedShape::Kind::Line).empty());
    EXPECT_TRUE(f.surface.shapesOf(RecordedShape::Kind::Text).empty());
}

// The marker moves right and up by the same offset, so that it does not cover the planet. Up means
// a smaller Y in the picture.
TEST(FleetOverlay, FleetsInOrbitStandBesideTheirPlanet) {
    OverlayFixture f;
    f.window.fleets = {fleetAt(1100, 5800, "Ants", 1)};
    f.window.fleets[0].planet = "Kent";
    f.draw();
    ASSERT_EQ(squares(f).size(), 2u);
    EXPECT_EQ(squares(f)[1], (Square{200 + FleetOrbitOffset, 400 - FleetOrbitOffset, 9, Red}));
}

TEST(FleetOverlay, ALineToTheDestinationInTheOwnersColourOverBlack) {
    OverlayFixture f;
    f.window.fleets = {fleetAt(1100, 5800, "Bees", 2), fleetAt(1200, 5800, "Ants", 1)};
    f.window.fleets[0].destination = "Kent";
    // Game (1300, 5700) is map (300, 300), hence the line's end at picture (600, 600).
    f.window.fleets[0].destX = 1300;
    f.window.fleets[0].destY = 5700;
    f.window.fleets[1].destination = "Somewhere"; // no position known: no line
    f.draw();
    auto lines = f.surface.shapesOf(RecordedShape::Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    for (const RecordedShape& line : lines) {
        EXPECT_EQ(line.x, 200);
        EXPECT_EQ(line.y, 400);
        EXPECT_EQ(line.x2, 600);
        EXPECT_EQ(line.y2, 600);
    }
    // The wide black line comes first and the thin coloured one on top, which gives the line a
    // dark edge.
    EXPECT_EQ(lines[0].colour, Black);
    EXPECT_EQ(lines[0].state.penWidth, 3);
    EXPECT_EQ(lines[1].colour, Green);
    EXPECT_EQ(lines[1].state.penWidth, 1);
    // The lines lie under the markers.
    EXPECT_EQ(f.surface.shapes().back().kind, RecordedShape::Kind::Dot);
}

// Fleets are grouped by place, and being in orbit separates them from a fleet in deep space at the
// same game point. One own fleet is enough to fill the stack's marker, although its colour here is
// the green of the Bees. A single fleet gets no number.
TEST(FleetOverlay, FleetsAtOnePlaceAreOneMarkerWithTheirCount) {
    OverlayFixture f;
    FleetRow orbiting = fleetAt(1100, 5800, "Bees", 2);
    orbiting.planet = "Kent";
    // Three in orbit of Kent (one of them the player's own), one in deep space at the same
    // point and two together elsewhere: the least stack that shows its count.
    f.window.fleets = {orbiting,
                       fleetAt(1100, 5800, "Bees", 2),
                       orbiting,
                       fleetAt(1100, 5800, "Ants", 1),
                       fleetAt(1500, 5000, "Bees", 2),
                       fleetAt(1500, 5000, "Bees", 2)};
    // This puts the player's fleet into the orbiting stack, making it three.
    f.window.fleets[3].planet = "Kent";
    f.draw();
    std::vector<Square> expected{{310, 290, 13, Black},  {310, 290, 9, Green},
                                 {200, 400, 13, Black},  {200, 400, 9, Green},
                                 {200, 400, 5, Black},   {1000, 2000, 13, Black},
                                 {1000, 2000, 9, Green}, {1000, 2000, 5, Black}};
    EXPECT_EQ(squares(f), expected);
    auto texts = f.surface.shapesOf(RecordedShape::Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "3");
    EXPECT_EQ(texts[0].x, 310 + FleetCountOffset);
    EXPECT_EQ(texts[0].y, 290 - FleetCountOffset);
    EXPECT_EQ(texts[0].colour, White);
    EXPECT_EQ(texts[1].text, "2");
    EXPECT_EQ(texts[1].x, 1000 + FleetCountOffset);
    EXPECT_EQ(texts[1].y, 2000 - FleetCountOffset);
}

// The view spans map 0 to 1000 at scale 10. The second fleet is at map X 3000 - 1000 = 2000 and
// gets no marker, but its black and coloured lines are still drawn because they lead into the
// view.
TEST(FleetOverlay, OnlyFleetsInTheViewGetAMarker) {
    OverlayFixture f;
    f.window.view.ViewLeft = 0;
    f.window.view.ViewTop = 0;
    f.window.view.ViewRight = 1000;
    f.window.view.ViewBottom = 1000;
    f.window.view.MapScale = 10;
    // In view, and beyond the view's right edge (map X 2000) heading into it.
    f.window.fleets = {fleetAt(1100, 5800, "Ants", 1), fleetAt(3000, 5800, "Ants", 1)};
    // The coordinates alone are enough for a line; no destination name is set.
    f.window.fleets[1].destX = 1100;
    f.window.fleets[1].destY = 5800;
    f.draw();
    EXPECT_EQ(squares(f), (std::vector<Square>{{1000, 2000, 13, Black}, {1000, 2000, 9, Red}}));
    EXPECT_EQ(f.surface.shapesOf(RecordedShape::Kind::Line).size(), 2u);
}

// Reaches the overlay through DrawPictureStep; two squares are the complete marker of a single own
// fleet.
TEST(FleetOverlay, TheMenuStepDrawsTheFleets) {
    OverlayFixture f;
    f.window.fleets = {fleetAt(1100, 5800, "Ants", 1)};
    RenderContext ctx = f.context();
    EXPECT_TRUE(DrawPictureStep(ctx, PictureStep{PictureStep::Kind::Fleets}));
    EXPECT_EQ(squares(f).size(), 2u);
}

} // namespace
} // namespace halvorn
