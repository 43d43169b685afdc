/*
 * Checks that lines, circles and texts placed on the map are drawn and also written as text
 * records in map units, and that replaying such records draws the shapes again. A tool converts
 * picture points to map points through the current view and appends its record to the window's
 * PlotBox. ReplayAnnotations goes the other way: it draws from the annotation file's text and
 * refills PlotBox with the records it recognised. That text comes from the fixture's
 * annotationFile, which has to be set before context() is called, except in the ReplayFromDisk
 * tests, where it is read from a real path.
 */
#include "common/temporary_folder.h"
#include "render/annotation_drawing.h"
#include "render_test_helpers.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace halvorn {
namespace {

using test::RenderFixture;
using Kind = RecordedShape::Kind;

// The annotation colour of index 1, which the fixture starts with and a replay returns to.
constexpr Rgb White{255, 255, 255};

// Expects the pen that tools and replay share. The trace puts the shape's description into a
// failure, so a caller that loops over shapes can tell which one was wrong.
void checkAnnotationPen(const RecordedShape& shape) {
    SCOPED_TRACE(Describe(shape));
    EXPECT_EQ(shape.state.combine, CombineMode::Copy);
    EXPECT_EQ(shape.state.penWidth, 2);
    EXPECT_EQ(shape.state.outline, OutlineStyle::Solid);
}

// At MapScale 2 a picture point is halved and rounded down: 201 becomes 100 (from 100.5) and 599
// becomes 299 (from 299.5). The record holds these map units and not pixels, so it stays valid
// when the view changes.
TEST(LineTool, RecordsFlooredMapPointsAndReplaysThemAtAnotherZoom) {
    RenderFixture f;
    RenderContext ctx = f.context();
    AnnotationRecord record = FinishLineTool(ctx, {201, 401}, {1001, 599});
    EXPECT_EQ(record.x1, 100);
    EXPECT_EQ(record.y1, 200);
    EXPECT_EQ(record.x2, 500);
    EXPECT_EQ(record.y2, 299);
    EXPECT_EQ(f.window.PlotBox, "L,100,200,500,299,1\r\n");
    ASSERT_EQ(f.surface.shapes().size(), 1u);
    const RecordedShape& drawn = f.surface.shapes()[0];
    EXPECT_EQ(drawn.kind, Kind::Line);
    EXPECT_EQ(drawn.colour, White);
    checkAnnotationPen(drawn);

    // The tool's own output serves as the file, so writer and reader are checked against each
    // other. A new context is needed below because context() copies the file text when it is
    // called.
    f.annotationFile = f.window.PlotBox;
    f.surface.forget();
    f.window.view.MapScale = 4;
    f.window.view.ViewLeft = 50;
    f.window.view.ViewTop = 0;
    RenderContext replay = f.context();
    ReplayAnnotations(replay);
    ASSERT_EQ(f.surface.shapes().size(), 1u);
    const RecordedShape& replayed = f.surface.shapes()[0];
    // Replay subtracts the view's corner and then scales: (100 - 50) * 4 = 200 and (500 - 50) * 4
    // = 1800 across, 200 * 4 = 800 and 299 * 4 = 1196 down.
    EXPECT_EQ(replayed.x, 200);
    EXPECT_EQ(replayed.y, 800);
    EXPECT_EQ(replayed.x2, 1800);
    EXPECT_EQ(replayed.y2, 1196);
}

TEST(LineTool, DrawsAndRecordsTheSelectedColour) {
    RenderFixture f;
    f.window.DrawColourIndex = 4;
    // A record already in the buffer has to survive: the tool appends its line and does not
    // replace the text.
    f.window.PlotBox = "C,1,2,3,1\r\n";
    RenderContext ctx = f.context();
    FinishLineTool(ctx, {10, 10}, {20, 20});
    EXPECT_EQ(f.surface.shapes()[0].colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(f.window.PlotBox, "C,1,2,3,1\r\nL,5,5,10,10,4\r\n");
}

// The band from (100, 100) to (130, 140) is 30 by 40, so its length is 50 picture units. The disc
// is drawn with that radius, and the record holds 50 / 2 = 25 map units.
TEST(CircleTool, RadiusIsTheNearestWholeBandLengthAndRecordedInMapUnits) {
    RenderFixture f;
    f.window.DrawColourIndex = 3;
    RenderContext ctx = f.context();
    AnnotationRecord record = FinishCircleTool(ctx, {100, 100}, {130, 140});
    EXPECT_EQ(record.radius, 25);
    EXPECT_EQ(record.x1, 50);
    EXPECT_EQ(record.colour, 3);
    EXPECT_EQ(f.window.PlotBox, "C,50,50,25,3\r\n");
    auto discs = f.discs();
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_EQ(discs[0].r, 50);
    EXPECT_EQ(discs[0].colour, (Rgb{0, 255, 0}));
    EXPECT_EQ(discs[0].state.fill, FillStyle::Transparent);
    checkAnnotationPen(discs[0]);
}

// The size is read from the leading number of its text, so "12pt" counts as 12 and "large" gives
// no usable size. The limit of 8 is inclusive and fractions are kept. A refused text returns no
// record and leaves both picture and buffer untouched.
TEST(TextTool, SizeBelowEightOrEmptyTextDrawsNothing) {
    struct Case {
        const char* text;
        const char* size;
        bool drawn;
        double points;
        const char* line;
    };
    const Case cases[] = {
        {"Home", "7.9", false, 0, ""},
        {"Home", "8", true, 8, "T,50,100,Home,8\r\n"},
        {"Home", "12.6", true, 12.6, "T,50,100,Home,12.6\r\n"},
        {"Home", "12pt", true, 12, "T,50,100,Home,12\r\n"},
        {"Home", "large", false, 0, ""},
        {"Home", "", false, 0, ""},
        {"", "12", false, 0, ""},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps PlotBox and the recorded shapes of one case out of the
        // next.
        RenderFixture f;
        f.window.DrawColourIndex = 2;
        RenderContext ctx = f.context();
        auto record = PlaceTextTool(ctx, {100, 201}, c.text, c.size);
        EXPECT_EQ(record.has_value(), c.drawn) << c.size;
        EXPECT_EQ(f.window.PlotBox, c.line) << c.size;
        auto texts = f.surface.shapesOf(Kind::Text);
        ASSERT_EQ(texts.size(), c.drawn ? 1u : 0u) << c.size;
        if (!c.drawn)
            continue;
        EXPECT_EQ(texts[0].text, c.text);
        // The text is drawn at the exact point clicked, while its record holds the floored map
        // point: 201 / 2 = 100.5 is written as 100.
        EXPECT_EQ(texts[0].x, 100);
        EXPECT_EQ(texts[0].y, 201);
        EXPECT_EQ(texts[0].colour, White) << "text is white whatever colour is selected";
        EXPECT_DOUBLE_EQ(texts[0].state.fontSize, c.points);
    }
}

// With the full view at scale 2 the picture values are twice the file's: the circle at 800 with
// radius 45 is drawn at 1600 with radius 90. The text record has no colour field and comes out
// white.
TEST(Replay, DrawsEachRecordThroughTheViewAndRefillsTheBuffer) {
    RenderFixture f;
    f.annotationFile = "L,120,340,560,300,2\r\nC,800,800,45,7\r\nT,95,610,Home,12\r\n";
    f.window.PlotBox = "unsaved lines\r\n";
    f.window.DrawColourIndex = 5;
    RenderContext ctx = f.context();
    ReplayAnnotations(ctx);
    const auto& shapes = f.surface.shapes();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].kind, Kind::Line);
    EXPECT_EQ(shapes[0].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(shapes[0].x, 240);
    EXPECT_EQ(shapes[0].y2, 600);
    EXPECT_EQ(shapes[1].kind, Kind::Disc);
    EXPECT_EQ(shapes[1].x, 1600);
    EXPECT_EQ(shapes[1].r, 90);
    EXPECT_EQ(shapes[1].colour, (Rgb{255, 0, 255}));
    EXPECT_EQ(shapes[1].state.fill, FillStyle::Transparent);
    EXPECT_EQ(shapes[2].kind, Kind::Text);
    EXPECT_EQ(shapes[2].text, "Home");
    EXPECT_EQ(shapes[2].x, 190);
    EXPECT_EQ(shapes[2].y, 1220);
    EXPECT_EQ(shapes[2].colour, White);
    EXPECT_EQ(shapes[2].state.fontSize, 12);
    for (const RecordedShape& shape : shapes)
        checkAnnotationPen(shape);
    // The earlier buffer text is dropped, not kept in front of the file's records, and the
    // selected colour goes from 5 back to 1.
    EXPECT_EQ(f.window.PlotBox, *f.annotationFile);
    EXPECT_EQ(f.window.DrawColourIndex, 1);
}

// The leading "X,1,2," belongs to no known record and is skipped until the "L". The buffer
// therefore holds the recognised records only, and a second replay must start it afresh or they
// would appear twice.
TEST(Replay, TwiceLeavesTheBufferEqualToTheFile) {
    RenderFixture f;
    f.annotationFile = "X,1,2,L,1,2,3,4,5\r\nT,95,610,Home,12\r\n";
    RenderContext ctx = f.context();
    ReplayAnnotations(ctx);
    ReplayAnnotations(ctx);
    EXPECT_EQ(f.window.PlotBox, "L,1,2,3,4,5\r\nT,95,610,Home,12\r\n");
}

// With no file the buffer keeps its lines, which may be the sole copy of unsaved work, but the
// selected colour still goes back to 1.
TEST(Replay, WithoutAFileShowsTheMessageAndKeepsTheBuffer) {
    RenderFixture f;
    f.window.PlotBox = "L,1,2,3,4,5\r\n";
    f.window.DrawColourIndex = 6;
    RenderContext ctx = f.context();
    ReplayAnnotations(ctx);
    EXPECT_EQ(f.messages, std::vector<std::string>{"No file found for this map"});
    EXPECT_TRUE(f.surface.shapes().empty());
    EXPECT_EQ(f.window.PlotBox, "L,1,2,3,4,5\r\n");
    EXPECT_EQ(f.window.DrawColourIndex, 1);
}

// The game's annotation file, read from disk as "Display HVN" reads it.
class ReplayFromDisk : public ::testing::Test {
  protected:
    test::TemporaryFolder folder{"halvorn-replay"};
    RenderFixture f;

