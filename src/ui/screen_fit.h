#pragma once

#include "view/window_fit.h"

class QWidget;

namespace halvorn {

// What a window frame takes around a window before the window is shown and its real frame is
// known, in device-independent pixels: the title bar and the borders.
inline constexpr WindowPixels FrameAllowance{16, 40};

// The area for windows of the screen a widget is on (the primary screen before it is shown).
ScreenSpace ScreenSpaceOf(const QWidget* widget);

// Makes a top-level window no larger than its screen's area, frame included; a window that fits
// keeps its size.
void KeepOnScreen(QWidget* window);

} // namespace halvorn
