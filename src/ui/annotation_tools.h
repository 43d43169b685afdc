#pragma once

#include "model/state.h"

#include <QString>
#include <QWidget>

#include <array>
#include <string>

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace halvorn {

// The annotation buffer (Windows-1252 record lines ended by CR LF) as the text box shows it,
// and the text box's text back as a buffer.
QString PlotBoxDisplayText(const std::string& buffer);
std::string PlotBoxBufferText(const QString& shown);

// The "HVN" tab: the tool buttons Draw(0..3), the colour buttons DColour(0..6) in the frame
// "Draw Colour", the annotation buffer PlotBox, "Save HVN" and "Clear HVN". The buttons and
// the buffer are bound to MainWindowState (drawTools, DrawColourIndex, PlotBox); what the
// tools draw is the main window's business.
class AnnotationTools : public QWidget {
    Q_OBJECT
  public:
    explicit AnnotationTools(MainWindowState& window, QWidget* parent = nullptr);

    QPushButton* Draw(int k) const { return m_draw[k]; }
    QPushButton* DColour(int k) const { return m_dColour[k]; }
    QGroupBox* Frame1() const { return m_frame1; }
    QPlainTextEdit* PlotBox() const { return m_plotBox; }
    QPushButton* SaveHVN() const { return m_saveHVN; }
    QPushButton* ClearHVN() const { return m_clearHVN; }

    // Each DColour(k) takes the background DrawColours(k + 1).
    void showDrawColours();
    // The tool and colour buttons and the buffer's text follow the state.
    void syncFromState();

  public slots:
    // DColour(k) pressed (k = 0..6): it is selected and DrawColourIndex = k + 1.
    void DColour_Click(int k);
    // Draw(k) pressed (k = 0..3): tool k is selected.
    void Draw_Click(int k);

  signals:
    void drawColourChanged();
    void saveClicked();
    void clearClicked();

  private:
    void buildToolButtons();
    void buildColourFrame();
    void PlotBox_Change();

    MainWindowState& m_window;
    std::array<QPushButton*, 4> m_draw{};
    std::array<QPushButton*, 7> m_dColour{};
    QButtonGroup* m_drawGroup = nullptr;
    QButtonGroup* m_colourGroup = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QPlainTextEdit* m_plotBox = nullptr;
    QPushButton* m_saveHVN = nullptr;
    QPushButton* m_clearHVN = nullptr;
    // The buffer the text box shows, so that a change of the state alone refreshes it.
    std::string m_shownBuffer;
};

} // namespace halvorn
