#pragma once

#include "model/state.h"
#include "render/surface.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace halvorn {

// What one redraw or overlay reads and writes: the main window's state, the program's tables,
// the picture, and the window's hooks for progress and messages.
struct RenderContext {
    RenderContext(MainWindowState& windowState, const ProgramState& programState, Surface& picture)
        : window(windowState), program(programState), surface(picture) {}

    MainWindowState& window;
    const ProgramState& program;
    Surface& surface;
    // Dot width of the territory grid in pixels: GridPenWidth of the picture's width.
    int16_t gridPenWidth = 1;
    // Progress of the territory grid drawing (value, maximum); may be empty.
    std::function<void(int value, int maximum)> progress;
    // Shows a message box with an OK button; may be empty.
    std::function<void(const std::string& text)> message;
    // The annotation file's text, or nullopt when there is none. When empty, the file at
    // ProgramState::AnnotationPath is read (its name matched without regard to letter case).
    std::function<std::optional<std::string>()> readAnnotationFile;
};

// Territory grid dot width in pixels for a picture `pictureWidthTwips` wide and `picturePixels`
// pixels across: floor(width / 10020) + 1, but never less than the distance between two cells,
// which would leave unpainted lines between the cells of a small picture.
int16_t GridPenWidth(double pictureWidthTwips, double picturePixels);

} // namespace halvorn
