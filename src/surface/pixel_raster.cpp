#include "surface/pixel_raster.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <span>

namespace halvorn {

namespace {

struct Span {
    int first = 0;
    int last = -1; // empty when last < first
    bool empty() const { return last < first; }
};

// A pixel coordinate far outside any picture stands for everything beyond the edge, so huge or
// infinite shapes clip instead of overflowing the conversion to int.
int pixelIndex(double v) {
    constexpr double Far = 1 << 30;
    return std::isnan(v) ? -static_cast<int>(Far) : static_cast<int>(std::clamp(v, -Far, Far));
}

// Pixels of row `y` whose centres lie inside the ellipse of radii (rx, ry) around (cx, cy).
Span ellipseRow(double cx, double cy, double rx, double ry, int y) {
    if (!(rx > 0) || !(ry > 0))
        return {};
    double t = (y + 0.5 - cy) / ry;
    if (!(t >= -1 && t <= 1))
        return {};
    double half = rx * std::sqrt(1 - t * t);
    return {pixelIndex(std::ceil(cx - half - 0.5)), pixelIndex(std::floor(cx + half - 0.5))};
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

// For each pixel 0 .. extent - 1 along one axis, the lattice lines whose dots cover it, in
// drawing order.
struct Coverage {
    std::vector<int> first; // lines of pixel p: items[first[p]] .. items[first[p + 1] - 1]
    std::vector<int> items;
    std::span<const int> at(int p) const {
        return std::span<const int>(items).subspan(first[p], first[p + 1] - first[p]);
    }
};

// The pixels [first, last) of a run of `size` from `start` that lie in 0 .. extent - 1.
std::pair<int, int> clippedRun(int start, int size, int extent) {
    long long first = std::max<long long>(start, 0);
    long long last = std::min<long long>(static_cast<long long>(start) + size, extent);
    return {static_cast<int>(first), static_cast<int>(std::max(first, last))};
}

Coverage coverage(const std::vector<int>& starts, int size, int extent) {
    Coverage result;
    result.first.assign(static_cast<std::size_t>(extent) + 1, 0);
    for (int start : starts) {
        auto [first, last] = clippedRun(start, size, extent);
        for (int p = first; p < last; ++p)
            ++result.first[p + 1];
    }
    std::partial_sum(result.first.begin(), result.first.end(), result.first.begin());
    result.items.resize(static_cast<std::size_t>(result.first.back()));
    std::vector<int> next(result.first.begin(), result.first.end() - 1);
    for (std::size_t line = 0; line < starts.size(); ++line) {
        auto [first, last] = clippedRun(starts[line], size, extent);
        for (int p = first; p < last; ++p)
            result.items[next[p]++] = static_cast<int>(line);
    }
    return result;
}

// A dot's pixel laid over what is there: replacing it (0, no dot, leaves it), or merging, ORed in.
template <bool Merge> inline uint32_t laidOver(uint32_t under, uint32_t pixel) {
    if constexpr (Merge)
        return under | pixel;
    else
        return pixel != 0 ? pixel : under;
}

// The dots' pixels (0 for none) row by row, element j * columns + i for dot (i, j), so that a
// row of dots is read in one sweep; columns are taken in blocks of one cache line.
std::unique_ptr<uint32_t[]> pixelsByRow(const LatticePaint& paint) {
    constexpr std::size_t Block = 16;
    std::size_t columns = paint.lefts.size(), rows = paint.tops.size();
    // Left uncleared: every element is written below (1.7 MB for the grid).
    auto result = std::make_unique_for_overwrite<uint32_t[]>(columns * rows);
    for (std::size_t first = 0; first < columns; first += Block) {
        std::size_t last = std::min(first + Block, columns);
        for (std::size_t j = 0; j < rows; ++j)
            for (std::size_t i = first; i < last; ++i) {
                uint16_t entry = paint.cells[i * rows + j];
                result[j * columns + i] = entry < paint.palette.size() ? paint.palette[entry] : 0u;
            }
    }
    return result;
}

// Each lattice column's last (or ORed) dot among the lattice rows `covering`, in their order;
// the extra last element, the column `none`, stays 0.
template <bool Merge>
void settleColumns(const uint32_t* byRow, std::span<const int> covering,
                   std::vector<uint32_t>& columnPixel) {
    std::size_t columns = columnPixel.size() - 1;
    std::fill(columnPixel.begin(), columnPixel.end(), 0u);
    for (int j : covering) {
        const uint32_t* row = byRow + static_cast<std::size_t>(j) * columns;
        for (std::size_t i = 0; i < columns; ++i)
            columnPixel[i] = laidOver<Merge>(columnPixel[i], row[i]);
    }
}

// For each pixel 0 .. extent - 1 along one axis, the `depth` lattice lines covering it at
// most, in drawing order: slot d of pixel p is element d * extent + p, and slots no line takes
// name line `none`. Reading every slot of a pixel, unused ones included, needs no branches.
struct Slots {
    int depth = 0;
    std::vector<int> lines;
};

Slots slots(const Coverage& coverage, int extent, int none) {
    Slots result;
    for (int p = 0; p < extent; ++p)
        result.depth = std::max(result.depth, static_cast<int>(coverage.at(p).size()));
    result.lines.assign(static_cast<std::size_t>(result.depth) * extent, none);
    for (int p = 0; p < extent; ++p) {
        std::span<const int> lines = coverage.at(p);
        for (std::size_t d = 0; d < lines.size(); ++d)
            result.lines[d * extent + p] = lines[d];
    }
    return result;
}

// A pixel row as the columns' dots leave it, drawn in column order over nothing (0);
// `columnPixel` ends with the pixel 0 of the column `none`.
template <bool Merge>
void paintColumns(const Slots& across, const std::vector<uint32_t>& columnPixel,
                  std::vector<uint32_t>& line) {
    std::size_t width = line.size();
    std::fill(line.begin(), line.end(), 0u);
    for (int d = 0; d < across.depth; ++d) {
        const int* columns = across.lines.data() + d * width;
        for (std::size_t x = 0; x < width; ++x)
            line[x] = laidOver<Merge>(line[x], columnPixel[columns[x]]);
    }
}

// Separable because the drawing order is column-major: for the lattice rows covering a pixel
// row, each lattice column first settles to its own last (or ORed) dot, then each pixel to
// its last (or ORed) column. Pixel rows covered by the same lattice rows share one such line.
template <bool Merge> void rasterLattice(PixelBuffer& buffer, const LatticePaint& paint) {
    Coverage down = coverage(paint.tops, paint.size, buffer.height);
    int columns = static_cast<int>(paint.lefts.size());
    Slots across = slots(coverage(paint.lefts, paint.size, buffer.width), buffer.width, columns);
    std::unique_ptr<uint32_t[]> byRow = pixelsByRow(paint);
    std::vector<uint32_t> columnPixel(static_cast<std::size_t>(columns) + 1);
    std::vector<uint32_t> line(static_cast<std::size_t>(buffer.width));
    std::span<const int> lineRows;
    for (int y = 0; y < buffer.height; ++y) {
        std::span<const int> covering = down.at(y);
        if (covering.empty())
            continue;
        if (lineRows.empty() || !std::ranges::equal(covering, lineRows)) {
            lineRows = covering;
            settleColumns<Merge>(byRow.get(), covering, columnPixel);
            paintColumns<Merge>(across, columnPixel, line);
        }
        uint32_t* row = buffer.bits + y * buffer.stride;
        for (std::size_t x = 0; x < line.size(); ++x)
            row[x] = laidOver<Merge>(row[x], line[x]);
    }
}

} // namespace

void RasterDisc(PixelBuffer& buffer, double cx, double cy, double rx, double ry,
                const DiscPaint& paint) {
    if (!std::isfinite(cx) || !std::isfinite(cy) || std::isnan(rx) || std::isnan(ry))
        return;
    double half = paint.outline ? std::max(paint.penWidth, 1.0) / 2 : 0;
    double reach = ry + half;
    int top = std::max(pixelIndex(std::floor(cy - reach - 0.5)), 0);
    int bottom = std::min(pixelIndex(std::ceil(cy + reach)), buffer.height - 1);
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

void RasterDotLattice(PixelBuffer& buffer, const LatticePaint& paint) {
    if (paint.merge)
        rasterLattice<true>(buffer, paint);
    else
        rasterLattice<false>(buffer, paint);
}

} // namespace halvorn

namespace halvorn {

namespace {

int fixedDivide16(int x, int y) {
    if (std::abs(x) > 0x7fff)
        return static_cast<int>((static_cast<int64_t>(x) * 65536) / y);
    return (x * 65536) / y;
}

inline void putPixel(PixelBuffer& buffer, int x, int y, uint32_t pixel, bool merge) {
    if (x < 0 || x >= buffer.width || y < 0 || y >= buffer.height)
        return;
    uint32_t& target = buffer.bits[y * buffer.stride + x];
    target = merge ? (target | pixel) : pixel;
}

// Steps the major axis from `a1` to `a2` (1/64 pixel, a1 <= a2) with the minor axis starting at
// `b1` and moving `minorStep` (16.16) per pixel; `put(major, minor)` sets one pixel.
template <typename Put> void stepLine(int a1, int a2, int b1, int minorStep, Put put) {
    int minor = b1 * 1024; // 26.6 to 16.16
    // Round caps: half a pixel more at both ends.
    a1 -= 32;
    minor -= minorStep >> 1;
    a2 += 32;
    int major = (a1 + 32) >> 6;
    const int last = (a2 + 32) >> 6;
    if (major == last)
        return;
    const int round = minorStep > 0 ? 32 : 0;
    minor += (((major << 6) + round - a1) * minorStep) >> 6;
    do {
        put(major, minor >> 16);
        minor += minorStep;
    } while (++major < last);
}

} // namespace

bool RasterThinLine(PixelBuffer& buffer, double x1, double y1, double x2, double y2, uint32_t pixel,
                    bool merge) {
    auto inside = [&](double x, double y) {
        return x >= 0 && y >= 0 && x <= buffer.width - 1 && y <= buffer.height - 1;
    };
    if (!inside(x1, y1) || !inside(x2, y2))
        return false;
    int fx1 = static_cast<int>(x1 * 64.);
    int fy1 = static_cast<int>(y1 * 64.);
    int fx2 = static_cast<int>(x2 * 64.);
    int fy2 = static_cast<int>(y2 * 64.);
    int dx = std::abs(fx2 - fx1);
    int dy = std::abs(fy2 - fy1);
    if (dx + dy <= 1)
        return false;
    if (dx < dy) {
        if (fy1 > fy2) {
            std::swap(fx1, fx2);
            std::swap(fy1, fy2);
        }
        stepLine(fy1, fy2, fx1, fixedDivide16(fx2 - fx1, fy2 - fy1),
                 [&](int y, int x) { putPixel(buffer, x, y, pixel, merge); });
    } else {
        if (fx1 > fx2) {
            std::swap(fx1, fx2);
            std::swap(fy1, fy2);
        }
        stepLine(fx1, fx2, fy1, fixedDivide16(fy2 - fy1, fx2 - fx1),
                 [&](int x, int y) { putPixel(buffer, x, y, pixel, merge); });
    }
    return true;
}

} // namespace halvorn
