#pragma once

#include "model/state.h"
#include "render/render_context.h"

namespace halvorn {

// First press of an armed zoom at picture point (x, y) of the full view: disables every
// overlay button, ViewLeft = CLng(x / MapScale), ViewTop = CLng(y / MapScale), ZoomStage 2.
void ZoomFirstCorner(MainWindowState& window, double x, double y);

// Second press with the zoom box `width` picture units wide: ViewRight = CLng(width / MapScale
// + ViewLeft), ViewBottom likewise from ViewTop, MapScale = 10000 / (ViewRight - ViewLeft),
// ZoomStage 0, all buttons enabled but "Show Biggest is Best Borders", which is unticked and
// disabled. Returns true then; the caller hides the zoom box and runs RedrawMap.
// A box narrower than one map unit on either axis, or of negative width, is refused: the full view
// comes back, all buttons are enabled, ZoomStage is 1 (waiting for a new first corner) and false is
// returned.
bool ZoomSecondCorner(MainWindowState& window, double width);

// ZoomSecondCorner followed, when the zoom was taken, by RedrawMap in the new window.
bool FinishZoom(RenderContext& ctx, double width);

} // namespace halvorn
