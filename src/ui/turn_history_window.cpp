#include "ui/turn_history_window.h"

#include "ui/colours.h"
#include "ui/game_text.h"
#include "ui/path_text.h"
#include "ui/plain_label.h"
#include "ui/turn_changes_model.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <map>

namespace halvorn {

namespace {

// Markers on the points help while the lines are short; on long histories they only clutter.
constexpr std::size_t MarkedPointsUpTo = 20;
constexpr int LineWidth = 2;
constexpr int OwnLineWidth = 4;

// The colour of each race in the two turns compared, the later turn's winning.
std::map<std::string, Rgb> raceColours(const std::vector<TurnSummary>& turns,
                                       std::initializer_list<int> years) {
    std::map<std::string, Rgb> colours;
    for (int year : years)
        for (const TurnSummary& turn : turns)
            if (turn.year == year)
                for (const RecordedRace& race : turn.races)
                    colours[race.name()] = race.colour;
    return colours;
}

// Dynamic ticks run from the anchor in steps of the interval: the interval must never be 0, nor
// small against the range for even a moment, or the axis lays out a label per step.
void setTicks(QValueAxis* axis, double min, double max, double anchor, double step) {
    bool coarser = step >= axis->tickInterval();
    if (coarser)
        axis->setTickInterval(step);
    axis->setRange(min, max);
    axis->setTickAnchor(anchor);
    if (!coarser)
        axis->setTickInterval(step);
}

void fillYears(QComboBox* combo, const std::vector<TurnSummary>& turns, int chosen) {
    for (const TurnSummary& turn : turns)
        combo->addItem(QString::number(turn.year), turn.year);
    combo->setCurrentIndex(std::max(0, chosen));
}

} // namespace

QString ChartLabelText(const QString& plain) {
    return plain.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
}

QList<QLineSeries*> MakeFigureLines(const std::vector<RaceSeries>& series) {
    QList<QLineSeries*> lines;
    for (const RaceSeries& race : series) {
        auto* line = new QLineSeries;
        QString name = FromGameText(race.name);
        line->setObjectName(name);
        line->setName(ChartLabelText(name));
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(race.points.size()));
        for (const auto& [year, value] : race.points)
            points.append(QPointF(year, value));
        line->replace(points);
        QPen pen(ToQColor(race.colour));
        pen.setWidth(race.ownRace ? OwnLineWidth : LineWidth);
        line->setPen(pen);
        line->setPointsVisible(race.points.size() <= MarkedPointsUpTo);
        lines.append(line);
    }
    return lines;
}

double AxisStep(double span, int maxTicks) {
    double step = 1;
    for (double scale = 1; step * maxTicks < span; scale *= 10)
        for (double factor : {1.0, 2.0, 5.0}) {
            step = factor * scale;
            if (step * maxTicks >= span)
                break;
        }
    return step;
}

