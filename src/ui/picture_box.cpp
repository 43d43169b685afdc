/*
 * Keeps a drawn picture in an image and shows it in a widget of any size, with movable shapes on
 * top. Drawing code asks PictureBox for its surface, which first notes the widget's present pixel
 * size, then clears it and draws; PictureSurface passes each call to an ImageSurface made when
 * first needed. Painting stretches that image over the widget and adds the overlay shapes and
 * focus frame, so these can change without a redraw. Pointer positions go the other way, from
 * widget pixels to logical units, before they are emitted.
 */
#include "ui/picture_box.h"

#include "ui/twips.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace halvorn {

PictureSurface::PictureSurface(double logicalWidth, double logicalHeight)
    : Surface(logicalWidth, logicalHeight) {}

void PictureSurface::setPixelSize(QSize pixels, double dotsPerInch) {
    // At least 1 x 1, so that a widget without width or height still gets a valid image.
    m_pixelSize = pixels.expandedTo(QSize(1, 1));
    m_dotsPerInch = dotsPerInch;
}

// Const, with a mutable m_picture, because image() and textWidth() may need the first image. Any
// earlier image is dropped together with its drawing.
void PictureSurface::makeImage() const {
    m_picture = std::make_unique<ImageSurface>(m_pixelSize.width(), m_pixelSize.height(),
                                               logicalWidth(), logicalHeight(), m_dotsPerInch);
}

const QImage& PictureSurface::image() const {
    if (!m_picture)
        makeImage();
    return m_picture->image();
}

// The drawing state is set on this surface, not on the image, so it is copied over before use; a
// freshly made image gets it the same way. The comparison saves the setters when nothing has
// changed. A new drawing property has to be passed on here too.
ImageSurface& PictureSurface::picture() const {
    if (!m_picture)
        makeImage();
    const DrawState& s = state();
    if (m_picture->state() == s)
        return *m_picture;
    m_picture->setCombineMode(s.combine);
    m_picture->setOutline(s.outline);
    m_picture->setPenWidth(s.penWidth);
    m_picture->setFill(s.fill);
    m_picture->setFillColour(s.fillColour);
    m_picture->setTextColour(s.textColour);
    m_picture->setFontSize(s.fontSize);
    return *m_picture;
}

// Measured by the image, whose resolution the text will be drawn at; this may create the image
// before anything is drawn.
double PictureSurface::textWidth(std::string_view content) const {
    return picture().textWidth(content);
}

// A new image starts black, so only the branch that keeps the old one has to clear it.
void PictureSurface::clear() {
    // The whole picture goes black anyway: the moment to take the picture box's new size.
    if (!m_picture || m_picture->image().size() != m_pixelSize)
        makeImage();
    else
        m_picture->clear();
}

void PictureSurface::drawDisc(double x, double y, double r, Rgb outline) {
    picture().disc(x, y, r, outline);
}

void PictureSurface::drawDot(double x, double y, Rgb colour) {
    picture().dot(x, y, colour);
}

void PictureSurface::drawDotLattice(const std::vector<float>& xs, const std::vector<float>& ys,
                                    const DotLattice& lattice) {
    picture().dotLattice(xs, ys, lattice);
}

void PictureSurface::drawLine(double x1, double y1, double x2, double y2, Rgb colour) {
    picture().line(x1, y1, x2, y2, colour);
}

void PictureSurface::drawText(double x, double y, std::string_view content) {
    picture().text(x, y, content);
}

PictureBox::PictureBox(double logicalWidth, double logicalHeight, QWidget* parent)
    : QWidget(parent), m_logicalWidth(logicalWidth), m_logicalHeight(logicalHeight),
      m_surface(logicalWidth, logicalHeight) {
    // paintEvent covers the whole widget with the picture, so Qt need not erase the background
    // first. Painting that left a part uncovered would show leftovers there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Lets moved() be emitted while no button is held.
    setMouseTracking(true);
    followWidgetSize();
}

Surface& PictureBox::surface() {
    // A hidden widget gets its resize event only when shown; its geometry is already known.
    followWidgetSize();
    return m_surface;
}

// Rounded to the nearest device pixel: a width of 333 at a ratio of 1.5 is 499.5, which gives 500.
int PictureBox::pixelWidth() const {
    return std::max(1, static_cast<int>(std::lround(width() * devicePixelRatioF())));
}

