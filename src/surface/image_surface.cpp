/*
 * Draws discs, dots, lines and text into one QImage, either by writing its pixels directly or
 * through a QPainter. Dots and thin lines are not drawn at once: a run of dots and a batch of
 * lines wait in the object, and when both wait the lines are the older. painter() and pixels()
 * lead to the picture and put waiting lines down first, so that later shapes land on top.
 * endPainting() settles both queues and drops the painter and the cached pixel pointer.
 */
#include "surface/image_surface.h"

#include "model/encoding.h"

#include <QPen>

#include <algorithm>
#include <cmath>

namespace halvorn {

namespace {

// Clamped because qRgb keeps only the low eight bits of a channel: 300 would otherwise come out as
// 44.
inline int channel(int value) {
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

QColor toQColor(Rgb c) {
    return QColor(channel(c.red), channel(c.green), channel(c.blue));
}

// qRgb sets alpha to 255, so no colour, black included, gives 0; the dot lattice relies on that.
inline uint32_t toPixel(Rgb c) {
    return qRgb(channel(c.red), channel(c.green), channel(c.blue));
}

// First pixel of each dot along one axis, rounded as a single dot would be.
std::vector<int> dotStarts(const std::vector<float>& positions, double scale, int size) {
    std::vector<int> starts;
    starts.reserve(positions.size());
    for (float position : positions)
        starts.push_back(RunStart(static_cast<double>(position) * scale, size));
    return starts;
}

// QLineF's own comparison forgives small differences; a line covers another only when its end
// points are the same numbers.
bool exactlyEqual(const QLineF& a, const QLineF& b) {
    return a.x1() == b.x1() && a.y1() == b.y1() && a.x2() == b.x2() && a.y2() == b.y2();
}

// Planet names and annotations are kept in the game's 8-bit encoding.
QString toQString(std::string_view text) {
    return QString::fromStdString(Windows1252ToUtf8(text));
}

// The toolkit's diagonal cross pattern as an 8 x 8 mask, tiled from the picture's origin.
HatchMask diagonalCrossMask() {
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::black);
    {
        QPainter p(&tile);
        p.setBackgroundMode(Qt::TransparentMode);
        p.fillRect(tile.rect(), QBrush(Qt::white, Qt::DiagCrossPattern));
    }
    // Bit x of byte y stands for pixel (x, y): a white pixel at (3, 5) sets the value 8 in
    // mask[5].
    HatchMask mask{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (qRed(tile.pixel(x, y)) != 0)
                mask[static_cast<std::size_t>(y)] |= static_cast<uint8_t>(1u << x);
    return mask;
}

const HatchMask& hatchMask() {
    static const HatchMask mask = diagonalCrossMask();
    return mask;
}

} // namespace

// Sizes below one pixel become 1, since a QImage without width or height is null. At 96 dots per
// inch the resolution rounds to 3780 dots per metre.
ImageSurface::ImageSurface(int widthPixels, int heightPixels, double logicalWidth,
                           double logicalHeight, double dotsPerInch)
    : Surface(logicalWidth, logicalHeight),
      m_image(std::max(widthPixels, 1), std::max(heightPixels, 1), QImage::Format_RGB32),
      m_scaleX(std::max(widthPixels, 1) / logicalWidth),
      m_scaleY(std::max(heightPixels, 1) / logicalHeight) {
    // Point sizes follow the image's resolution.
    int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    m_image.setDotsPerMeterX(dotsPerMetre);
    m_image.setDotsPerMeterY(dotsPerMetre);
    m_image.fill(Qt::black);
}

ImageSurface::~ImageSurface() {
    endPainting();
}

const QImage& ImageSurface::image() const {
    endPainting();
    return m_image;
}

QPainter& ImageSurface::painter() const {
    // Dots go first. flushLines may call back here for lines it cannot rasterise, and a run still
    // waiting then would be drawn before those older lines instead of after them.
    flushDots();
    flushLines();
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setBackgroundMode(Qt::TransparentMode);
    }
    return *m_painter;
}

// Does not flush dots itself: callers have flushed or dropped them already, and flushDots comes
// through here to get the older lines down before its rectangle.
PixelBuffer& ImageSurface::pixels() const {
    // Lines still waiting lie under whatever is written into the pixels next.
    flushLines();
    if (!m_pixels) {
        // bits() makes the pixels this image's own before they are written.
        auto* bits = reinterpret_cast<uint32_t*>(m_image.bits());
        m_pixels = PixelBuffer{bits, m_image.width(), m_image.height(),
                               static_cast<std::ptrdiff_t>(m_image.bytesPerLine() / 4)};
    }
    return *m_pixels;
}

void ImageSurface::flushDots() const {
    if (!m_dots.active)
        return;
    // Cleared before pixels() is called, because that can lead through flushLines and painter()
    // back into this method, which must then find nothing to draw.
    m_dots.active = false;
    RasterRect(pixels(), m_dots.left, m_dots.top, m_dots.size, m_dots.bottom - m_dots.top,
               m_dots.pixel, m_dots.merge);
}

void ImageSurface::endPainting() const {
    flushDots();
    flushLines();
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
    // Once a caller copies the image, both share pixels until the next bits() call detaches this
    // one; writing through the old pointer would alter the copy.
    m_pixels.reset();
}

QFont ImageSurface::currentFont() const {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(state().fontSize > 0 ? state().fontSize : 1);
    return font;
}

const QFontMetricsF& ImageSurface::metrics() const {
    // The empty cache is tested apart from the size, since m_metricsSize starts at 0 and a font
    // size of 0 would look already measured.
    if (!m_metrics || m_metricsSize != state().fontSize) {
        m_metrics.emplace(currentFont(), &m_image);
        m_metricsSize = state().fontSize;
    }
    return *m_metrics;
}

double ImageSurface::textWidth(std::string_view content) const {
    return metrics().horizontalAdvance(toQString(content)) / m_scaleX;
}

void ImageSurface::clear() {
    // A run left active would be drawn later, on top of the black.
    m_dots.active = false;
    m_lines.lines.clear(); // the black covers them
    PixelBuffer& buffer = pixels();
    for (int y = 0; y < buffer.height; ++y)
        std::fill_n(buffer.bits + y * buffer.stride, buffer.width, qRgb(0, 0, 0));
}

void ImageSurface::drawDisc(double x, double y, double r, Rgb outline) {
    flushDots();
    const DrawState& s = state();
    DiscPaint paint;
    paint.merge = s.combine == CombineMode::Merge;
    paint.fill = s.fill != FillStyle::Transparent;
    paint.hatch = s.fill == FillStyle::DiagonalCross ? &hatchMask() : nullptr;
    paint.fillPixel = toPixel(s.fillColour);
    paint.outline = s.outline == OutlineStyle::Solid;
    paint.penWidth = s.penWidth;
    paint.outlinePixel = toPixel(outline);
    RasterDisc(pixels(), x * m_scaleX, y * m_scaleY, r * m_scaleX, r * m_scaleY, paint);
}

void ImageSurface::drawDot(double x, double y, Rgb colour) {
    int size = std::max(state().penWidth, 1);
    bool merge = state().combine == CombineMode::Merge;
    int top = RunStart(y * m_scaleY, size);
    DotRun& run = m_dots;
    // A run only grows downwards, and bottom is exclusive. With size 3 and rows 10 to 12 held, a
    // dot starting at row 13 extends bottom from 13 to 16; one at 14 would leave a gap and one at
    // 9 lies above, so both start a new run.
    if (run.active && run.x == x && run.colour == colour && run.size == size &&
        run.merge == merge && top >= run.top && top <= run.bottom) {
        run.bottom = std::max(run.bottom, top + size);
        return;
    }
    flushDots();
    // Colour, size and mode are copied because the drawing state may change before the run is
    // drawn.
    run = {true, x, colour, RunStart(x * m_scaleX, size), top, top + size, size, toPixel(colour),
           merge};
}

void ImageSurface::drawDotLattice(const std::vector<float>& xs, const std::vector<float>& ys,
                                  const DotLattice& lattice) {
    flushDots();
    LatticePaint paint;
    paint.size = std::max(state().penWidth, 1);
    paint.merge = state().combine == CombineMode::Merge;
    paint.lefts = dotStarts(xs, m_scaleX, paint.size);
    paint.tops = dotStarts(ys, m_scaleY, paint.size);
    // Dot (i, j) is read at i * ys.size() + j. A cell of 1 names lattice.palette[0], as the
    // palette below is shifted by one.
    paint.cells = lattice.cells.data();
    paint.palette.reserve(lattice.palette.size() + 1);
    paint.palette.push_back(0); // element 0 draws no dot; every real pixel is opaque
    for (Rgb colour : lattice.palette)
        paint.palette.push_back(toPixel(colour));
    RasterDotLattice(pixels(), paint);
}

void ImageSurface::drawLineNow(QPainter& p, const QLineF& line, Rgb colour, bool merge,
                               int width) const {
    p.setCompositionMode(merge ? QPainter::RasterOp_SourceOrDestination
                               : QPainter::CompositionMode_SourceOver);
    QPen pen(toQColor(colour), width);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(line);
}

void ImageSurface::flushLines() const {
    if (m_lines.lines.empty())
        return;
    // Swapping the batch out first makes the nested flushLines calls in pixels() and painter()
    // return at once.
    std::vector<QLineF> lines;
    lines.swap(m_lines.lines);
    // One colour and mode: the order among these lines cannot show. Lines within the picture are
    // set straight into the pixels, the same pixels the painter's thin-line stroker sets.
    PixelBuffer& buffer = pixels();
    uint32_t pixel = toPixel(m_lines.colour);
    std::size_t left = 0;
    // RasterThinLine refuses lines with an end point outside the picture and lines of almost no
    // length. Those move to the front for the painter: of A, B, C with only B refused, B lands in
    // slot 0 and the list shrinks to 1.
    for (const QLineF& line : lines)
        if (!RasterThinLine(buffer, line.x1(), line.y1(), line.x2(), line.y2(), pixel,
                            m_lines.merge))
            lines[left++] = line;
    lines.resize(left);
    if (!lines.empty()) {
        QPainter& p = painter();
        p.setCompositionMode(m_lines.merge ? QPainter::RasterOp_SourceOrDestination
                                           : QPainter::CompositionMode_SourceOver);
        QPen pen(toQColor(m_lines.colour), 1);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    lines.clear();
    m_lines.lines.swap(lines); // keeps the storage for the next batch
}

void ImageSurface::drawLine(double x1, double y1, double x2, double y2, Rgb colour) {
    QLineF line(QPointF(x1 * m_scaleX, y1 * m_scaleY), QPointF(x2 * m_scaleX, y2 * m_scaleY));
    bool merge = state().combine == CombineMode::Merge;
    int width = std::max(state().penWidth, 1);
    if (width > 1) {
        drawLineNow(painter(), line, colour, merge, width);
        return;
    }
    // Must precede the comparison below: a dot drawn after the last line may cover it. Flushing a
    // waiting run also empties the batch, so the same line is then drawn again, not skipped.
    flushDots();
    LineBatch& batch = m_lines;
    bool sameLineAgain =
        !batch.lines.empty() && exactlyEqual(batch.lines.back(), line) && batch.merge == merge;
    if (sameLineAgain && batch.colour == colour)
        return; // the same pixels in the same colour once more
    if (sameLineAgain && !merge)
        batch.lines.pop_back(); // copied over at once by the same pixels in another colour
    // In replace mode, when red A and B wait and B comes again in blue, red B has just been
    // dropped, red A is drawn here and blue B starts a new batch. When merging, red B is drawn
    // too, so both colours are ORed.
    if (!batch.lines.empty() && (batch.colour != colour || batch.merge != merge))
        flushLines();
    batch.colour = colour;
    batch.merge = merge;
    batch.lines.push_back(line);
}

void ImageSurface::drawText(double x, double y, std::string_view content) {
    QPainter& p = painter();
    // Printed text replaces the pixels whatever the combine mode.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setFont(currentFont());
    p.setPen(toQColor(state().textColour));
    // y is the top of the text while QPainter takes the baseline, hence the added ascent.
    p.drawText(QPointF(x * m_scaleX, y * m_scaleY + metrics().ascent()), toQString(content));
}

} // namespace halvorn
