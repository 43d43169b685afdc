/*
 * Keeps a record of how the map picture came about, so that it can be drawn again later. A full
 * redraw starts a new log with the state it began from, and drawings made over it are appended as
 * steps with their view and colour. Replay restores that starting state, runs the redraw and
 * repeats the steps in order. It works on the live window, so it saves the pieces it overwrites
 * and puts them back at the end.
 */
#include "render/picture_log.h"

#include "render/annotation_drawing.h"
#include "render/data_overlays.h"
#include "render/fleet_overlay.h"
#include "render/redraw_map.h"
#include "render/stargate_network.h"

#include <utility>

namespace halvorn {

namespace {

// The redraw's first step: "Zoom In" just ticked in the full view arms the zoom and draws
// nothing.
bool onlyArmsZoom(const MainWindowState& window) {
    // Must match the test in RedrawMap's armZoom, and must be asked before RedrawMap runs, since
    // arming sets ZoomArmed to 1.
    return window.view.ZoomArmed == 0 && window.buttons.ticked[ov::ZoomIn];
}

// What a redraw and the tools change besides the picture.
struct WindowPieces {
    // Held by value, so the copy survives while a replay overwrites the window. Anything else a
    // replayed drawing comes to change in the window has to be added here, in piecesOf and in
    // putBack.
    ViewState view;
    OverlayButtons buttons;
    DrawTools drawTools;
    int16_t DrawColourIndex;
    std::string PlotBox;
};

WindowPieces piecesOf(const MainWindowState& window) {
    return {window.view, window.buttons, window.drawTools, window.DrawColourIndex, window.PlotBox};
}

void putBack(MainWindowState& window, WindowPieces&& pieces) {
    window.view = pieces.view;
    window.buttons = pieces.buttons;
    window.drawTools = pieces.drawTools;
    window.DrawColourIndex = pieces.DrawColourIndex;
    window.PlotBox = std::move(pieces.PlotBox);
}

bool drawTool(RenderContext& ctx, const PictureStep& step) {
    switch (step.kind) {
    case PictureStep::Kind::LineTool:
        FinishLineTool(ctx, step.start, step.end);
        return true;
    case PictureStep::Kind::CircleTool:
        FinishCircleTool(ctx, step.start, step.end);
        return true;
    default:
        // The only tool that can refuse; no value from PlaceTextTool becomes false, which keeps
        // the step out of the log.
        return PlaceTextTool(ctx, step.start, step.text, step.sizeAnswer).has_value();
    }
}

} // namespace

// An element left out here would carry over from whatever was drawn last, and a replayed drawing
// that inherits it, as DrawConcentration does the combine mode, could look different.
void SetDrawState(Surface& surface, const DrawState& state) {
    surface.setCombineMode(state.combine);
    surface.setOutline(state.outline);
    surface.setPenWidth(state.penWidth);
    surface.setFill(state.fill);
    surface.setFillColour(state.fillColour);
    surface.setTextColour(state.textColour);
    surface.setFontSize(state.fontSize);
}

RedrawResult RedrawMapLogged(RenderContext& ctx, PictureLog& log) {
    if (onlyArmsZoom(ctx.window))
        return RedrawMap(ctx);
    PictureLog next;
    next.redrawn = true;
    // The drawing state is taken before the redraw, which changes it. Buttons and view are taken
    // afterwards, because the redraw may untick buttons or reset the view.
    next.stateBefore = ctx.surface.state();
    RedrawResult result = RedrawMap(ctx);
    next.annotationFile = result.annotationFile;
    next.buttons = ctx.window.buttons;
    next.view = ctx.window.view;
    // The old log is replaced only once the redraw has returned.
    log = std::move(next);
    return result;
}

void LogClearedPicture(const MainWindowState& window, const Surface& surface, PictureLog& log) {
    log = PictureLog{};
    log.redrawn = true;
    log.buttons = window.buttons;
    // With nothing ticked, a replay's redraw just clears the picture before the steps are drawn.
    log.buttons.ticked.fill(false);
    log.view = window.view;
    log.stateBefore = surface.state();
}

bool DrawPictureStep(RenderContext& ctx, const PictureStep& step) {
    switch (step.kind) {
    case PictureStep::Kind::Names:
        DrawNames(ctx);
        break;
    case PictureStep::Kind::Ironium:
        DrawConcentration(ctx, Mineral::Ironium);
        break;
    case PictureStep::Kind::Boranium:
        DrawConcentration(ctx, Mineral::Boranium);
        break;
    case PictureStep::Kind::Germanium:
        DrawConcentration(ctx, Mineral::Germanium);
        break;
    case PictureStep::Kind::AverageMC:
        DrawAverageConcentration(ctx);
        break;
    case PictureStep::Kind::ReportAge:
        DrawReportAge(ctx);
        break;
    case PictureStep::Kind::Terraform:
        DrawTerraformValue(ctx);
        break;
    case PictureStep::Kind::StargateNetwork:
        DrawStargateNetwork(ctx, step.safeOnly);
        break;
    case PictureStep::Kind::EstimatedHab:
        DrawEstimatedHab(ctx, step.raceName);
        break;
    case PictureStep::Kind::Fleets:
        DrawFleets(ctx);
        break;
    case PictureStep::Kind::LineTool:
    case PictureStep::Kind::CircleTool:
    case PictureStep::Kind::TextTool:
        return drawTool(ctx, step);
    }
    return true;
}

bool DrawPictureStepLogged(RenderContext& ctx, PictureLog& log, PictureStep step) {
    // Stamped before drawing, and over anything the caller put there, so the step records the
    // conditions it is really drawn under.
    step.view = ctx.window.view;
    step.colourIndex = ctx.window.DrawColourIndex;
    bool drawn = DrawPictureStep(ctx, step);
    // Without a logged redraw there is no base picture to put the step on, and ReplayPicture would
    // return before reaching it.
    if (drawn && log.redrawn)
        log.steps.push_back(std::move(step));
    return drawn;
}

void ReplayPicture(RenderContext& ctx, const PictureLog& log) {
    if (!log.redrawn)
        return;
    MainWindowState& window = ctx.window;
    WindowPieces now = piecesOf(window);
    // A separate context, but over the same window and surface: the changes to message and
    // annotation source stay local, while changes to the window do not.
    RenderContext replay(window, ctx.program, ctx.surface);
    replay.gridPenWidth = ctx.gridPenWidth;
    replay.progress = ctx.progress;
    // The first drawing showed its messages already.
    replay.message = nullptr;
    replay.annotationPath = ctx.annotationPath;
    // Points into the log, which must therefore stay unchanged until the replay is done. Using the
    // logged text repeats the annotations as first drawn, even if the file has changed since.
    replay.annotationFileAsRead =
        log.annotationFile ? &*log.annotationFile : ctx.annotationFileAsRead;
    SetDrawState(replay.surface, log.stateBefore);
    window.view = log.view;
    window.buttons = log.buttons;
    RedrawMap(replay);
    for (const PictureStep& step : log.steps) {
        // Set for each step, because the redraw may have reset the view and steps may have been
        // drawn in different views.
        window.view = step.view;
        window.DrawColourIndex = step.colourIndex;
        DrawPictureStep(replay, step);
    }
    putBack(window, std::move(now));
}

} // namespace halvorn