void PictureBox::followWidgetSize() {
    double ratio = devicePixelRatioF();
    QSize pixels(pixelWidth(), std::max(1, static_cast<int>(std::lround(height() * ratio))));
    // The resolution grows with the pixel ratio, so text keeps its size relative to the picture:
    // 96 at a ratio of 1.5 becomes 144.
    m_surface.setPixelSize(pixels, LogicalDpi(this) * ratio);
}

void PictureBox::setOverlayShapes(const OverlayShapes& shapes) {
    m_shapes = shapes;
    update();
}

// Each axis has its own scale. In a widget 500 pixels wide with a logical width of 10020, x = 250
// becomes 5010. The lower bound of 1 avoids dividing by zero.
QPointF PictureBox::toLogical(QPointF widgetPosition) const {
    return {widgetPosition.x() * m_logicalWidth / std::max(width(), 1),
            widgetPosition.y() * m_logicalHeight / std::max(height(), 1)};
}

QPointF PictureBox::toWidget(QPointF logical) const {
    return {logical.x() * width() / m_logicalWidth, logical.y() * height() / m_logicalHeight};
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& picture = m_surface.image();
    bool exact = picture.width() == pixelWidth();
    // Smoothing is for a picture shown scaled; at matching width it would only risk blurring sharp
    // pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !exact);
    painter.drawImage(QRectF(rect()), picture);
    paintOverlayShapes(painter);
    if (m_clickableByKeys && hasFocus()) {
        // The style's own focus frame is faint on a dark picture: a frame in the highlight
        // colour, inside the edge, shows on black and on the hatching alike.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its line, so moving the line in by 1 keeps the whole
        // frame inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

// Points are converted to widget positions while pen widths stay in widget units, so lines keep
// their thickness at any picture size.
void PictureBox::paintOverlayShapes(QPainter& painter) const {
    painter.setBrush(Qt::NoBrush);
    if (m_shapes.line) {
        painter.setPen(QPen(m_shapes.lineColour, 1));
        painter.drawLine(toWidget(m_shapes.line->p1()), toWidget(m_shapes.line->p2()));
    }
    if (m_shapes.rectangle) {
        painter.setPen(QPen(m_shapes.rectangleColour, 1));
        // A box dragged up or to the left has a negative width or height; normalizing puts its
        // corners in order.
        QRectF box = m_shapes.rectangle->normalized();
        painter.drawRect(QRectF(toWidget(box.topLeft()), toWidget(box.bottomRight())));
    }
    if (m_shapes.fleetMark) {
        constexpr double RingPixels = 11;
        const QPointF centre = toWidget(*m_shapes.fleetMark);
        // The wider black ring goes first; the yellow one over it leaves a black edge 1 unit wide
        // on either side.
        painter.setPen(QPen(Qt::black, 4));
        painter.drawEllipse(centre, RingPixels, RingPixels);
        painter.setPen(QPen(Qt::yellow, 2));
        painter.drawEllipse(centre, RingPixels, RingPixels);
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followWidgetSize();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left one is held clears this, so that press ends without a
    // click.
    m_leftPressed = event->button() == Qt::LeftButton;
    QPointF at = toLogical(event->position());
    emit pressed(static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    QPointF at = toLogical(event->position());
    emit moved(static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void PictureBox::setClickableByKeys() {
    m_clickableByKeys = true;
    // Focus comes by Tab only; a mouse click does not take it from another control.
    setFocusPolicy(Qt::TabFocus);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Enter on the number pad carries KeypadModifier, so that one is ignored; with Ctrl, Shift or
    // Alt the key goes on to QWidget.
    if (m_clickableByKeys && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit clicked();
        // Not passing the event on keeps Return from also reaching the parent window, where it
        // could press a default button.
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Swatches overlap their neighbours: the one with the focus comes to the top, so that its
    // whole frame shows.
    if (m_clickableByKeys)
        raise();
    update();
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Repaints so that the focus frame disappears.
    update();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the picture before releasing cancels the click.
    bool click = m_leftPressed && event->button() == Qt::LeftButton &&
                 rect().contains(event->position().toPoint());
    // Reset before the signal, so that a slot that runs during clicked() finds the press already
    // finished.
    m_leftPressed = false;
    if (click)
        emit clicked();
}

} // namespace halvorn
