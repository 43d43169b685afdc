#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace halvorn {

// Counts the paints of a widget. Header only: the testing library itself needs no Qt.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace halvorn
