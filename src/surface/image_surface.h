#pragma once

#include "render/surface.h"
#include "surface/pixel_raster.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace halvorn {

// The map picture (or a swatch) as an RGB32 image with a black background. Logical units are
// scaled onto the image's pixels (pixels / logical size); pen widths and dot sizes are device
// pixels, font sizes are points at `dotsPerInch`, the font is Arial, and text arrives in the
// game's Windows-1252 encoding. Merge mode ORs the colours; the cross hatch is the toolkit's
// diagonal cross pattern and leaves the pixels between its lines untouched.
class ImageSurface : public Surface {
  public:
    ImageSurface(int widthPixels, int heightPixels, double logicalWidth = PictureUnits,
                 double logicalHeight = PictureUnits, double dotsPerInch = 96);
    ~ImageSurface() override;

    // The picture as drawn so far.
    const QImage& image() const;

    double textWidth(std::string_view content) const override;
    void clear() override;

  protected:
    void drawDisc(double x, double y, double r, Rgb outline) override;
    void drawDot(double x, double y, Rgb colour) override;
    void drawLine(double x1, double y1, double x2, double y2, Rgb colour) override;
    void drawText(double x, double y, std::string_view content) override;
    // Each pixel written once, row by row, with the colour the dots drawn one by one would
    // leave: the grid's dots overlap when the pen is wider than the cells' spacing.
    void drawDotLattice(const std::vector<float>& xs, const std::vector<float>& ys,
                        const DotLattice& lattice) override;

  private:
    // Consecutive dots of one colour in one column of pixels, overlapping or touching, as one
    // rectangle: the territory grid draws long runs of equal cells.
    struct DotRun {
        bool active = false;
        double x = 0; // as given, to recognise the column without rounding again
        Rgb colour{};
        int left = 0;
        int top = 0;
        int bottom = 0; // one past the last row
        int size = 0;
        uint32_t pixel = 0;
        bool merge = false;
    };

    // Thin lines waiting to be drawn in one go: consecutive lines of one colour and combine mode,
    // in drawing order.
    struct LineBatch {
        std::vector<QLineF> lines;
        Rgb colour{};
        bool merge = false;
    };

    QPainter& painter() const;
    PixelBuffer& pixels() const;
    void flushDots() const;
    void flushLines() const;
    void drawLineNow(QPainter& p, const QLineF& line, Rgb colour, bool merge, int width) const;
    void endPainting() const;
    QFont currentFont() const;
    const QFontMetricsF& metrics() const;

    // Discs and dots are written straight into the pixels (hundreds of thousands of grid dots
    // per redraw); lines and text go through a painter. Both are dropped whenever the image is
    // handed out, so that a copy never shares pixels still being drawn.
    mutable QImage m_image;
    mutable std::unique_ptr<QPainter> m_painter;
    mutable std::optional<PixelBuffer> m_pixels;
    mutable DotRun m_dots;
    mutable LineBatch m_lines;
    mutable std::optional<QFontMetricsF> m_metrics;
    mutable double m_metricsSize = 0;
    double m_scaleX;
    double m_scaleY;
};

} // namespace halvorn