TurnHistoryWindow::TurnHistoryWindow(std::unique_ptr<HistoryFile> file,
                                     std::vector<TurnSummary> turns, QWidget* parent)
    : QDialog(parent), m_file(std::move(file)), m_turns(std::move(turns)) {
    setObjectName(QStringLiteral("TurnHistory"));
    setWindowTitle(QStringLiteral("Turn History"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    buildChart();
    buildChanges();
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(900, 760);
    showFigure(TurnFigure::Planets);
    showChanges();
}

TurnHistoryWindow::~TurnHistoryWindow() = default;

void TurnHistoryWindow::buildChart() {
    auto* row = new QHBoxLayout;
    row->addWidget(PlainLabel(this, QStringLiteral("Figure:")));
    m_figure = new QComboBox(this);
    for (TurnFigure figure : TurnFigures)
        m_figure->addItem(QString::fromLatin1(TurnFigureName(figure)), static_cast<int>(figure));
    row->addWidget(m_figure);
    row->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(row);

    m_chart = new QChart;
    // The race colours are made to show on the black map; a dark chart keeps them readable.
    m_chart->setTheme(QChart::ChartThemeDark);
    // Beside the plot, one race a line: below it, sixteen names share one row and are cut short.
    m_chart->legend()->setAlignment(Qt::AlignRight);
    m_years = new QValueAxis(m_chart);
    m_years->setTitleText(QStringLiteral("Year"));
    m_years->setLabelFormat(QStringLiteral("%d"));
    m_years->setTickInterval(1);
    m_years->setTickType(QValueAxis::TicksDynamic);
    m_values = new QValueAxis(m_chart);
    m_values->setLabelFormat(QStringLiteral("%.0f"));
    m_values->setTickInterval(1);
    m_values->setTickType(QValueAxis::TicksDynamic);
    m_chart->addAxis(m_years, Qt::AlignBottom);
    m_chart->addAxis(m_values, Qt::AlignLeft);
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    layout()->addWidget(m_chartView);
    // Tall enough for a legend of sixteen races.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(m_chartView, 2);
    connect(m_figure, &QComboBox::currentIndexChanged, this,
            [this] { showFigure(static_cast<TurnFigure>(m_figure->currentData().toInt())); });
}

void TurnHistoryWindow::buildChanges() {
    auto* row = new QHBoxLayout;
    row->addWidget(PlainLabel(this, QStringLiteral("Changes from")));
    m_fromYear = new QComboBox(this);
    row->addWidget(m_fromYear);
    row->addWidget(PlainLabel(this, QStringLiteral("to")));
    m_toYear = new QComboBox(this);
    row->addWidget(m_toYear);
    row->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    int last = static_cast<int>(m_turns.size()) - 1;
    fillYears(m_fromYear, m_turns, last - 1);
    fillYears(m_toYear, m_turns, last);
    for (QComboBox* combo : {m_fromYear, m_toYear})
        connect(combo, &QComboBox::currentIndexChanged, this, &TurnHistoryWindow::showChanges);

    m_changes = new TurnChangesModel(this);
    m_proxy = new TurnChangesSortProxy(m_changes, this);
    m_changesView = new QTableView(this);
    m_changesView->setModel(m_proxy);
    m_changesView->setSortingEnabled(true);
    m_changesView->sortByColumn(-1, Qt::AscendingOrder); // the list's own order until a press
    m_changesView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_changesView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_changesView->setWordWrap(false);
    m_changesView->verticalHeader()->hide();
    m_changesView->horizontalHeader()->setStretchLastSection(true);
    layout()->addWidget(m_changesView);
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(m_changesView, 1);
    auto* copy = new QShortcut(QKeySequence::Copy, m_changesView);
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &TurnHistoryWindow::copySelectedChanges);
    m_status = PlainLabel(this);
    m_status->hide();
    layout()->addWidget(m_status);
}

void TurnHistoryWindow::showFigure(TurnFigure figure) {
    m_chart->removeAllSeries();
    std::vector<RaceSeries> series = BuildFigureSeries(m_turns, figure);
    for (QLineSeries* line : MakeFigureLines(series)) {
        m_chart->addSeries(line);
        line->attachAxis(m_years);
        line->attachAxis(m_values);
    }
    m_values->setTitleText(QString::fromLatin1(TurnFigureName(figure)));
    fitAxes(series);
}

void TurnHistoryWindow::fitAxes(const std::vector<RaceSeries>& series) {
    double first = m_turns.empty() ? 0 : m_turns.front().year;
    double last = m_turns.empty() ? 1 : m_turns.back().year;
    // A single turn still gets a year on either side.
    if (last <= first) {
        first -= 1;
        last += 1;
    }
    double yearStep = AxisStep(last - first, 10);
    setTicks(m_years, first, last, std::floor(first / yearStep) * yearStep, yearStep);
    double highest = 0;
    for (const RaceSeries& race : series)
        for (const auto& point : race.points)
            highest = std::max(highest, point.second);
    // A little room above the highest line, so it does not run along the frame.
    double top = highest * 1.05;
    double valueStep = AxisStep(top, 8);
    setTicks(m_values, 0, std::max(valueStep, std::ceil(top / valueStep) * valueStep), 0,
             valueStep);
}

void TurnHistoryWindow::showChanges() {
    int from = m_fromYear->currentData().toInt();
    int to = m_toYear->currentData().toInt();
    Result<std::vector<PlanetChange>> changes =
        m_file ? ReadTurnChanges(*m_file, from, to) : std::vector<PlanetChange>{};
    const std::vector<PlanetChange> none;
    m_changes->fill(changes ? *changes : none, raceColours(m_turns, {from, to}));
    m_changesView->resizeColumnsToContents();
    m_status->setText(PathFromStd(changes.reason()));
    m_status->setVisible(!changes);
}

void TurnHistoryWindow::copySelectedChanges() {
    QModelIndexList selected = m_changesView->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    std::vector<int> rows;
    for (const QModelIndex& index : selected)
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    QApplication::clipboard()->setText(RowsAsTabSeparatedText(*m_proxy, rows));
}

Result<std::unique_ptr<TurnHistoryWindow>> OpenTurnHistoryWindow(const std::string& path,
                                                                 QWidget* parent) {
    Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(path, HistoryAccess::Read);
    if (!opened)
        return Failure{opened.reason()};
    Result<std::vector<TurnSummary>> turns = ReadTurnSummaries(**opened);
    if (!turns)
        return Failure{turns.reason()};
    if (turns->empty())
        return Failure{path + " holds no recorded turns"};
    return std::make_unique<TurnHistoryWindow>(*std::move(opened), *std::move(turns), parent);
}

} // namespace halvorn
