#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace halvorn {

// Runs `run` on the window, which shows it modally and waits. Should the window's parent go
// away meanwhile, it takes the window with it: `window` then lets go of it (and is empty), so
// that it is never deleted twice.
template <typename Window, typename Run> void RunGuarded(std::unique_ptr<Window>& window, Run run) {
    QPointer<Window> alive = window.get();
    run(*window);
    if (!alive)
        (void)window.release();
}

// RunGuarded with exec(): its result, QDialog::Rejected when the window went away.
template <typename Window> int ExecGuarded(std::unique_ptr<Window>& window) {
    int result = QDialog::Rejected;
    RunGuarded(window, [&result](Window& shown) { result = shown.exec(); });
    return result;
}

// How a modal window lives between its openings.
enum class Opening {
    MadeAnew, // made for each opening and unloaded when it closes
    Kept,     // made on first use and kept hidden by its parent, with its place and size
};

// Shows the window of type Window modally over `parent` as its child and returns exec()'s
// result when it closes. `make(parent)` makes the window (with `new`, the parent as its
// parent); `prepare(window)` fills it before each showing. Should the parent go away while the
// window is shown, the window goes with it and nothing touches it again. Without a parent the
// window is made for this opening alone.
template <typename Window, typename Make, typename Prepare>
int ShowModalWindow(QWidget* parent, Opening opening, Make make, Prepare prepare) {
    if (opening == Opening::Kept && parent != nullptr) {
        auto* kept = parent->findChild<Window*>(QString(), Qt::FindDirectChildrenOnly);
        if (kept == nullptr)
            kept = make(parent);
        prepare(*kept);
        // The parent owns the window: after exec() it may be gone, and is left alone.
        return kept->exec();
    }
    std::unique_ptr<Window> window(make(parent));
    prepare(*window);
    return ExecGuarded(window);
}

// ShowModalWindow for a window that needs no filling.
template <typename Window> int ShowModalWindow(QWidget* parent, Opening opening) {
    return ShowModalWindow<Window>(
        parent, opening, [](QWidget* owner) { return new Window(owner); }, [](Window&) {});
}

} // namespace halvorn
