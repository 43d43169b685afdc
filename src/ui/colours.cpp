#include "ui/colours.h"

#include <algorithm>
#include <cmath>

namespace halvorn {

namespace {

// The share of one sRGB component (0..1) in the light the eye sees.
double linear(double component) {
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

} // namespace

QColor ToQColor(const Rgb& colour) {
    return QColor(std::clamp(colour.red, 0, 255), std::clamp(colour.green, 0, 255),
                  std::clamp(colour.blue, 0, 255));
}

QColor CaptionColourOn(const QColor& background) {
    double l = relativeLuminance(background);
    // Contrast ratios (lighter + 0.05) / (darker + 0.05) against white (1) and black (0).
    double withWhite = 1.05 / (l + 0.05);
    double withBlack = (l + 0.05) / 0.05;
    return withWhite > withBlack ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace halvorn
