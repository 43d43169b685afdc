#include "render/race_swatch.h"

#include "render/overlay_common.h"

namespace halvorn {

namespace {

// The disc twice: once solid in the colour, then a black hatch over it.
void hatchedDisc(Surface& surface, double x, double y, double r, Rgb colour) {
    surface.setCombineMode(CombineMode::Copy);
    surface.setFill(FillStyle::Solid);
    surface.setFillColour(colour);
    surface.disc(x, y, r, Black);
    surface.setFill(FillStyle::DiagonalCross);
    surface.setFillColour(Black);
    surface.disc(x, y, r, Black);
}

} // namespace

void DrawRaceSwatch(Surface& swatch, Rgb colour) {
    swatch.setOutline(OutlineStyle::Invisible);
    hatchedDisc(swatch, 0, 0, 500, colour);
}

void DrawColourPreview(Surface& preview, Rgb colour) {
    preview.setOutline(OutlineStyle::Solid);
    double width = preview.logicalWidth();
    hatchedDisc(preview, width / 2, preview.logicalHeight() / 2, width / 3, colour);
}

} // namespace halvorn
