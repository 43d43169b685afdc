/*
 * Shrinks a window that would not fit, frame included, in the area its screen leaves for windows.
 */
#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace halvorn {

ScreenSpace ScreenSpaceOf(const QWidget* widget) {
    QScreen* screen = widget != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    // Qt reports this area in device-independent pixels, so the ratio turns it into physical ones:
    // 1280 wide at a ratio of 1.5 becomes 1920.
    QRect area = screen->availableGeometry();
    double ratio = screen->devicePixelRatio();
    return {area.width() * ratio, area.height() * ratio, ratio};
}

void KeepOnScreen(QWidget* window) {
    // Before its first showing a window laid out by its layout takes its size hint.
    QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    WindowPixels frame = FrameAllowance;
    if (window->isVisible()) {
        // frameGeometry includes the title bar and borders, so the difference is what they take.
        QSize real = window->frameGeometry().size() - window->size();
        frame = {double(real.width()), double(real.height())};
    }
    WindowPixels fitted =
        FitWindow({double(wanted.width()), double(wanted.height())}, ScreenSpaceOf(window), frame);
    QSize size(static_cast<int>(fitted.width), static_cast<int>(fitted.height));
    // boundedTo limits each side separately: a window that is only too high keeps its width.
    if (size.width() < wanted.width() || size.height() < wanted.height())
        window->resize(size.boundedTo(wanted));
}

} // namespace halvorn
