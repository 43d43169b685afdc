/*
 * Lets the user mix one race's colour with three sliders and writes it into the program's
 * RaceColours when OK is pressed. editSwatch loads the present colour and puts the swatch's index
 * as text into the hidden label m_pn. A slider move redraws the preview and decides whether OK is
 * enabled. butOK_Click reads the index back from the label, stores the sliders' colour and then
 * emits colourStored, so a receiver already finds the new colour in place.
 */
#include "ui/race_colour_dialog.h"

#include "analysis/race_colours.h"
#include "render/race_swatch.h"
#include "ui/picture_box.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace halvorn {

namespace {

constexpr double ClientWidth = 5055;
constexpr double ClientHeight = 2295;
constexpr double PreviewSide = 1455;
constexpr double PreviewLeft = 3480;

} // namespace

RaceColourDialog::RaceColourDialog(ProgramState& program, QWidget* parent)
    : QDialog(parent), m_program(program) {
    setWindowTitle(QStringLiteral("Edit race colour"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    double dpi = LogicalDpi(this);
    setFixedSize(TwipsToPixels(ClientWidth, dpi), TwipsToPixels(ClientHeight, dpi));
    m_redSlide = addSlider(QStringLiteral("Red"), 240);
    m_greenSlide = addSlider(QStringLiteral("Green"), 840);
    m_blueSlide = addSlider(QStringLiteral("Blue"), 1440);
    m_picture1 = new PictureBox(PreviewSide, PreviewSide, this);
    PlaceInTwips(m_picture1, {PreviewLeft, 120, PreviewSide, PreviewSide});
    m_butOK = new QPushButton(QStringLiteral("OK"), this);
    PlaceInTwips(m_butOK, {PreviewLeft, 1695, PreviewSide, 450});
    connect(m_butOK, &QPushButton::clicked, this, &RaceColourDialog::butOK_Click);
    m_pn = new QLabel(QStringLiteral("PlayerNumber"), this);
    m_pn->hide();
    // Comes last because it uses the picture and the button created above. The sliders still stand
    // at their initial 0 and have sent no valueChanged, so this call gives the preview and OK
    // their first state.
    Slide_Change();
}

QSlider* RaceColourDialog::addSlider(const QString& caption, double top) {
    auto* label = new QLabel(caption, this);
    PlaceInTwips(label, {120, top, 720, 375});
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(0, 255);
    PlaceInTwips(slider, {840, top, 2490, 375});
    connect(slider, &QSlider::valueChanged, this, &RaceColourDialog::Slide_Change);
    return slider;
}

Rgb RaceColourDialog::sliderColour() const {
    return {m_redSlide->value(), m_greenSlide->value(), m_blueSlide->value()};
}

int RaceColourDialog::swatchIndex() const {
    return m_pn->text().toInt();
}

void RaceColourDialog::editSwatch(int k) {
    if (k < 0 || k >= MaxRaces)
        return;
    // Swatches count from 0 and races from 1: swatch 0 is RaceColours[1], and the last one,
    // MaxRaces - 1, is RaceColours[MaxRaces].
    const Rgb& colour = m_program.RaceColours[k + 1];
    for (auto [slider, value] :
         {std::pair{m_redSlide, colour.red}, std::pair{m_greenSlide, colour.green},
          std::pair{m_blueSlide, colour.blue}}) {
        // Without the block each setValue would run Slide_Change on a mix of old and new channels.
        // The single call after the loop also covers a colour equal to the one already shown, for
        // which no slider would signal.
        QSignalBlocker block(slider);
        slider->setValue(value);
    }
    m_pn->setText(QString::number(k));
    Slide_Change();
}

void RaceColourDialog::Slide_Change() {
    Rgb colour = sliderColour();
    Surface& preview = m_picture1->surface();
    preview.clear();
    DrawColourPreview(preview, colour);
    m_picture1->update();
    m_butOK->setEnabled(ColourAcceptable(colour.red, colour.green, colour.blue));
}

void RaceColourDialog::butOK_Click() {
    int k = swatchIndex();
    if (k >= 0 && k < MaxRaces) {
        m_program.RaceColours[k + 1] = sliderColour();
        emit colourStored(k);
    }
    accept();
}

} // namespace halvorn
