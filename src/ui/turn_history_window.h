#pragma once

#include "history/history_file.h"
#include "history/turn_changes.h"
#include "history/turn_figures.h"
#include "history/turn_fleets.h"
#include "model/outcome.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QCategoryAxis;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QTableView;

namespace halvorn {

class TurnChangesModel;
class TurnChangesSortProxy;
class TurnHistoryWait;

// Chart labels are rich text: the escaped name, blanks kept, reads exactly as written.
QString ChartLabelText(const QString& plain);

// The chart's lines for the series of one figure: each race in its colour, 2 pixels wide and
// the user's race 4, named for the legend (the plain name is the series' object name), with
// markers on the points while there are few of them.
QList<QLineSeries*> MakeFigureLines(const std::vector<RaceSeries>& series);

// The step between axis labels for `span`: 1, 2 or 5 times a power of ten, at least 1, giving
// at most `maxTicks` steps.
double AxisStep(double span, int maxTicks);

// The years the chart labels from `first` to `last`: both of them, and between them the
// multiples of the step AxisStep gives for `maxTicks` that keep half a step clear of them.
std::vector<int> YearTicks(int first, int last, int maxTicks);

// A whole number with the locale's thousands separators ("1,250,000" in English).
QString GroupedNumber(double value);

// "Turn History - <game>": one figure per race over the recorded years as a line chart in the
// window's colours, chosen in a combo, and below it the changes between two recorded years,
// sortable by a header press and copied with Ctrl+C. Game texts show as plain text.
class TurnHistoryWindow : public QDialog {
    Q_OBJECT
  public:
    TurnHistoryWindow(std::unique_ptr<HistoryFile> file, std::vector<TurnSummary> turns,
                      QWidget* parent = nullptr);
    ~TurnHistoryWindow() override;

    QComboBox* figureCombo() const { return m_figure; }
    QChart* chart() const { return m_chart; }
    QChartView* chartView() const { return m_chartView; }
    QComboBox* fromYear() const { return m_fromYear; }
    QComboBox* toYear() const { return m_toYear; }
    QTableView* changesView() const { return m_changesView; }
    TurnChangesModel* changesModel() const { return m_changes; }
    // Below the table: why the changes are not listed, or that there are none.
    QLabel* changesStatus() const { return m_status; }
    const std::vector<TurnSummary>& turns() const { return m_turns; }

    // Draws the figure's lines and fits the axes to them.
    void showFigure(TurnFigure figure);
    // Lists the changes between the years chosen in the two combos.
    void showChanges();
    // Puts the header and the selected rows, in the order shown, on the clipboard.
    void copySelectedChanges();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void buildChart();
    void buildChanges();
    void fitAxes(const std::vector<RaceSeries>& series);
    void followPalette();
    Result<TurnComparison> readChanges(int from, int to);

    std::unique_ptr<HistoryFile> m_file;
    std::vector<TurnSummary> m_turns;
    QComboBox* m_figure = nullptr;
    QChart* m_chart = nullptr;
    QChartView* m_chartView = nullptr;
    QCategoryAxis* m_years = nullptr;
    QCategoryAxis* m_values = nullptr;
    QComboBox* m_fromYear = nullptr;
    QComboBox* m_toYear = nullptr;
    QTableView* m_changesView = nullptr;
    TurnChangesModel* m_changes = nullptr;
    TurnChangesSortProxy* m_proxy = nullptr;
    QLabel* m_status = nullptr;
    std::unique_ptr<TurnHistoryWait> m_wait;
};

// The window over the history at `path`, read whole for the chart, or the reason when the file
// cannot be read or holds no turn. Nothing is created on a missing file. `wait` is how the
// opening waits for another program; the window's own reads wait as the window does.
Result<std::unique_ptr<TurnHistoryWindow>>
OpenTurnHistoryWindow(const std::string& path, QWidget* parent = nullptr, HistoryWait wait = {});

} // namespace halvorn
