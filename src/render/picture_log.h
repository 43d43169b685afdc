#pragma once

#include "render/redraw_map.h"
#include "render/render_context.h"

#include <optional>
#include <string>
#include <vector>

namespace halvorn {

// One drawing over the map picture after its last RedrawMap: an Overlays-menu entry, "Show Est
// Hab" or a shape finished with an annotation tool, with the choices the user made for it.
struct PictureStep {
    enum class Kind {
        Names,
        Ironium,
        Boranium,
        Germanium,
        AverageMC,
        ReportAge,
        Terraform,
        StargateNetwork,
        EstimatedHab,
        Fleets,
        LineTool,
        CircleTool,
        TextTool,
    };
    // A step of that kind with no choices yet.
    PictureStep(Kind stepKind = Kind::Names) : kind(stepKind) {}

    Kind kind;
    // "Stargate Network": the answer to "Show Safe gating distance only?".
    bool safeOnly = false;
    // "Show Est Hab": the race chosen (game text).
    std::string raceName;
    // The tools: the presses in picture units and the text tool's two answers.
    PicturePoint start;
    PicturePoint end;
    std::string text;
    std::string sizeAnswer;
    // Filled when the step is drawn: the view and the drawing colour it was drawn with.
    ViewState view;
    int16_t colourIndex = 1;
};

// What the map picture shows, to draw it again at another size: the last RedrawMap that
// cleared the picture, with the buttons, view, drawing state and annotation file text it
// drew from, and every drawing over it since, in order.
struct PictureLog {
    bool redrawn = false;
    OverlayButtons buttons;
    ViewState view;
    DrawState stateBefore;
    // The annotation file as that redraw read it; none when it did not read it.
    std::optional<AnnotationFileText> annotationFile;
    std::vector<PictureStep> steps;
};

// RedrawMap, noted in the log: a redraw that only arms the zoom leaves the picture and the log
// as they were; any other starts the log afresh. Returns what RedrawMap returned.
RedrawResult RedrawMapLogged(RenderContext& ctx, PictureLog& log);

// The log of a picture just cleared to black, nothing ticked, in the window's present view.
void LogClearedPicture(const MainWindowState& window, const Surface& surface, PictureLog& log);

// Draws the step over the current picture with the present view and colour. False when it drew
// nothing because the text tool refused its answers (an empty text, a size below 8).
bool DrawPictureStep(RenderContext& ctx, const PictureStep& step);

// Draws the step as DrawPictureStep does and appends what it drew, with the view and colour it
// was drawn with, to the log (when the log has a redraw to follow).
bool DrawPictureStepLogged(RenderContext& ctx, PictureLog& log, PictureStep step);

// The picture of the log drawn again on the surface (at the surface's present size): the
// redraw, then every step with its own view and colour. The window's state (view, buttons,
// tools, colour, annotation buffer) is left as it was found and no message is shown; the
// drawing state ends as the drawing left it the first time.
void ReplayPicture(RenderContext& ctx, const PictureLog& log);

// Sets every element of the surface's drawing state.
void SetDrawState(Surface& surface, const DrawState& state);

} // namespace halvorn
