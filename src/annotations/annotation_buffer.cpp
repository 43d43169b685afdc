/*
 * Tells whether the annotation buffer differs from its saved copy, and writes it to its file.
 */
#include "annotations/annotation_buffer.h"

#include "annotations/annotation_file.h"

namespace halvorn {

bool AnnotationBuffer::unsaved() const {
    return !m_plotBox.empty() && m_plotBox != m_saved && !m_path.empty();
}

Status AnnotationBuffer::save() {
    if (m_path.empty())
        return Failure{"Could not save the annotations: no game has been loaded"};
    if (Status saved = SaveAnnotations(m_path, m_plotBox); !saved)
        return saved;
    // A failed write returns earlier and keeps the old saved copy.
    markSaved();
    return {};
}

} // namespace halvorn
