#pragma once

#include "model/tables.h"

#include <QDialog>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <array>

class QPainter;
class QPushButton;

namespace halvorn {

// How a legend entry is drawn.
enum class KeyShape {
    Disc,     // a solid disc without outline
    Starbase, // a solid teal disc inside a yellow ring two pixels wide
    Boundary, // a cross-hatched teal circle with a small starbase symbol inside
};

// One entry of the map legend; sizes are diameters in twips.
struct KeyEntry {
    const char* label;
    KeyShape shape;
    double diameter;
    Rgb colour;
};

// The two rows of five ("Hab Ranges", then "Growth") followed by the two sample symbols.
constexpr int KeyEntryCount = 12;
constexpr int KeyRowLength = 5;
const std::array<KeyEntry, KeyEntryCount>& KeyEntries();
// The row titles, left of the two rows of five.
const std::array<const char*, 2>& KeyRowTitles();

// Where entry n (0..11) is drawn, in twips from the legend's top-left corner: the centre of
// its symbol and the rectangle of its label.
QPointF KeySymbolCentre(int n);
QRectF KeyLabelRect(int n);
// The legend's size in twips.
QRectF KeyLegendRect();

// Draws the legend on black with `painter`, `dpi` dots per inch for the twips; labels white.
void DrawKeyLegend(QPainter& painter, double dpi);

// The legend picture.
class KeyLegend : public QWidget {
  public:
    explicit KeyLegend(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// "Key" (form Key): the map legend. OK hides it; it stays loaded for the next opening.
class KeyWindow : public QDialog {
    Q_OBJECT
  public:
    explicit KeyWindow(QWidget* parent = nullptr);

    KeyLegend* legend() const { return m_legend; }
    // The "OK" button that closes the window.
    QPushButton* Command1() const { return m_command1; }

  private:
    KeyLegend* m_legend = nullptr;
    QPushButton* m_command1 = nullptr;
};

// "&Key": shows the legend of `parent` modally, made on first use and kept afterwards.
void ShowKey(QWidget* parent);

} // namespace halvorn
