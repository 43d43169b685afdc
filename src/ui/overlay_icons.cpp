/*
 * Draws the overlay buttons' icons in code with QPainter. OverlayIcon makes a transparent pixmap,
 * scales its painter to the grid and calls the function that the IconPainters table holds for the
 * button number. The drawing functions share one painter state: disc and spaceBackground leave
 * their own pen and brush set, so a function sets its pen and brush again before drawing directly
 * after them. Later shapes cover earlier ones, so the order of the calls is part of each picture.
 */
#include "ui/overlay_icons.h"

#include "model/state.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <iterator>

namespace halvorn {

namespace {

// Icons are drawn on a 24 x 24 grid and stored large enough for high-density screens.
constexpr int IconPixels = 72;
// A double, so that IconPixels / Grid keeps its fraction if the pixel size stops being a multiple
// of 24.
constexpr double Grid = 24;

// A transparent outline, the default, means no pen at all; otherwise the outline is 1.2 grid units
// wide, which is 3.6 pixels at the scale of 72 / 24 = 3.
void disc(QPainter& p, QPointF centre, double r, QColor fill, QColor outline = Qt::transparent) {
    p.setPen(outline == Qt::transparent ? QPen(Qt::NoPen) : QPen(outline, 1.2));
    p.setBrush(fill);
    p.drawEllipse(centre, r, r);
}

void spaceBackground(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 8, 24));
    p.drawRoundedRect(QRectF(1, 1, 22, 22), 3, 3);
}

void drawClearMap(QPainter& p) {
    spaceBackground(p);
    p.setPen(QPen(QColor(230, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
}

void drawZoomIn(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 2.5));
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(QPen(QColor(40, 40, 40), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(QColor(20, 90, 20), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 10), QPointF(13, 10));
    p.drawLine(QPointF(10, 7), QPointF(10, 13));
}

void drawUniverse(QPainter& p) {
    spaceBackground(p);
    const std::array<QPointF, 9> stars{
        {{5, 6}, {11, 4}, {18, 7}, {8, 12}, {15, 13}, {20, 17}, {4, 18}, {11, 19}, {17, 21}}};
    for (QPointF star : stars)
        disc(p, star, 1.3, Qt::white);
}

void drawBorders(QPainter& p) {
    spaceBackground(p);
    disc(p, {9, 10}, 6.5, QColor(255, 0, 0, 170));
    disc(p, {15, 14}, 6.5, QColor(0, 200, 255, 170));
    // The hatching needs a pattern brush, which disc cannot take, so these ellipses repeat the
    // centres and radius of the two discs above and must move with them.
    p.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(9, 10), 6.5, 6.5);
    p.drawEllipse(QPointF(15, 14), 6.5, 6.5);
}

void drawBiggestBorders(QPainter& p) {
    spaceBackground(p);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            // Cells on and above the diagonal i + j = 4 are red (15 of 25), the rest green. The
            // shade runs from 130 to 230 in steps of 25: i = 2, j = 3 gives 9 % 5 = 4, a green of
            // 230.
            bool red = i + j < 5;
            int shade = 130 + 25 * ((i * 3 + j) % 5);
            QColor c = red ? QColor(shade, 0, 0) : QColor(0, shade, 0);
            p.fillRect(QRectF(2.5 + 3.8 * i, 2.5 + 3.8 * j, 3.4, 3.4), c);
        }
}

void drawHabValues(QPainter& p) {
    spaceBackground(p);
    disc(p, {8, 9}, 5.5, QColor(0, 230, 0));
    disc(p, {16, 8}, 3.5, QColor(255, 255, 0));
    disc(p, {14, 17}, 4.5, QColor(230, 0, 0));
}

void drawOwned(QPainter& p) {
    spaceBackground(p);
    p.setPen(QPen(QColor(255, 255, 0), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(9, 9), 5.5, 5.5);
    disc(p, {9, 9}, 2.8, QColor(255, 0, 0));
    disc(p, {17, 17}, 2.8, QColor(0, 255, 0));
}

void drawScanned(QPainter& p) {
    spaceBackground(p);
    disc(p, {10, 11}, 8, QColor(110, 0, 0));
    disc(p, {15, 14}, 5, QColor(110, 110, 0));
    for (QPointF at : {QPointF(7, 8), QPointF(12, 15), QPointF(16, 11)})
        disc(p, at, 1.5, QColor(255, 255, 0));
}

void drawAttack(QPainter& p) {
    spaceBackground(p);
    disc(p, {6, 17}, 3.5, QColor(0, 230, 0));
    disc(p, {12, 12}, 3.5, QColor(200, 200, 0));
    disc(p, {18, 7}, 3.5, QColor(255, 0, 0));
}

void drawGrowth(QPainter& p) {
    spaceBackground(p);
    disc(p, {8, 15}, 4.5, QColor(0, 220, 0));
    // The shaft ends at (19, 6), inside the head drawn next, so its round cap does not stick out
    // at the tip.
    p.setPen(QPen(QColor(255, 140, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 17), QPointF(19, 6));
    QPainterPath head;
    head.moveTo(20, 4);
    head.lineTo(20.5, 10);
    head.lineTo(15.5, 7);
    head.closeSubpath();
    // Without this the shaft's pen would outline the head and make it fatter.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 140, 0));
    p.drawPath(head);
}

void drawAnnotations(QPainter& p) {
    p.setPen(QPen(QColor(0, 160, 255), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 9), 5, 5);
    p.setPen(QPen(QColor(255, 60, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 19), QPointF(21, 5));
}

using IconPainter = void (*)(QPainter&);

// Indexed by button number, so the order matters: the assertion below catches a missing or extra
// entry, but not two that are swapped.
constexpr IconPainter IconPainters[] = {
    drawClearMap, drawZoomIn,  drawUniverse, drawBorders, drawBiggestBorders, drawHabValues,
    drawOwned,    drawScanned, drawAttack,   drawGrowth,  drawAnnotations,
};
static_assert(std::size(IconPainters) == ov::Count, "one icon per overlay button");

} // namespace

// A number outside the table gives a fully transparent icon. QPixmap needs the application object
// to exist first.
QIcon OverlayIcon(int button) {
    QPixmap pixmap(IconPixels, IconPixels);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    if (button >= 0 && button < ov::Count) {
        // The painter ends with this block, before the pixmap is copied into the icon.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(IconPixels / Grid, IconPixels / Grid);
        IconPainters[button](painter);
    }
    return QIcon(pixmap);
}

} // namespace halvorn
