/*
 * Builds exclusive tool and colour buttons above a text box and keeps them in step with a
 * MainWindowState held by reference, which must outlive the widget. Clicks and typing write
 * straight into that state; syncFromState carries changes the other way and has to be called after
 * other code alters it. The save and clear buttons just pass their clicks on as signals. The
 * constructor does not colour the colour buttons, so showDrawColours needs its own call.
 */
#include "ui/annotation_tools.h"

#include "ui/colours.h"
#include "ui/game_text.h"
#include "ui/twips.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace halvorn {

namespace {

const std::array<const char*, 4> ToolCaptions{"X", "C", "L", "T"};
const std::array<const char*, 4> ToolTooltips{"Stop Drawing", "Draw a Circle", "Draw a Line",
                                              "Add text"};

// The group id is the button's index, so idClicked hands the click slots the index they expect.
// The parent widget owns the button; the group just tracks it.
QPushButton* optionButton(const QString& caption, QWidget* parent, QButtonGroup* group, int id) {
    auto* button = new QPushButton(caption, parent);
    button->setCheckable(true);
    group->addButton(button, id);
    return button;
}

} // namespace

QString PlotBoxDisplayText(const std::string& buffer) {
    QString shown = FromGameText(buffer);
    // QPlainTextEdit returns its lines separated by a bare LF, so the box works in LF and the
    // buffer in CR LF: "a\r\nb" is shown as "a\nb" and goes back as "a\r\nb".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

std::string PlotBoxBufferText(const QString& shown) {
    QString lines = shown;
    // Expects text without CR, as toPlainText gives it; a CR LF already present would become CR CR
    // LF.
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return ToGameText(lines);
}

AnnotationTools::AnnotationTools(MainWindowState& window, QWidget* parent)
    : QWidget(parent), m_window(window) {
    buildToolButtons();
    buildColourFrame();
    m_plotBox = new QPlainTextEdit(this);
    m_plotBox->setObjectName(QStringLiteral("PlotBox"));
    m_plotBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Records hold no tabs: Tab moves on to the next control instead of trapping the focus.
    m_plotBox->setTabChangesFocus(true);
    PlaceInTwips(m_plotBox, {120, 1560, 3930, 1455});
    connect(m_plotBox, &QPlainTextEdit::textChanged, this, &AnnotationTools::PlotBox_Change);
    m_saveHVN = new QPushButton(QStringLiteral("Save HVN"), this);
    m_saveHVN->setToolTip(QStringLiteral("You need to save for the lines to redraw"));
    PlaceInTwips(m_saveHVN, {120, 3135, 1215, 375});
    connect(m_saveHVN, &QPushButton::clicked, this, &AnnotationTools::saveClicked);
    m_clearHVN = new QPushButton(QStringLiteral("Clear HVN"), this);
    PlaceInTwips(m_clearHVN, {1455, 3135, 1215, 375});
    connect(m_clearHVN, &QPushButton::clicked, this, &AnnotationTools::clearClicked);
    // Has to come last, since it checks buttons and fills the text box made above.
    syncFromState();
}

void AnnotationTools::buildToolButtons() {
    m_drawGroup = new QButtonGroup(this);
    m_drawGroup->setExclusive(true);
    for (int k = 0; k < 4; ++k) {
        m_draw[k] = optionButton(QString::fromLatin1(ToolCaptions[k]), this, m_drawGroup, k);
        m_draw[k]->setToolTip(QString::fromLatin1(ToolTooltips[k]));
        // Buttons start 600 twips apart and are 555 wide, which leaves a gap of 45; the last one
        // starts at 120 + 1800 = 1920.
        PlaceInTwips(m_draw[k], {120 + 600.0 * k, 120, 555, 375});
    }
    // idClicked follows user clicks and not setChecked, so syncFromState can check a button
    // without running the slot.
    connect(m_drawGroup, &QButtonGroup::idClicked, this, &AnnotationTools::Draw_Click);
}

void AnnotationTools::buildColourFrame() {
    m_frame1 = new QGroupBox(QStringLiteral("Draw Colour"), this);
    PlaceInTwips(m_frame1, {120, 600, 4440, 780});
    m_colourGroup = new QButtonGroup(this);
    m_colourGroup->setExclusive(true);
    for (int k = 0; k < 7; ++k) {
        m_dColour[k] = optionButton(QString::number(k + 1), m_frame1, m_colourGroup, k);
        // Positions count from the frame, the button's parent: the seventh ends at 120 + 3600 +
        // 480 = 4200, inside the frame's 4440.
        PlaceInTwips(m_dColour[k], {120 + 600.0 * k, 300, 480, 375});
    }
    connect(m_colourGroup, &QButtonGroup::idClicked, this, &AnnotationTools::DColour_Click);
}

void AnnotationTools::showDrawColours() {
    for (int k = 0; k < 7; ++k) {
        // Entry 0 of DrawColours has no button, so button k, captioned k + 1, takes entry k + 1.
        QColor colour = ToQColor(m_window.DrawColours[k + 1]);
        // The caption, and the heavy frame of the selected colour, in black or white, whichever
        // reads better on the colour.
        QColor caption = CaptionColourOn(colour);
        QPalette palette = m_dColour[k]->palette();
        palette.setColor(QPalette::Button, colour);
        palette.setColor(QPalette::ButtonText, caption);
        m_dColour[k]->setPalette(palette);
        // Styles that ignore the palette follow the style sheet.
        m_dColour[k]->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2;"
                                                   " border: 1px solid gray; }"
                                                   " QPushButton:checked { border: 3px solid %2; }")
                                        .arg(colour.name(), caption.name()));
    }
}

void AnnotationTools::syncFromState() {
    const DrawTools& tools = m_window.drawTools;
    for (int k = 0; k < 4; ++k) {
        m_draw[k]->setEnabled(tools.enabled[k]);
        // Checking one button unchecks the others through the exclusive group. A selection outside
        // 0..3 matches no button and leaves the checked one as it was.
        if (tools.selected == k)
            m_draw[k]->setChecked(true);
    }
    int colour = m_window.DrawColourIndex;
    // The index counts from 1, so 7 checks button 6; a value outside 1..7 leaves the buttons
    // alone.
    if (colour >= 1 && colour <= 7)
        m_dColour[colour - 1]->setChecked(true);
    // setPlainText resets the cursor and the undo history, so the text is replaced only when the
    // state's buffer differs from the one last shown.
    if (m_window.PlotBox != m_shownBuffer) {
        // Unblocked, textChanged would run PlotBox_Change and write the converted text back over
        // the buffer, turning a bare LF in it into CR LF.
        QSignalBlocker block(m_plotBox);
        m_plotBox->setPlainText(PlotBoxDisplayText(m_window.PlotBox));
        m_shownBuffer = m_window.PlotBox;
    }
}

void AnnotationTools::DColour_Click(int k) {
    // Changes nothing after a real click, but keeps the button in step when the slot is called
    // directly.
    m_dColour[k]->setChecked(true);
    m_window.DrawColourIndex = static_cast<int16_t>(k + 1);
    emit drawColourChanged();
}

void AnnotationTools::Draw_Click(int k) {
    m_draw[k]->setChecked(true);
    m_window.drawTools.selected = k;
}

void AnnotationTools::PlotBox_Change() {
    m_window.PlotBox = PlotBoxBufferText(m_plotBox->toPlainText());
    // Noting the typed text as shown keeps the next syncFromState from resetting the box under the
    // user's cursor.
    m_shownBuffer = m_window.PlotBox;
}

} // namespace halvorn
