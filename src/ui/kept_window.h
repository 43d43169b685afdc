#pragma once

#include <QString>
#include <QWidget>

namespace halvorn {

// Runs `show` on the window of type Window that `parent` keeps as a direct child, made on first
// use; without a parent, on a window made for this one showing.
template <typename Window, typename Show> void ShowKeptWindow(QWidget* parent, Show show) {
    if (parent == nullptr) {
        Window window;
        show(window);
        return;
    }
    auto* window = parent->findChild<Window*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr)
        window = new Window(parent);
    show(*window);
}

} // namespace halvorn
