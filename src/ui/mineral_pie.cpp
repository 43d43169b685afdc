/*
 * Draws a three-slice pie with QPainter and keeps the slices in a square widget: showPie stores
 * them and asks for a repaint, and paintEvent later scales the circle to the widget and paints
 * whatever is stored by then.
 */
#include "ui/mineral_pie.h"

#include "model/cell.h"
#include "ui/twips.h"

#include <QPainter>
#include <QPen>

namespace halvorn {

namespace {

// The value of pi the slice angles were computed with, so that one degree comes back as one.
constexpr double SlicePi = 3.1415927;

// Radians to the painter's sixteenths of a degree.
int sixteenths(double radians) {
    // A quarter turn of 1.57079635 gives 90 degrees and so 1440.
    return CLng(radians * 180 / SlicePi * 16);
}

} // namespace

void PaintMineralPie(QPainter& painter, const QRectF& circle, const PieSlices& slices) {
    painter.setPen(QPen(Qt::black, 1));
    for (const PieSlice& slice : slices) {
        if (!(slice.end > slice.start))
            continue;
        int start = sixteenths(slice.start);
        painter.setBrush(QColor(slice.fill.red, slice.fill.green, slice.fill.blue));
        // The span is the difference of two converted angles, so a slice that starts where the
        // last one ended meets it exactly. Converting the difference itself could round a
        // sixteenth away.
        painter.drawPie(circle, start, sixteenths(slice.end) - start);
    }
}

MineralPieBox::MineralPieBox(QWidget* parent) : QWidget(parent) {
    int side = TwipsToPixels(PieBoxTwips, LogicalDpi(this));
    setFixedSize(side, side);
}

void MineralPieBox::clearPie() {
    showPie(std::nullopt);
}

void MineralPieBox::showPie(const std::optional<PieSlices>& slices) {
    m_slices = slices;
    update();
}

QRectF MineralPieBox::circleRect() const {
    // In a box 112 pixels wide the scale is 1/15, the corner 40 / 15 = 2.67 and the diameter 1600
    // / 15 = 106.67.
    double scale = width() / PieBoxTwips;
    double corner = (PieCentreTwips - PieRadiusTwips) * scale;
    double diameter = 2 * PieRadiusTwips * scale;
    return {corner, corner, diameter, diameter};
}

void MineralPieBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (m_slices)
        PaintMineralPie(painter, circleRect(), *m_slices);
}

} // namespace halvorn
