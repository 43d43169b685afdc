#pragma once

#include "analysis/empire_stats.h"
#include "model/state.h"
#include "ui/message_boxes.h"

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace halvorn {

// What the statistics window asks of the user; tests replace the boxes. An empty hook is the
// real box over the window.
struct EmpireStatHooks {
    InputFn input;
    MessageFn message;
};

// "Empire Statistics" (form EmpireStat): one race's totals, averages per planet, territory
// and estimated hab ranges. A click on a range value edits that bound of the race. Opened
// with the user's own race shown; made anew for every opening.
class EmpireStatWindow : public QDialog {
    Q_OBJECT
  public:
    EmpireStatWindow(ProgramState& program, const MainWindowState& window,
                     EmpireStatHooks hooks = {}, QWidget* parent = nullptr);

    // "Select an Empire:": the editable list of the race names.
    QComboBox* Combo1() const { return m_combo1; }
    // Values k = 2..17 (RaceTable field k of the race shown); nullptr for any other k.
    QLabel* ShowData(int k) const;
    // Averages 0..6: population, mines, factories, resources, ironium, boranium, germanium.
    QLabel* AvgData(int i) const;
    QPushButton* OK() const { return m_ok; }
    // The race shown (1..16); 0 until one has been shown.
    int SelectedRace() const { return m_selectedRace; }

    // Selecting: the race named by the combo's text is shown; a text that names no race shows
    // the race chosen last. A name the box completed while the user types is shown but is not
    // a choice, so typing on to a name of no race goes back to the race chosen before.
    void Combo1_Change();
    // A click on value k: the range values 8..13 are edited, the others do nothing.
    void ShowData_Click(int k);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    // Inline completion over the race names; the text a completion makes is noted.
    void useCompleter();
    // The race whose name the combo's text is (exactly), or 0.
    int raceNamedByText() const;
    // The values and averages of the race shown, or the opening blanks while there is none.
    void showSelectedRace();
    // A plain-text label in the window's grid.
    QLabel* addLabel(QGridLayout* grid, const QString& text, int row, int column, int span = 1);
    // A value label that edits its range bound k when clicked.
    QLabel* addRangeValue(QGridLayout* grid, int k, int row, int column);
    // Opening: the races in the combo, the user's own race shown.
    void Form_Load();
    // The name of race r as the window shows it.
    QString raceName(int r) const;

    ProgramState& m_program;
    const MainWindowState& m_window;
    EmpireStatHooks m_hooks;
    int m_selectedRace = 0;
    // The race last named by a text that was not a completion: opening, picking, typing.
    int m_chosenRace = 0;
    // The text the completer is about to put into the box ("" when none is coming).
    QString m_completedText;
    QComboBox* m_combo1 = nullptr;
    std::array<QLabel*, LastShownField + 1> m_showData{};
    std::array<QLabel*, AverageCount> m_avgData{};
    QPushButton* m_ok = nullptr;
};

// "&Empire Statistics": shows the statistics window modally over `parent`; range edits go
// into program.races.
void ShowEmpireStatistics(QWidget* parent, ProgramState& program, const MainWindowState& window);

} // namespace halvorn
