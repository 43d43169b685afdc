#include "surface/pixel_raster.h"

#include <algorithm>
#include <cmath>

namespace halvorn {

namespace {

struct Span {
    int first = 0;
    int last = -1; // empty when last < first
    bool empty() const { return last < first; }
};

// Pixels of row `y` whose centres lie inside the ellipse of radii (rx, ry) around (cx, cy).
Span ellipseRow(double cx, double cy, double rx, double ry, int y) {
    if (rx <= 0 || ry <= 0)
        return {};
    double t = (y + 0.5 - cy) / ry;
    if (t < -1 || t > 1)
        return {};
    double half = rx * std::sqrt(1 - t * t);
    return {static_cast<int>(std::ceil(cx - half - 0.5)),
            static_cast<int>(std::floor(cx + half - 0.5))};
}

void paintSpan(PixelBuffer& buffer, int y, Span span, uint32_t pixel, bool merge,
               const HatchMask* hatch) {
    int first = std::max(span.first, 0);
    int last = std::min(span.last, buffer.width - 1);
    if (first > last)
        return;
    uint32_t* row = buffer.bits + y * buffer.stride;
    if (hatch) {
        // Only the pattern's pixels are visited: every eighth pixel for each bit of the row.
        uint8_t pattern = (*hatch)[static_cast<std::size_t>(y & 7)];
        for (int bit = 0; bit < 8; ++bit) {
            if (!(pattern & (1u << bit)))
                continue;
            for (int x = first + ((bit - first) & 7); x <= last; x += 8)
                row[x] = merge ? (row[x] | pixel) : pixel;
        }
    } else if (merge) {
        for (int x = first; x <= last; ++x)
            row[x] |= pixel;
    } else {
        std::fill(row + first, row + last + 1, pixel);
    }
}

// The rim's pixels of one row: the outer span without the inner one.
void paintRim(PixelBuffer& buffer, int y, Span outer, Span inner, const DiscPaint& paint) {
    if (inner.empty() || inner.first > outer.last || inner.last < outer.first) {
        paintSpan(buffer, y, outer, paint.outlinePixel, paint.merge, nullptr);
        return;
    }
    paintSpan(buffer, y, {outer.first, inner.first - 1}, paint.outlinePixel, paint.merge, nullptr);
    paintSpan(buffer, y, {inner.last + 1, outer.last}, paint.outlinePixel, paint.merge, nullptr);
}

} // namespace

void RasterDisc(PixelBuffer& buffer, double cx, double cy, double rx, double ry,
                const DiscPaint& paint) {
    double half = paint.outline ? std::max(paint.penWidth, 1.0) / 2 : 0;
    double reach = ry + half;
    int top = std::max(static_cast<int>(std::floor(cy - reach - 0.5)), 0);
    int bottom = std::min(static_cast<int>(std::ceil(cy + reach)), buffer.height - 1);
    for (int y = top; y <= bottom; ++y) {
        if (paint.fill)
            paintSpan(buffer, y, ellipseRow(cx, cy, rx, ry, y), paint.fillPixel, paint.merge,
                      paint.hatch);
        if (paint.outline)
            paintRim(buffer, y, ellipseRow(cx, cy, rx + half, ry + half, y),
                     ellipseRow(cx, cy, rx - half, ry - half, y), paint);
    }
}

void RasterRect(PixelBuffer& buffer, int left, int top, int width, int height, uint32_t pixel,
                bool merge) {
    int x0 = std::max(left, 0), x1 = std::min(left + width, buffer.width);
    int y0 = std::max(top, 0), y1 = std::min(top + height, buffer.height);
    for (int y = y0; y < y1; ++y)
        paintSpan(buffer, y, {x0, x1 - 1}, pixel, merge, nullptr);
}

} // namespace halvorn
