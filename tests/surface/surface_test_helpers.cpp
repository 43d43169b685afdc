/*
 * Reads one pixel as an Rgb, dropping its alpha, and prints colours for failed checks.
 */
#include "surface_test_helpers.h"

#include <ostream>

namespace halvorn::test {

Rgb PixelAt(const QImage& image, int x, int y) {
    QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

} // namespace halvorn::test

namespace halvorn {
// GoogleTest finds this by argument-dependent lookup, so it belongs in Rgb's namespace.
void PrintTo(const Rgb& colour, std::ostream* out) {
    *out << "(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}
} // namespace halvorn
