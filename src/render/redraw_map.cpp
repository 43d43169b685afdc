#include "render/redraw_map.h"

#include "render/annotation_drawing.h"
#include "render/border_drawing.h"
#include "render/planet_overlays.h"

#include <iterator>

namespace halvorn {

namespace {

struct OverlayBlock {
    int button;
    void (*draw)(RenderContext&);
};

// The order is part of the picture: later blocks lie on top, and the annotations on all.
constexpr OverlayBlock OverlayOrder[] = {
    {ov::Scanned, DrawScannedPlanets},       {ov::Borders, DrawSoiBorders},
    {ov::BiggestBorders, DrawTerritoryGrid}, {ov::Universe, DrawUniverseStars},
    {ov::HabValues, DrawHabValues},          {ov::Owned, DrawOwnedPlanetSymbols},
    {ov::Attack, DrawDifficultyOfAttack},    {ov::Growth, DrawGrowth},
};
// Every button draws a block here but "Clear Map", "Zoom In" and "Display HVN", which the
// redraw handles itself.
static_assert(std::size(OverlayOrder) == ov::Count - 3, "one block per drawing overlay button");

// Zoom In ticked in the full view: the next press chooses the first corner of the box.
bool armZoom(MainWindowState& window) {
    ViewState& view = window.view;
    if (view.ZoomArmed != 0 || !window.buttons.ticked[ov::ZoomIn])
        return false;
    view.ZoomStage = zoom::AwaitFirstCorner;
    view.ZoomArmed = 1;
    window.drawTools.selected = tool::StopDrawing;
    return true;
}

void resetToFullView(MainWindowState& window) {
    ResetView(window.view);
    window.buttons.enabled.fill(true);
    window.drawTools.selected = tool::StopDrawing;
    for (int k = tool::Circle; k <= tool::Text; ++k)
        window.drawTools.enabled[k] = true;
}

// Unticking each button would redraw a black picture; only the final state is produced.
void clearMap(RenderContext& ctx) {
    for (int button = ov::Universe; button < ov::Count; ++button)
        ctx.window.buttons.ticked[button] = false;
    ctx.surface.clear();
    ctx.window.buttons.ticked[ov::ClearMap] = false;
}

} // namespace

RedrawResult RedrawMap(RenderContext& ctx) {
    MainWindowState& window = ctx.window;
    RedrawResult result;
    if (armZoom(window))
        return result;
    if (!window.buttons.ticked[ov::ZoomIn])
        resetToFullView(window);
    ctx.surface.clear();
    if (window.buttons.ticked[ov::ClearMap])
        clearMap(ctx);
    for (const OverlayBlock& block : OverlayOrder)
        if (window.buttons.ticked[block.button])
            block.draw(ctx);
    if (window.buttons.ticked[ov::DisplayHVN]) {
        result.annotationFile = ReplayAnnotations(ctx);
        result.annotationsReloaded = result.annotationFile->state == AnnotationFileState::Read;
    }
    return result;
}

} // namespace halvorn
