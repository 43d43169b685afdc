/*
 * Draws annotations on the surface and keeps their record lines in PlotBox. The replay goes from
 * the file's records through the view to picture points; the three tools go the other way, drawing
 * at the picture points they are given and then converting these to whole map coordinates for a
 * new record. Pen, fill and text settings stay on the shared surface, so they must be set before
 * the drawing that relies on them.
 */
#include "render/annotation_drawing.h"

#include "annotations/annotation_file.h"
#include "render/overlay_common.h"

#include <cmath>
#include <vector>

namespace halvorn {

namespace {

// DrawColours(index); an index outside 1..7 draws in the first colour.
Rgb drawColour(const MainWindowState& window, int index) {
    return window.DrawColours[index >= 1 && index <= 7 ? index : 1];
}

// The copy-pen, width 2, solid outline that every annotation is drawn with.
void setAnnotationPen(Surface& surface) {
    surface.setCombineMode(CombineMode::Copy);
    surface.setPenWidth(2);
    surface.setOutline(OutlineStyle::Solid);
}

void appendRecord(MainWindowState& window, const AnnotationRecord& record) {
    // No line end is added here, so the formatted record must bring its own to keep PlotBox one
    // record per line.
    window.PlotBox += FormatAnnotationRecord(record);
}

} // namespace

AnnotationFileText ReplayAnnotations(RenderContext& ctx) {
    // A reading already held by the context is used instead of opening the file again.
    AnnotationFileText file = ctx.annotationFileAsRead ? *ctx.annotationFileAsRead
                                                       : ReadAnnotationFile(ctx.annotationPath);
    if (file.state == AnnotationFileState::Read) {
        // Cleared after the read has succeeded, so a failed one loses nothing. Annotations that
        // were drawn but are not in the file drop out of PlotBox here.
        ctx.window.PlotBox.clear();
        // Set once for the whole replay, which works because DrawAnnotationRecord changes the fill
        // and text settings but not the pen.
        setAnnotationPen(ctx.surface);
        for (const AnnotationRecord& record : ReadAnnotationRecords(file.text)) {
            DrawAnnotationRecord(ctx, record);
            appendRecord(ctx.window, record);
        }
    } else if (ctx.message) {
        ctx.message(file.state == AnnotationFileState::Missing ? "No file found for this map"
                                                               : file.reason);
    }
    ctx.window.DrawColourIndex = 1;
    return file;
}

// Leaves the pen as it finds it, so a caller must set the annotation pen before drawing lines or
// circles.
void DrawAnnotationRecord(RenderContext& ctx, const AnnotationRecord& record) {
    const ViewState& view = ctx.window.view;
    Surface& surface = ctx.surface;
    // This point is the line's start, the circle's centre or the text's position, depending on the
    // kind.
    PicturePoint a = MapToPicture(view, record.x1, record.y1);
    switch (record.kind) {
    case AnnotationRecord::Kind::Line: {
        PicturePoint b = MapToPicture(view, record.x2, record.y2);
        surface.line(a.x, a.y, b.x, b.y, drawColour(ctx.window, record.colour));
        break;
    }
    case AnnotationRecord::Kind::Circle:
        surface.setFill(FillStyle::Transparent);
        surface.disc(a.x, a.y, LengthToPicture(view, record.radius),
                     drawColour(ctx.window, record.colour));
        break;
    case AnnotationRecord::Kind::Text:
        surface.setTextColour(White);
        surface.setFontSize(record.size);
        surface.text(a.x, a.y, record.text);
        break;
    }
}

void PictureToRecord(const ViewState& view, PicturePoint at, int32_t& x, int32_t& y) {
    // With MapScale 10 and ViewLeft 1000, picture x 257 gives 25 + 1000 = 1025. MapScale starts at
    // 0 in a new ViewState, so the view must be set up before this divides by it.
    x = CLng(Int(at.x / view.MapScale) + view.ViewLeft); // summed in double: no 32-bit overflow
    y = CLng(Int(at.y / view.MapScale) + view.ViewTop);
}

AnnotationRecord FinishLineTool(RenderContext& ctx, PicturePoint start, PicturePoint end) {
    setAnnotationPen(ctx.surface);
    ctx.surface.line(start.x, start.y, end.x, end.y,
                     drawColour(ctx.window, ctx.window.DrawColourIndex));
    AnnotationRecord record;
    record.kind = AnnotationRecord::Kind::Line;
    // The line is drawn at the exact points, but the record keeps whole map units, so a replay can
    // land slightly beside it.
    PictureToRecord(ctx.window.view, start, record.x1, record.y1);
    PictureToRecord(ctx.window.view, end, record.x2, record.y2);
    record.colour = ctx.window.DrawColourIndex;
    appendRecord(ctx.window, record);
    return record;
}

AnnotationRecord FinishCircleTool(RenderContext& ctx, PicturePoint centre, PicturePoint end) {
    double dx = static_cast<double>(centre.x) - end.x;
    double dy = static_cast<double>(centre.y) - end.y;
    // From centre (100, 100) to end (130, 140) the differences are 30 and 40, so rp is 50.
    int32_t rp = CLng(std::sqrt(dy * dy + dx * dx));
    setAnnotationPen(ctx.surface);
    ctx.surface.setFill(FillStyle::Transparent);
    ctx.surface.disc(centre.x, centre.y, rp, drawColour(ctx.window, ctx.window.DrawColourIndex));
    AnnotationRecord record;
    record.kind = AnnotationRecord::Kind::Circle;
    PictureToRecord(ctx.window.view, centre, record.x1, record.y1);
    // An rp of 50 at MapScale 4 is 12.5 and is stored as 12; an rp smaller than MapScale is stored
    // as radius 0.
    record.radius = CLng(Int(rp / ctx.window.view.MapScale));
    record.colour = ctx.window.DrawColourIndex;
    appendRecord(ctx.window, record);
    return record;
}

std::optional<AnnotationRecord> PlaceTextTool(RenderContext& ctx, PicturePoint at,
                                              const std::string& text,
                                              const std::string& sizeAnswer) {
    double size = Val(sizeAnswer);
    // Size 8 is accepted and 7.9 is not. Leaving before the first surface call means a refused
    // answer changes neither the picture nor PlotBox.
    if (size < 8 || text.empty())
        return std::nullopt;
    ctx.surface.setTextColour(White);
    ctx.surface.setFontSize(size);
    ctx.surface.text(at.x, at.y, text);
    // The colour is left at its default, since the replay draws text in white without looking at
    // it.
    AnnotationRecord record;
    record.kind = AnnotationRecord::Kind::Text;
    PictureToRecord(ctx.window.view, at, record.x1, record.y1);
    record.text = text;
    record.size = size;
    appendRecord(ctx.window, record);
    return record;
}

} // namespace halvorn