    // The null pointer takes away the text the fixture supplies, so that replay reads from
    // AnnotationPath instead.
    RenderContext diskContext() {
        f.window.loadedGame->AnnotationPath = folder.file("Game.HVN");
        RenderContext ctx = f.context();
        ctx.annotationFileAsRead = nullptr;
        return ctx;
    }
};

TEST_F(ReplayFromDisk, ReadsTheAnnotationFileWhateverTheLetterCaseOfItsName) {
    // The stream is a temporary, so the file is closed and complete before the replay. Binary mode
    // keeps "\r\n" from being changed on Windows.
    std::ofstream(folder.path() / "GAME.hvn", std::ios::binary) << "L,1,2,3,4,5\r\n";
    RenderContext ctx = diskContext();
    EXPECT_EQ(ReplayAnnotations(ctx).state, AnnotationFileState::Read);
    EXPECT_EQ(f.surface.shapesOf(Kind::Line).size(), 1u);
    EXPECT_EQ(f.window.PlotBox, "L,1,2,3,4,5\r\n");
    EXPECT_TRUE(f.messages.empty());
}

// Something that is there under the name but cannot be read is no missing file: the message
// says what it is, and the buffer stays.
TEST_F(ReplayFromDisk, WhatCannotBeReadIsToldFromAMissingFile) {
    enum class Made { Nothing, Folder, NamedPipe };
    struct Case {
        Made made;
        std::string message;
    };
    const std::string path = folder.file("Game.HVN");
    std::vector<Case> cases = {
        {Made::Nothing, "No file found for this map"},
        {Made::Folder, "Could not read " + path + ": it is a folder, not a file"},
#ifndef _WIN32
        {Made::NamedPipe, "Could not read " + path + ": it is a named pipe, not a regular file"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears what the previous case left under this name; it may be a folder or a pipe, and
        // nothing being there is no error.
        std::filesystem::remove_all(path);
        if (c.made == Made::Folder)
            std::filesystem::create_directory(path);
#ifndef _WIN32
        if (c.made == Made::NamedPipe) {
            // An ordinary blocking open of a pipe without a writer would wait forever, so this
            // case also depends on the kind being recognised without one.
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        }
#endif
        // The fixture is shared by the cases, so messages and buffer are set again for each; the
        // picture needs no reset because no case may draw.
        f.messages.clear();
        f.window.PlotBox = "C,1,2,3,4\r\n";
        RenderContext ctx = diskContext();
        AnnotationFileText read = ReplayAnnotations(ctx);
        EXPECT_NE(read.state, AnnotationFileState::Read);
        EXPECT_EQ(f.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(f.window.PlotBox, "C,1,2,3,4\r\n");
        EXPECT_TRUE(f.surface.shapes().empty());
    }
}

} // namespace
} // namespace halvorn
