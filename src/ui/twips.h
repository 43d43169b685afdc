#pragma once

#include <QRect>
#include <QWidget>

#include "model/cell.h"
#include "view/main_layout.h"

namespace halvorn {

// The design sizes of the windows are in twips, 1440 to the inch: 15 twips a pixel at 96 dpi.
constexpr double TwipsPerInch = 1440;

// The screen's logical dots per inch for a widget (96 before it has a screen).
inline double LogicalDpi(const QWidget* widget) {
    return widget != nullptr && widget->logicalDpiY() > 0 ? widget->logicalDpiY() : 96.0;
}

// Pixels (device-independent) for a length in twips, to the nearest whole pixel.
inline int TwipsToPixels(double twips, double dpi) {
    return static_cast<int>(RoundHalfEven(twips * dpi / TwipsPerInch));
}

// Twips for a length in pixels.
inline double PixelsToTwips(double pixels, double dpi) {
    return pixels * TwipsPerInch / dpi;
}

// A rectangle given in twips, in pixels.
inline QRect TwipsToPixels(const TwipRect& r, double dpi) {
    return QRect(TwipsToPixels(r.left, dpi), TwipsToPixels(r.top, dpi), TwipsToPixels(r.width, dpi),
                 TwipsToPixels(r.height, dpi));
}

// Places a widget at a rectangle given in twips (left, top, width, height).
inline void PlaceInTwips(QWidget* widget, const TwipRect& r) {
    widget->setGeometry(TwipsToPixels(r, LogicalDpi(widget)));
}

} // namespace halvorn
