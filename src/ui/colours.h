#pragma once

#include "model/tables.h"

#include <QColor>

namespace halvorn {

// A colour of the tables for Qt, each component held to 0..255.
QColor ToQColor(const Rgb& colour);

// Black or white, whichever reads better on `background` (the larger contrast of the relative
// luminances): white on blue, black on white, yellow, red or green.
QColor CaptionColourOn(const QColor& background);

} // namespace halvorn
