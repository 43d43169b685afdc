#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvorn {

// An RGB32 pixel buffer: `stride` pixels from one row to the next.
struct PixelBuffer {
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// An 8 x 8 hatch pattern tiled from the picture's top-left corner: bit x of row y set where
// the pattern draws.
using HatchMask = std::array<uint8_t, 8>;

// How to paint one disc: each pixel is replaced by, or with `merge` ORed with, the colour.
struct DiscPaint {
    bool merge = false;
    bool fill = false;
    const HatchMask* hatch = nullptr; // fill only the pattern's pixels
    uint32_t fillPixel = 0;
    bool outline = false;
    double penWidth = 1; // pixels, centred on the rim
    uint32_t outlinePixel = 0;
};

// Fills the ellipse of radii (rx, ry) pixels around (cx, cy) (pixel centres at x + 0.5), then
// paints its rim; pixels outside the buffer are skipped.
void RasterDisc(PixelBuffer& buffer, double cx, double cy, double rx, double ry,
                const DiscPaint& paint);

// First pixel of a run of `size` pixels centred on `centre`. Positions beyond a million pixels
// are off any picture, so they are pulled in before the shifted truncation that floors.
inline int RunStart(double centre, int size) {
    constexpr double Shift = 1 << 20;
    if (std::isnan(centre))
        return -static_cast<int>(Shift); // off the picture
    double edge = std::clamp(centre - size / 2.0 + 0.5, -Shift + 1, 1e9);
    return static_cast<int>(edge + Shift) - static_cast<int>(Shift);
}

// The rectangle of `width` x `height` pixels from (left, top), clipped to the buffer.
void RasterRect(PixelBuffer& buffer, int left, int top, int width, int height, uint32_t pixel,
                bool merge);

// Square dots of `size` x `size` pixels on a lattice: dot (i, j) has its top-left pixel at
// (lefts[i], tops[j]) and draws palette[cells[i * tops.size() + j]]; palette entry 0, or an
// element past the palette, draws nothing.
struct LatticePaint {
    std::vector<int> lefts;
    std::vector<int> tops;
    int size = 1;
    const uint16_t* cells = nullptr;
    std::vector<uint32_t> palette;
    bool merge = false;
};

// Paints every pixel of the lattice's dots once, row by row, as drawing the dots one after the
// other column by column (i outer, j inner) would: a pixel takes the last dot covering it, or
// with `merge` the OR of all of them; pixels no dot covers (and those outside) stay.
void RasterDotLattice(PixelBuffer& buffer, const LatticePaint& paint);

} // namespace halvorn

namespace halvorn {

// The pixels of a one-pixel line with round caps from (x1, y1) to (x2, y2) (pixel units), as the
// toolkit's aliased thin-line stroker sets them: the end points in 1/64 pixel, the longer axis
// stepped one pixel at a time with the other in 16.16 fixed point, each end extended by half a
// pixel. Each pixel is replaced by, or with `merge` ORed with, `pixel`. Only lines whose ends lie
// inside the buffer are taken (false otherwise, nothing drawn), and not a line whose ends are
// within 1/64 pixel of each other.
bool RasterThinLine(PixelBuffer& buffer, double x1, double y1, double x2, double y2, uint32_t pixel,
                    bool merge);

} // namespace halvorn
