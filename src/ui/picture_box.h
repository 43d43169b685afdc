#pragma once

#include "render/surface.h"
#include "surface/image_surface.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include <memory>
#include <optional>
#include <string_view>

namespace halvorn {

// The drawing surface of a picture box. Its image takes the picture box's new pixel size at
// the next clear, so a resized picture keeps its last drawing (shown scaled) until it is
// redrawn; the drawing state belongs to this surface and survives the change of image.
class PictureSurface : public Surface {
  public:
    PictureSurface(double logicalWidth, double logicalHeight);

    // Device pixels and dots per inch of the image made at the next clear (or at the first
    // drawing when there is no image yet).
    void setPixelSize(QSize pixels, double dotsPerInch);
    // The picture as drawn so far (black before anything was drawn).
    const QImage& image() const;

    double textWidth(std::string_view content) const override;
    void clear() override;

  protected:
    void drawDisc(double x, double y, double r, Rgb outline) override;
    void drawDot(double x, double y, Rgb colour) override;
    void drawDotLattice(const std::vector<float>& xs, const std::vector<float>& ys,
                        const DotLattice& lattice) override;
    void drawLine(double x1, double y1, double x2, double y2, Rgb colour) override;
    void drawText(double x, double y, std::string_view content) override;

  private:
    // The image to draw on, with this surface's drawing state.
    ImageSurface& picture() const;
    void makeImage() const;

    mutable std::unique_ptr<ImageSurface> m_picture;
    QSize m_pixelSize{1, 1};
    double m_dotsPerInch = 96;
};

// Shapes shown above the picture without changing it, in the picture's logical units.
struct OverlayShapes {
    std::optional<QLineF> line; // the rubber band of the line and circle tools
    QColor lineColour = Qt::white;
    std::optional<QRectF> rectangle; // the zoom box
    QColor rectangleColour = Qt::white;
    // A ring around the marker of the fleet chosen in the fleet grid: yellow on black, so it
    // reads on any territory colour.
    std::optional<QPointF> fleetMark;
};

// A picture box: a persistent image in logical units (the map picture Universe uses 10020 x
// 10020; a race swatch or the colour preview uses twips). It paints crisply on high-density
// screens and reports the pointer in logical units.
class PictureBox : public QWidget {
    Q_OBJECT
  public:
    explicit PictureBox(double logicalWidth = PictureUnits, double logicalHeight = PictureUnits,
                        QWidget* parent = nullptr);

    // The picture's surface, following the widget's present size (from its next clear).
    Surface& surface();
    const QImage& image() const { return m_surface.image(); }
    // The image width in device pixels as the next redraw makes it.
    int pixelWidth() const;

    void setOverlayShapes(const OverlayShapes& shapes);
    const OverlayShapes& overlayShapes() const { return m_shapes; }

    // Widget position (pixels) to logical units, and back.
    QPointF toLogical(QPointF widgetPosition) const;
    QPointF toWidget(QPointF logical) const;

    // In the Tab order, with a focus frame; Space or Return is then a click.
    void setClickableByKeys();

  signals:
    void pressed(float x, float y);
    void moved(float x, float y);
    // A press and release of the left button over the picture.
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void followWidgetSize();
    void paintOverlayShapes(QPainter& painter) const;

    double m_logicalWidth;
    double m_logicalHeight;
    PictureSurface m_surface;
    OverlayShapes m_shapes;
    bool m_leftPressed = false;
    bool m_clickableByKeys = false;
};

} // namespace halvorn
