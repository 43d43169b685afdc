#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace halvorn {

// A label that shows `text` as it is written, never as markup (names come from the game's files).
QLabel* PlainLabel(QWidget* parent, const QString& text = QString());

} // namespace halvorn
