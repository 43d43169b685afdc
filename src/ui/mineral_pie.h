#pragma once

#include "analysis/inspector.h"

#include <QRectF>
#include <QWidget>

#include <array>
#include <optional>

class QPainter;

namespace halvorn {

// The pie boxes are 1680 twips square; the circle is centred at (840, 840) with radius 800.
constexpr double PieBoxTwips = 1680;
constexpr double PieCentreTwips = 840;
constexpr double PieRadiusTwips = 800;

using PieSlices = std::array<PieSlice, 3>;

// Paints the slices inside `circle` (the bounding square of the pie), each filled with its
// colour and outlined in black along both radii and its arc. Angles are radians
// counter-clockwise from 3 o'clock; a slice whose end is not beyond its start is left out.
void PaintMineralPie(QPainter& painter, const QRectF& circle, const PieSlices& slices);

// A pie box `Pie1` or `Pie2` of the "Minerals" tab: blank, or one mineral pie.
class MineralPieBox : public QWidget {
  public:
    explicit MineralPieBox(QWidget* parent = nullptr);

    // Back to the blank box.
    void clearPie();
    // Shows the slices, or the blank box for nullopt.
    void showPie(const std::optional<PieSlices>& slices);
    const std::optional<PieSlices>& slices() const { return m_slices; }
    // The circle's bounding square in widget pixels.
    QRectF circleRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<PieSlices> m_slices;
};

} // namespace halvorn
