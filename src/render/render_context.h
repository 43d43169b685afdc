#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/state.h"
#include "render/surface.h"

namespace halvorn {

// What one redraw or overlay reads and writes: the main window's state, the program's tables,
// the picture, and the window's hooks for progress and messages.
struct RenderContext {
    RenderContext(MainWindowState& window, const ProgramState& program, Surface& surface)
        : window(window), program(program), surface(surface) {}

    MainWindowState& window;
    const ProgramState& program;
    Surface& surface;
    // Dot width of the territory grid in pixels: floor(picture width in twips / 10020) + 1.
    int16_t gridPenWidth = 1;
    // Progress of the territory grid drawing (value, maximum); may be empty.
    std::function<void(int value, int maximum)> progress;
    // Shows a message box with an OK button; may be empty.
    std::function<void(const std::string& text)> message;
    // The annotation file's text, or nullopt when there is none. When empty, the file at
    // ProgramState::AnnotationPath is read (its name matched without regard to letter case).
    std::function<std::optional<std::string>()> readAnnotationFile;
};

// Grid dot width for a picture `twips` wide: floor(twips / 10020) + 1.
int16_t GridPenWidth(double pictureWidthTwips);

} // namespace halvorn
