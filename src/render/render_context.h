#pragma once

#include "annotations/annotation_file.h"
#include "model/state.h"
#include "render/surface.h"

#include <cstdint>
#include <functional>
#include <string>

namespace halvorn {

// What one redraw or overlay reads and writes: the main window's state, the program's tables,
// the picture, the annotation file, and the window's hooks for progress and messages.
struct RenderContext {
    RenderContext(MainWindowState& windowState, const ProgramState& programState, Surface& picture)
        : window(windowState), program(programState), surface(picture),
          annotationPath(ShownAnnotationPath(programState, windowState)) {}

    MainWindowState& window;
    const ProgramState& program;
    Surface& surface;
    // Dot width of the territory grid in pixels: GridPenWidth of the picture's width.
    int16_t gridPenWidth = 1;
    // Progress of the territory grid drawing (value, maximum); may be empty.
    std::function<void(int value, int maximum)> progress;
    // Shows a message box with an OK button; may be empty.
    std::function<void(const std::string& text)> message;
    // The annotation file "Display HVN" reads (its name matched without regard to letter case):
    // the game's on display, else the selection's.
    std::string annotationPath;
    // A reading of that file to draw instead of reading it again, so that a picture drawn
    // again shows the file as it was; none: the file is read.
    const AnnotationFileText* annotationFileAsRead = nullptr;
};

// Territory grid dot width in pixels for a picture `pictureWidthTwips` wide and `picturePixels`
// pixels across: floor(width / 10020) + 1, but never less than the distance between two cells,
// which would leave unpainted lines between the cells of a small picture.
int16_t GridPenWidth(double pictureWidthTwips, double picturePixels);

} // namespace halvorn
