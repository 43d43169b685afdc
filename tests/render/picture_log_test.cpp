/*
 * Checks that a picture log holds enough to draw the map again as it was: one redraw, then the
 * single drawings stacked on it. A typical test draws through the fixture's helpers, which share
 * one log, turns the recorded shapes into text, makes the surface forget them, replays the log and
 * compares. A redraw has to come first, since a drawing made before it is not logged. Several
 * tests change the window or the annotation file between drawing and replay, so a replay that read
 * the current state would give itself away.
 */
#include "render/picture_log.h"
#include "render/zoom.h"
#include "render_test_helpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

using test::MakePlanet;
using test::Number;
using test::RenderFixture;
using test::Text;
using Kind = PictureStep::Kind;

// The shapes since the picture was last cleared, each with its drawing state, as text.
std::vector<std::string> picture(const RecordingSurface& surface) {
    std::vector<std::string> shapes;
    for (const RecordedShape& shape : surface.shapes()) {
        // A clear wipes what was drawn before it, so a cleared picture and one never drawn both
        // come out empty; tests that must tell them apart look at the raw shapes.
        if (shape.kind == RecordedShape::Kind::Clear) {
            shapes.clear();
            continue;
        }
        const DrawState& s = shape.state;
        shapes.push_back(Describe(shape) + " combine " + std::to_string(int(s.combine)) + " pen " +
                         std::to_string(s.penWidth) + " fill " + std::to_string(int(s.fill)) +
                         " font " + std::to_string(s.fontSize));
    }
    return shapes;
}

class PictureLogTest : public ::testing::Test {
  protected:
    RenderFixture f;
    PictureLog log;

    void SetUp() override {
        f.window.OwnRaceName = "Humanoids";
        f.program.races(field::RaceName, 1) = Text("Humanoids");
        f.window.RaceCount = 1;
        // Four planets on a diagonal from (500, 700) to (3200, 2500), with populations from 40000
        // to 160000. P1 and P3 get a gate range of 300, P0 and P2 a range of 0.
        for (int k = 0; k < 4; ++k)
            f.addPlanet(MakePlanet(500 + 900 * k, 700 + 600 * k,
                                   {{col::Name, Text("P" + std::to_string(k))},
                                    {col::Owner, Text("Humanoids")},
                                    {col::RaceIndex, Number(1)},
                                    {col::Population, Number(40000 * (k + 1))},
                                    {col::IronMC, Number(20 + k)},
                                    {col::BoraMC, Number(30)},
                                    {col::GermMC, Number(40)},
                                    {col::AgeText, Text("Current")},
                                    {col::GateRange, Number(k % 2 ? 300 : 0)},
                                    {col::Grav, Number(1)},
                                    {col::Temp, Number(0)},
                                    {col::Rad, Number(50)}}));
    }
    void redraw(std::initializer_list<int> ticked) {
        // Ticks add up over calls: this helper unticks nothing, so redraw({}) draws with whatever
        // is still ticked.
        for (int button : ticked)
            f.window.buttons.ticked[button] = true;
        RenderContext ctx = f.context();
        RedrawMapLogged(ctx, log);
    }
    void draw(PictureStep step) {
        RenderContext ctx = f.context();
        DrawPictureStepLogged(ctx, log, step);
    }
    void replay() {
        RenderContext ctx = f.context();
        ReplayPicture(ctx, log);
    }
};

// Leaves the view and colour alone, because DrawPictureStepLogged fills them in on the logged
// step, as the zoom test checks.
PictureStep step(Kind kind) {
    PictureStep s;
    s.kind = kind;
    return s;
}

PictureStep tool(Kind kind, PicturePoint a, PicturePoint b, std::string text = {},
                 std::string size = {}) {
    PictureStep s = step(kind);
    s.start = a;
    s.end = b;
    s.text = std::move(text);
    s.sizeAnswer = std::move(size);
    return s;
}

TEST_F(PictureLogTest, ReplayDrawsTheSamePictureWithEveryDrawingStackedSince) {
    f.annotationFile = "C,1000,1000,200,2\r\n";
    redraw({ov::Universe, ov::Owned, ov::DisplayHVN});
    PictureStep gates = step(Kind::StargateNetwork);
    gates.safeOnly = true;
    draw(gates);
    draw(step(Kind::Names));
    f.window.DrawColourIndex = 5;
    draw(tool(Kind::LineTool, {100, 100}, {900, 1300}));
    PictureStep hab = step(Kind::EstimatedHab);
    hab.raceName = "Humanoids";
    draw(hab);
    draw(step(Kind::Ironium));
    draw(tool(Kind::TextTool, {400, 400}, {}, "Home", "12"));
    std::vector<std::string> first = picture(f.surface);
    // Guards the comparison below: two empty lists would match although nothing had been drawn.
    ASSERT_GT(first.size(), 20u);

    // The file changed on disk meanwhile: the replay shows what the picture showed.
    f.annotationFile = "L,1,1,2,2,3\r\n";
    // Without this, a replay that did nothing would leave the old shapes in place and still pass.
    f.surface.forget();
    replay();
    EXPECT_EQ(picture(f.surface), first);
}

