#pragma once

#include "model/state.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;

namespace halvorn {

class PictureBox;

// "Edit race colour": three sliders, a preview drawn like a swatch, and OK, which is refused
// for colours too dark to show on the black map. Hidden, not destroyed, after each edit.
class RaceColourDialog : public QDialog {
    Q_OBJECT
  public:
    RaceColourDialog(ProgramState& program, QWidget* parent = nullptr);

    // Prepares the edit of swatch k (race k + 1): the sliders take the race's present colour,
    // PN holds k, and the preview and OK show that colour at once.
    void editSwatch(int k);

    QSlider* RedSlide() const { return m_redSlide; }
    QSlider* GreenSlide() const { return m_greenSlide; }
    QSlider* BlueSlide() const { return m_blueSlide; }
    QPushButton* butOK() const { return m_butOK; }
    PictureBox* Picture1() const { return m_picture1; }
    // The swatch being edited, as PN holds it.
    int swatchIndex() const;

  signals:
    // OK stored the colour of swatch k in RaceColours.
    void colourStored(int k);

  private:
    QSlider* addSlider(const QString& caption, double top);
    Rgb sliderColour() const;
    // Slider change: the preview and the OK rule.
    void Slide_Change();
    void butOK_Click();

    ProgramState& m_program;
    QSlider* m_redSlide = nullptr;
    QSlider* m_greenSlide = nullptr;
    QSlider* m_blueSlide = nullptr;
    PictureBox* m_picture1 = nullptr;
    QPushButton* m_butOK = nullptr;
    QLabel* m_pn = nullptr;
};

} // namespace halvorn
