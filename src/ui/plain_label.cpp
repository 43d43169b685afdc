/*
 * Creates labels in PlainText format, because QLabel's default format guesses whether text is
 * markup.
 */
#include "ui/plain_label.h"

#include <QLabel>

namespace halvorn {

QLabel* PlainLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace halvorn
