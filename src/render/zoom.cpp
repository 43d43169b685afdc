#include "render/zoom.h"

#include "render/redraw_map.h"

namespace halvorn {

void ZoomFirstCorner(MainWindowState& window, double x, double y) {
    OverlayButtons& buttons = window.buttons;
    ViewState& view = window.view;
    buttons.enabled.fill(false);
    view.ViewLeft = CLng(x / view.MapScale);
    view.ViewTop = CLng(y / view.MapScale);
    view.ZoomStage = zoom::AwaitSecondCorner;
}

bool ZoomSecondCorner(MainWindowState& window, double width) {
    ViewState& view = window.view;
    OverlayButtons& buttons = window.buttons;
    int32_t right = CLng(width / view.MapScale + view.ViewLeft);
    int32_t bottom = CLng(width / view.MapScale + view.ViewTop);
    buttons.enabled.fill(true);
    if (right <= view.ViewLeft || bottom <= view.ViewTop) {
        // A window without width would leave no scale, and a negative one a mirrored picture;
        // wait for a new box instead.
        SetFullView(view);
        view.ZoomStage = zoom::AwaitFirstCorner;
        return false;
    }
    view.ViewRight = right;
    view.ViewBottom = bottom;
    view.ZoomStage = zoom::NoBox;
    // In double: a saturated right edge less a negative left edge does not fit 32 bits.
    view.MapScale = UniverseUnits / (double(view.ViewRight) - view.ViewLeft);
    // The territory grid is drawn only in the full view.
    buttons.ticked[ov::BiggestBorders] = false;
    buttons.enabled[ov::BiggestBorders] = false;
    return true;
}

bool FinishZoom(RenderContext& ctx, double width) {
    if (!ZoomSecondCorner(ctx.window, width))
        return false;
    RedrawMap(ctx);
    return true;
}

} // namespace halvorn