TEST_F(PictureLogTest, ReplayLeavesTheWindowStateAsItFoundItAndShowsNoMessage) {
    // No annotation file: the first drawing says so, the replay does not again.
    redraw({ov::Universe, ov::DisplayHVN});
    ASSERT_EQ(f.messages, std::vector<std::string>{"No file found for this map"});
    f.window.DrawColourIndex = 4;
    f.window.drawTools.selected = 2;
    draw(tool(Kind::LineTool, {100, 100}, {900, 1300}));
    draw(tool(Kind::CircleTool, {2000, 2000}, {2300, 2400}));
    MainWindowState before = f.window;
    // In the full view one map unit is two surface units, so the line's ends are halved. The
    // circle's second point is 300 across and 400 down from its centre, a distance of 500, stored
    // as 250. The last number is the draw colour, 4.
    ASSERT_EQ(before.PlotBox, "L,50,50,450,650,4\r\nC,1000,1000,250,4\r\n");

    replay();
    // Still the one message from the redraw; likewise PlotBox must not gain a second copy of the
    // line and circle.
    EXPECT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.window.PlotBox, before.PlotBox);
    EXPECT_EQ(f.window.DrawColourIndex, 4);
    EXPECT_EQ(f.window.drawTools.selected, 2);
    EXPECT_EQ(f.window.buttons.ticked, before.buttons.ticked);
    EXPECT_EQ(f.window.buttons.enabled, before.buttons.enabled);
    EXPECT_EQ(f.window.view.ViewLeft, before.view.ViewLeft);
    EXPECT_EQ(f.window.view.MapScale, before.view.MapScale);
}

TEST_F(PictureLogTest, EachDrawingIsReplayedInTheViewAndColourItWasDrawnIn) {
    redraw({ov::Universe, ov::ZoomIn}); // arms the zoom: the full-view picture stays
    EXPECT_FALSE(log.redrawn);
    redraw({});
    ASSERT_TRUE(log.redrawn);
    // Surface 1000 is map 500 in the full view, which is the ViewLeft expected further down.
    ZoomFirstCorner(f.window, 1000, 1000);
    {
        RenderContext ctx = f.context();
        ASSERT_TRUE(ZoomSecondCorner(f.window, 4000));
        RedrawMapLogged(ctx, log);
    }
    f.window.DrawColourIndex = 2;
    draw(tool(Kind::LineTool, {0, 0}, {5000, 5000}));
    draw(step(Kind::Names));
    ASSERT_EQ(log.steps.size(), 2u);
    EXPECT_EQ(log.steps[0].colourIndex, 2);
    EXPECT_EQ(log.steps[1].view.ViewLeft, 500);
    std::vector<std::string> first = picture(f.surface);

    // Later the view and colour change without a redraw (a first corner of a new box).
    f.window.DrawColourIndex = 6;
    // Both values now differ from the logged ones: the replay must draw with each step's own view
    // and colour, then put 7 and 6 back.
    f.window.view.ViewLeft = 7;
    f.surface.forget();
    replay();
    EXPECT_EQ(picture(f.surface), first);
    EXPECT_EQ(f.window.view.ViewLeft, 7);
    EXPECT_EQ(f.window.DrawColourIndex, 6);
}

TEST_F(PictureLogTest, ARefusedTextIsNoDrawing) {
    redraw({ov::Universe});
    RenderContext ctx = f.context();
    // Size 7 is refused and 8 accepted, and an empty text is refused even at size 12. A refusal
    // returns false and adds no step.
    EXPECT_FALSE(DrawPictureStepLogged(ctx, log, tool(Kind::TextTool, {1, 1}, {}, "Home", "7")));
    EXPECT_FALSE(DrawPictureStepLogged(ctx, log, tool(Kind::TextTool, {1, 1}, {}, "", "12")));
    EXPECT_TRUE(log.steps.empty());
    EXPECT_TRUE(DrawPictureStepLogged(ctx, log, tool(Kind::TextTool, {1, 1}, {}, "Home", "8")));
    EXPECT_EQ(log.steps.size(), 1u);
}

TEST_F(PictureLogTest, ANewRedrawStartsTheLogAfresh) {
    redraw({ov::Universe});
    draw(step(Kind::Names));
    draw(step(Kind::ReportAge));
    EXPECT_EQ(log.steps.size(), 2u);
    redraw({ov::Owned});
    EXPECT_TRUE(log.redrawn);
    EXPECT_TRUE(log.steps.empty());
    EXPECT_TRUE(log.buttons.ticked[ov::Owned]);
}

TEST_F(PictureLogTest, NothingIsLoggedOrReplayedBeforeAFirstRedraw) {
    draw(step(Kind::Names));
    EXPECT_TRUE(log.steps.empty());
    f.surface.forget();
    replay();
    // Raw shapes, not picture(), which would hide a lone clear: without a redraw the replay must
    // not even clear the surface.
    EXPECT_TRUE(f.surface.shapes().empty());
}

TEST_F(PictureLogTest, AClearedPictureReplaysBlack) {
    redraw({ov::Universe});
    LogClearedPicture(f.window, f.surface, log);
    f.surface.forget();
    replay();
    EXPECT_TRUE(picture(f.surface).empty());
    EXPECT_FALSE(f.surface.shapes().empty()); // it was cleared
    EXPECT_TRUE(f.window.buttons.ticked[ov::Universe]);
}

} // namespace
} // namespace halvorn
