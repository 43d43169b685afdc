/*
 * Checks RedrawMap through the shapes it records and the window state it leaves behind. The tests
 * fill a RenderFixture, tick buttons, build a context over that fixture and call RedrawMap, then
 * read the surface, the messages and the view. Where whole pictures are compared, the lists hold
 * kind, radius and colour in drawing order, so a swapped block or a surplus shape fails. Zoom In
 * has two cases: the redraw that first sees it ticked arms the zoom, and later ones draw in the
 * chosen window.
 */
#include "render/redraw_map.h"
#include "render_test_helpers.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace halvorn {
namespace {

using test::MakePlanet;
using test::Number;
using test::RenderFixture;
using test::Text;
using Kind = RecordedShape::Kind;

// Position is left out, so an expected list pins down the order and look of the shapes but not
// where they lie.
struct ShapeSignature {
    Kind kind;
    double r;
    Rgb colour;
    friend bool operator==(const ShapeSignature&, const ShapeSignature&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace; a
// failed comparison then prints readable shapes instead of raw bytes.
void PrintTo(const ShapeSignature& s, std::ostream* out) {
    *out << static_cast<int>(s.kind) << " r " << s.r << " (" << s.colour.red << ","
         << s.colour.green << "," << s.colour.blue << ")";
}

std::vector<ShapeSignature> signatures(const RecordingSurface& surface) {
    std::vector<ShapeSignature> result;
    for (const RecordedShape& shape : surface.shapes())
        result.push_back({shape.kind, shape.r, shape.colour});
    return result;
}

void tick(MainWindowState& window, std::initializer_list<int> buttons) {
    for (int button : buttons)
        window.buttons.ticked[button] = true;
}

// One planet that every planet block draws, a territory cell and an annotation line.
void addEverything(RenderFixture& f) {
    f.window.OwnRaceName = "Humanoids";
    // Ranges are in map units and double at MapScale 2: ScanRange 50 gives the disc of radius 100,
    // ScanRange2 25 gives 50 and SOI 40 gives 80.
    f.addPlanet(MakePlanet(100, 200,
                           {{col::Owner, Text("Humanoids")},
                            {col::RaceIndex, Number(1)},
                            {col::SOI, Number(40)},
                            {col::ScanRange, Number(50)},
                            {col::ScanRange2, Number(25)},
                            {col::AgeText, Text("Current")},
                            {col::Hab, Number(50)},
                            {col::Population, Text("25000")},
                            {col::Resources, Text("100")},
                            {col::Mines, Text("50")},
                            {col::IronMR, Text("10")},
                            {col::Starbase, Text("Space Station")}}));
    f.window.borderGrid.reset(f.window.view.GridCount);
    f.window.borderGrid.owner[f.window.borderGrid.index(3, 4)] = 2;
    f.window.borderGrid.strength[f.window.borderGrid.index(3, 4)] = 100;
    f.annotationFile = "L,10,10,20,20,3\r\n";
}

TEST(RedrawMap, BlocksRunInTheirFixedOrder) {
    RenderFixture f;
    addEverything(f);
    // The order of this list has no effect, since each entry just sets a flag; Universe comes
    // first here, yet the scan discs are drawn before the stars.
    tick(f.window, {ov::Universe, ov::Borders, ov::BiggestBorders, ov::HabValues, ov::Owned,
                    ov::Scanned, ov::Attack, ov::Growth, ov::DisplayHVN});
    RenderContext ctx = f.context();
    RedrawMap(ctx);
    const Rgb black{}, white{255, 255, 255}, yellow{255, 255, 0};
    // In the attack and growth colours red and green add up to 255: 5 percent of 255 is 12.75,
    // which fits the growth colour of 13 and 242.
    const std::vector<ShapeSignature> expected = {
        {Kind::Clear, 0, {}},
        // scanning
        {Kind::Disc, 100, {64, 0, 0}},
        {Kind::Disc, 50, {64, 64, 0}},
        {Kind::Dot, 0, yellow},
        // borders: merged disc, then its hatch
        {Kind::Disc, 80, black},
        {Kind::Disc, 80, black},
        // territory grid
        {Kind::Dot, 0, {0, 255, 0}},
        // stars
        {Kind::Disc, 30, black},
        {Kind::Dot, 0, white},
        // hab values
        {Kind::Disc, 75, {0, 255, 0}},
        // owned planets
        {Kind::Disc, 90, black},
        {Kind::Disc, 30, black},
        {Kind::Disc, 70, yellow},
        // difficulty of attack: 25000 colonists and a starbase
        {Kind::Disc, 50, {55, 200, 0}},
        // growth: 5 percent
        {Kind::Disc, 50, {13, 242, 0}},
        // annotations last
        {Kind::Line, 0, {0, 255, 0}},
    };
    EXPECT_EQ(signatures(f.surface), expected);
    EXPECT_TRUE(f.messages.empty());
}

TEST(RedrawMap, NothingTickedLeavesABlackPictureAndEnablesEverything) {
    RenderFixture f;
    addEverything(f);
    // Buttons, tools and view start away from their defaults, so the checks below hold only if
    // RedrawMap resets them.
    f.window.buttons.enabled.fill(false);
    f.window.buttons.enabled[ov::ZoomIn] = true;
    f.window.drawTools = {2, {true, false, false, false}};
    f.window.view.ViewLeft = 100;
    f.window.view.MapScale = 7;
    RenderContext ctx = f.context();
    RedrawMap(ctx);
    EXPECT_EQ(signatures(f.surface), (std::vector<ShapeSignature>{{Kind::Clear, 0, {}}}));
    for (bool enabled : f.window.buttons.enabled)
        EXPECT_TRUE(enabled);
    EXPECT_EQ(f.window.drawTools.selected, 0);
    EXPECT_EQ(f.window.drawTools.enabled, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(f.window.view.ViewLeft, 0);
    EXPECT_EQ(f.window.view.MapScale, 2);
}

TEST(RedrawMap, ClearMapUnticksTheOverlaysButKeepsTheZoom) {
    RenderFixture f;
    addEverything(f);
    // Without a file, running Display HVN would add a message, so the empty message list at the
    // end shows that the block was not run.
    f.annotationFile.reset();
    ViewState& view = f.window.view;
    // Armed with stage 0 is a zoom whose window is already chosen; the redraw has to leave that
    // window as it is.
    view.ZoomArmed = 1;
    view.ZoomStage = 0;
    view.ViewLeft = 50;
    view.ViewRight = 1050;
    view.ViewTop = 100;
    view.ViewBottom = 1100;
    view.MapScale = 10;
    tick(f.window, {ov::ClearMap, ov::ZoomIn, ov::Universe, ov::Owned, ov::DisplayHVN});
    RenderContext ctx = f.context();
    RedrawMap(ctx);
    for (int button = ov::Universe; button <= ov::DisplayHVN; ++button)
        EXPECT_FALSE(f.window.buttons.ticked[button]) << button;
    EXPECT_FALSE(f.window.buttons.ticked[ov::ClearMap]);
    EXPECT_TRUE(f.window.buttons.ticked[ov::ZoomIn]);
    EXPECT_EQ(view.ViewLeft, 50);
    EXPECT_EQ(view.MapScale, 10);
    for (const RecordedShape& shape : f.surface.shapes())
        EXPECT_EQ(shape.kind, Kind::Clear);
    EXPECT_TRUE(f.messages.empty()) << "no replay happens along the way";
}

TEST(RedrawMap, MissingAnnotationFileStillDrawsTheOtherOverlays) {
    RenderFixture f;
    addEverything(f);
    f.annotationFile.reset();
    tick(f.window, {ov::Universe, ov::DisplayHVN});
    RenderContext ctx = f.context();
    RedrawMap(ctx);
    EXPECT_EQ(f.surface.shapesOf(Kind::Disc).size(), 1u);
    EXPECT_EQ(f.messages, std::vector<std::string>{"No file found for this map"});
}

// The caller learns whether "Display HVN" refilled the buffer from the annotation file.
TEST(RedrawMap, SaysWhetherItReloadedTheAnnotations) {
    struct Case {
        std::optional<std::string> file;
        std::vector<int> ticked;
        bool reloaded;
    };
    const std::vector<Case> cases{
        {"L,10,10,20,20,3\r\n", {ov::DisplayHVN}, true},
        {"", {ov::Universe, ov::DisplayHVN}, true}, // an empty file still refills the buffer
        {std::nullopt, {ov::DisplayHVN}, false},
        {"L,10,10,20,20,3\r\n", {ov::Universe}, false},
        {"L,10,10,20,20,3\r\n", {ov::ZoomIn, ov::DisplayHVN}, false}, // only arms the zoom
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        RenderFixture f;
        // This marker differs from the file texts in all the cases, the empty one included, so a
        // changed PlotBox means the buffer was refilled.
        f.window.PlotBox = "C,1,2,3,1\r\n";
        f.annotationFile = cases[i].file;
        for (int button : cases[i].ticked)
            f.window.buttons.ticked[button] = true;
        RenderContext ctx = f.context();
        EXPECT_EQ(RedrawMap(ctx).annotationsReloaded, cases[i].reloaded) << "case " << i;
        EXPECT_EQ(f.window.PlotBox != "C,1,2,3,1\r\n", cases[i].reloaded) << "case " << i;
    }
}

// The redraw that first sees Zoom In ticked only moves to stage 1 and resets the draw tool. It
// records no shape, not even a Clear, so the old picture stays visible for choosing the corner.
TEST(RedrawMap, TickingZoomInArmsTheZoomWithoutDrawing) {
    RenderFixture f;
    addEverything(f);
    f.window.drawTools.selected = 2;
    tick(f.window, {ov::ZoomIn, ov::Universe});
    RenderContext ctx = f.context();
    RedrawMap(ctx);
    EXPECT_TRUE(f.surface.shapes().empty());
    EXPECT_EQ(f.window.view.ZoomArmed, 1);
    EXPECT_EQ(f.window.view.ZoomStage, 1);
    EXPECT_EQ(f.window.drawTools.selected, 0);
}

TEST(RedrawMap, ArmedZoomKeepsTheWindowAndDrawsInIt) {
    RenderFixture f;
    f.addPlanet(MakePlanet(120, 230));
    ViewState& view = f.window.view;
    view.ZoomArmed = 1;
    view.ViewLeft = 100;
    view.ViewRight = 1100;
    view.ViewTop = 200;
    view.ViewBottom = 1200;
    view.MapScale = 10;
    tick(f.window, {ov::ZoomIn, ov::Universe});
    RenderContext ctx = f.context();
    RedrawMap(ctx);
    auto discs = f.discs();
    ASSERT_EQ(discs.size(), 1u);
    // Picture position is map position less the window's corner, times the scale: (120 - 100) * 10
    // = 200 and (230 - 200) * 10 = 300.
    EXPECT_EQ(discs[0].x, 200);
    EXPECT_EQ(discs[0].y, 300);
    EXPECT_EQ(view.ViewLeft, 100);
}

} // namespace
} // namespace halvorn
