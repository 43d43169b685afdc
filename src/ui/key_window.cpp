/*
 * Draws the map legend and shows it in a modal dialog with an OK button. The layout is held in
 * twips, and an entry's index in the table decides the place of both its symbol and its label, so
 * the table's order and the geometry functions must change together. DrawKeyLegend turns that
 * layout into pixels through Scale and paints in layers: black ground, grid lines, symbols, then
 * text. The KeyLegend widget calls it for each paint event, so no finished picture is stored, and
 * KeyWindow places that widget above its button.
 */
#include "ui/key_window.h"

#include "ui/colours.h"
#include "ui/modal_window.h"
#include "ui/twips.h"

#include <QPainter>
#include <QPushButton>

namespace halvorn {

namespace {

constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Magenta{255, 0, 255};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Orange{255, 128, 0};
constexpr Rgb Teal{0, 192, 192};
constexpr Rgb GridLine{96, 96, 96};

// Position is meaning here: 0 to 4 fill the first row, 5 to 9 the second, 10 is the starbase
// sample and 11 the boundary sample. Labels are read as Latin-1 when drawn.
constexpr std::array<KeyEntry, KeyEntryCount> entries{{
    {"-45%", KeyShape::Disc, 435, Red},
    {"-20%", KeyShape::Disc, 345, Red},
    {"-10% to -1%", KeyShape::Disc, 300, Magenta},
    {"0% to 10%", KeyShape::Disc, 300, Yellow},
    {"45%", KeyShape::Disc, 435, Green},
    {"High Death", KeyShape::Disc, 345, Blue},
    {"Low Death", KeyShape::Disc, 345, Magenta},
    {"Low Growth", KeyShape::Disc, 345, Red},
    {"Average Growth", KeyShape::Disc, 345, Orange},
    {"High Growth", KeyShape::Disc, 345, Green},
    {"Planet with a Starbase or Orbital Fort", KeyShape::Starbase, 375, Teal},
    {"Boundary for a Race", KeyShape::Boundary, 1635, Teal},
}};

constexpr std::array<const char*, 2> rowTitles{"Hab Ranges", "Growth"};

// Layout of the legend, in twips.
constexpr double TitleWidth = 1300;
constexpr double CellWidth = 1400;
constexpr double RowHeight = 1000;
constexpr double LabelTop = 40;
constexpr double LabelHeight = 260;
constexpr double SymbolMiddle = 650;
constexpr double TextIndent = 60;
constexpr double StarbaseMiddle = 2450;
constexpr double BoundaryMiddle = 3500;
// The two sample symbols nearly touch: their centres are about 1107 twips apart and their outer
// radii add up to 1095 (277.5 + 817.5), so moving or enlarging either can make them overlap.
constexpr double BoundaryCentreX = 1000;
constexpr double LegendHeight = 4500;
constexpr double LegendWidth = TitleWidth + KeyRowLength * CellWidth;

// The sample symbols: the ring around the teal disc, and the small symbol in the boundary.
constexpr double StarbaseRing = 555;
constexpr double InnerDisc = 195;
constexpr double InnerRing = 285;

constexpr double ButtonWidth = 1200;
constexpr double ButtonHeight = 375;
constexpr double Margin = 120;

// Converts legend twips to pixels of the painter.
struct Scale {
    double dpi;
    // The result stays fractional: 435 twips at 96 dpi give exactly 29 pixels, 345 give 23.
    double px(double twips) const { return twips * dpi / TwipsPerInch; }
    QPointF px(QPointF p) const { return {px(p.x()), px(p.y())}; }
    QRectF px(const QRectF& r) const { return {px(r.topLeft()), px(r.bottomRight())}; }
};

void drawCircle(QPainter& painter, const Scale& s, QPointF centre, double diameter, const QPen& pen,
                const QBrush& brush) {
    painter.setPen(pen);
    painter.setBrush(brush);
    double r = s.px(diameter) / 2;
    painter.drawEllipse(s.px(centre), r, r);
}

void drawDisc(QPainter& painter, const Scale& s, QPointF centre, double diameter, const Rgb& c) {
    drawCircle(painter, s, centre, diameter, Qt::NoPen, ToQColor(c));
}

void drawRing(QPainter& painter, const Scale& s, QPointF centre, double diameter, int width) {
    QPen pen(ToQColor(Yellow), width);
    // A cosmetic pen keeps its width in device pixels whatever transformation the painter has.
    pen.setCosmetic(true);
    drawCircle(painter, s, centre, diameter, pen, Qt::NoBrush);
}

void drawSymbol(QPainter& painter, const Scale& s, const KeyEntry& entry, QPointF centre) {
    switch (entry.shape) {
    case KeyShape::Disc:
        drawDisc(painter, s, centre, entry.diameter, entry.colour);
        break;
    case KeyShape::Starbase:
        drawDisc(painter, s, centre, entry.diameter, entry.colour);
        drawRing(painter, s, centre, StarbaseRing, 2);
        break;
    case KeyShape::Boundary:
        // Pen width 0 gives a one-pixel outline, and the hatch leaves the black ground visible
        // between its lines. The small disc and ring come afterwards, so they lie on top of the
        // hatch.
        drawCircle(painter, s, centre, entry.diameter, QPen(ToQColor(entry.colour), 0),
                   QBrush(ToQColor(entry.colour), Qt::DiagCrossPattern));
        drawDisc(painter, s, centre, InnerDisc, entry.colour);
        drawRing(painter, s, centre, InnerRing, 1);
        break;
    }
}

void drawGridLines(QPainter& painter, const Scale& s) {
    painter.setPen(QPen(ToQColor(GridLine), 0));
    for (int row = 1; row <= 2; ++row)
        painter.drawLine(s.px(QPointF(0, row * RowHeight)),
                         s.px(QPointF(LegendWidth, row * RowHeight)));
    // Each line is the left edge of a column, from x = 1300 to 6900. They end at 2000, below the
    // second row, so the samples stand outside the grid.
    for (int c = 0; c < KeyRowLength; ++c) {
        double x = TitleWidth + c * CellWidth;
        painter.drawLine(s.px(QPointF(x, 0)), s.px(QPointF(x, 2 * RowHeight)));
    }
}

QFont legendFont() {
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

const std::array<KeyEntry, KeyEntryCount>& KeyEntries() {
    return entries;
}

const std::array<const char*, 2>& KeyRowTitles() {
    return rowTitles;
}

// Entries of the two rows sit in the middle of their cell: n = 7 is row 1, column 2, which gives x
// = 1300 + 2.5 * 1400 = 4800 and y = 1000 + 650 = 1650.
QPointF KeySymbolCentre(int n) {
    if (n < 2 * KeyRowLength) {
        int row = n / KeyRowLength, c = n % KeyRowLength;
        return {TitleWidth + (c + 0.5) * CellWidth, row * RowHeight + SymbolMiddle};
    }
    if (n == 2 * KeyRowLength)
        return {TitleWidth / 2, StarbaseMiddle};
    return {BoundaryCentreX, BoundaryMiddle};
}

QRectF KeyLabelRect(int n) {
    if (n < 2 * KeyRowLength) {
        int row = n / KeyRowLength, c = n % KeyRowLength;
        return {TitleWidth + c * CellWidth, row * RowHeight + LabelTop, CellWidth, LabelHeight};
    }
    // The samples are labelled to the right of their symbol, on its middle line.
    QPointF centre = KeySymbolCentre(n);
    // Half the symbol plus a gap of 120 twips, but never left of the first column. Entry 10 gives
    // 650 + 187.5 + 120 = 957.5, raised to 1300; entry 11 gives 1937.5 and keeps it. The table is
    // indexed unchecked, so n must not exceed 11.
    double left = centre.x() + entries[n].diameter / 2 + 2 * TextIndent;
    left = std::max(left, TitleWidth);
    return {left, centre.y() - LabelHeight / 2, LegendWidth - left, LabelHeight};
}

QRectF KeyLegendRect() {
    return {0, 0, LegendWidth, LegendHeight};
}

void DrawKeyLegend(QPainter& painter, double dpi) {
    Scale s{dpi};
    painter.fillRect(s.px(KeyLegendRect()), Qt::black);
    // Crisp shapes in exactly the overlays' colours, as the map draws them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawGridLines(painter, s);
    for (int n = 0; n < KeyEntryCount; ++n)
        drawSymbol(painter, s, entries[n], KeySymbolCentre(n));

    painter.setFont(legendFont());
    painter.setPen(Qt::white);
    for (int row = 0; row < 2; ++row)
        painter.drawText(s.px(QRectF(TextIndent, row * RowHeight, TitleWidth, RowHeight)),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(rowTitles[row]));
    for (int n = 0; n < KeyEntryCount; ++n) {
        int align = n < 2 * KeyRowLength ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        painter.drawText(s.px(KeyLabelRect(n)), align, QString::fromLatin1(entries[n].label));
    }
}

KeyLegend::KeyLegend(QWidget* parent) : QWidget(parent) {
    QRectF size = KeyLegendRect();
    double dpi = LogicalDpi(this);
    setFixedSize(TwipsToPixels(size.width(), dpi), TwipsToPixels(size.height(), dpi));
    // Qt no longer erases the background before a paint event, so paintEvent has to cover every
    // pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The widget is a whole number of pixels, while the legend's own ground can end on a fraction
    // (8300 twips at 96 dpi are 553.33), so the full widget is blackened first.
    painter.fillRect(rect(), Qt::black);
    DrawKeyLegend(painter, LogicalDpi(this));
}

KeyWindow::KeyWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Key"));
    setWindowTitle(QStringLiteral("Key"));
    // The strip around the button lies outside the legend and is filled from this palette, so it
    // matches the legend's black.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    double dpi = LogicalDpi(this);
    // The dialog owns both children as their Qt parent and deletes them with itself.
    m_legend = new KeyLegend(this);
    PlaceInTwips(m_legend, {0, 0, LegendWidth, LegendHeight});
    m_command1 = new QPushButton(QStringLiteral("OK"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    PlaceInTwips(m_command1, {LegendWidth - ButtonWidth - Margin, LegendHeight + Margin / 2,
                              ButtonWidth, ButtonHeight});
    // The height leaves half a margin above the button and a whole one below: 4500 + 375 + 180 =
    // 5055 twips, or 337 pixels at 96 dpi.
    setFixedSize(TwipsToPixels(LegendWidth, dpi),
                 TwipsToPixels(LegendHeight + ButtonHeight + Margin * 1.5, dpi));
    // Hiding, not closing: the legend is kept for the next opening.
    connect(m_command1, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowKey(QWidget* parent) {
    ShowModalWindow<KeyWindow>(parent, Opening::Kept);
}

} // namespace halvorn
