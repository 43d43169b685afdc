#pragma once

#include "model/cell.h"
#include "view/main_layout.h"

#include <QFont>
#include <QRect>
#include <QVariant>
#include <QWidget>

namespace halvorn {

// The design sizes of the windows are in twips, 1440 to the inch: 15 twips a pixel at 96 dpi.
constexpr double TwipsPerInch = 1440;

// The property of a top-level window whose design is drawn smaller than its twips say, to fit a
// small screen: the pixels of a twip relative to the screen's own (1 when unset).
inline constexpr const char* TwipScaleProperty = "halvornTwipScale";

inline double TwipScale(const QWidget* widget) {
    if (widget == nullptr)
        return 1;
    QVariant scale = widget->window()->property(TwipScaleProperty);
    return scale.isValid() && scale.toDouble() > 0 ? scale.toDouble() : 1;
}

// The dots per inch the twips of a widget's window are drawn at: the screen's logical dots per
// inch (96 before it has a screen) times the window's twip scale.
inline double LogicalDpi(const QWidget* widget) {
    double screenDpi =
        widget != nullptr && widget->logicalDpiY() > 0 ? widget->logicalDpiY() : 96.0;
    return screenDpi * TwipScale(widget);
}

// A font of the design at its size in points, scaled with the widget's window.
inline QFont ScaledFont(const QWidget* widget, const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points * TwipScale(widget));
    return font;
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
