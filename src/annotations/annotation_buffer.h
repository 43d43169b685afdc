#pragma once

#include "model/outcome.h"

#include <string>
#include <utility>

namespace halvorn {

// The annotation buffer with the file it belongs to and the copy last loaded from or saved to
// that file. The buffer's text stays in MainWindowState::PlotBox, where the drawing tools and
// "Display HVN" write it; this is the rest of what it takes to know and keep it saved.
class AnnotationBuffer {
  public:
    explicit AnnotationBuffer(std::string& plotBox) : m_plotBox(plotBox) {}
    // A second object over the same buffer would keep a saved copy of its own.
    AnnotationBuffer(const AnnotationBuffer&) = delete;
    AnnotationBuffer& operator=(const AnnotationBuffer&) = delete;

    const std::string& text() const { return m_plotBox; }
    // The game's annotation file ("" before a map file is chosen).
    const std::string& path() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }
    // The buffer was just loaded from its file: it is the saved copy.
    void markSaved() { m_saved = m_plotBox; }
    // True when closing would lose annotations: a buffer with a file to go to that differs
    // from the saved copy. An empty buffer holds nothing to lose: after "Clear HVN" it is
    // empty on purpose while the file keeps its annotations, and only "Save HVN" empties that.
    bool unsaved() const;
    // Replaces the file with the buffer (SaveAnnotations); on success the buffer is the saved
    // copy. Without a file the reason is "Could not save the annotations: no game has been
    // loaded".
    Status save();

  private:
    std::string& m_plotBox;
    std::string m_path;
    std::string m_saved;
};

} // namespace halvorn
