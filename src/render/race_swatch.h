#pragma once

#include "render/surface.h"

namespace halvorn {

// A race swatch on a surface in the swatch's own units (twips): a quarter disc of radius 500
// centred on the top-left corner, solid in `colour` (no outline), under a black cross hatch.
void DrawRaceSwatch(Surface& swatch, Rgb colour);
// The colour editor's preview: a black-outlined disc centred on the surface, radius one third
// of its width, solid in `colour` under a black cross hatch.
void DrawColourPreview(Surface& preview, Rgb colour);

} // namespace halvorn
