#pragma once

#include "render/render_context.h"

#include <optional>

namespace halvorn {

// What a redraw did besides drawing, for its caller.
struct RedrawResult {
    // "Display HVN" refilled the annotation buffer from the annotation file.
    bool annotationsReloaded = false;
    // What "Display HVN" read of the annotation file; none when it was not ticked.
    std::optional<AnnotationFileText> annotationFile;
};

// The map redraw: arms the zoom when "Zoom In" was just ticked (and returns without drawing),
// resets the view and enables every control when "Zoom In" is unticked, clears the picture,
// carries out "Clear Map", then draws the ticked overlays in their fixed order: scanning,
// borders, territory grid, stars, hab values, owned planets, difficulty, growth, annotations.
RedrawResult RedrawMap(RenderContext& ctx);

} // namespace halvorn
