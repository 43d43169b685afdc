/*
 * Shows a turn history as a chart of one figure for each race and, below it, a table of the
 * changes between two chosen years. The turn summaries are read once and handed to the
 * constructor, and the chart is drawn from them; changes are read from the history file whenever a
 * year box changes. Choosing a figure runs showFigure(), which rebuilds the lines and fits the
 * axes. Choosing a year runs showChanges(), which refills the table and the status line.
 * OpenTurnHistoryWindow() opens the file, reads the summaries and reports failures as text.
 */
#include "ui/turn_history_window.h"

#include "ui/colours.h"
#include "ui/game_text.h"
#include "ui/path_text.h"
#include "ui/plain_label.h"
#include "ui/turn_changes_model.h"
#include "ui/turn_history_wait.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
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
    // Years are applied in the order given and overwrite each other, so callers pass the later
    // turn last.
    std::map<std::string, Rgb> colours;
    for (int year : years)
        for (const TurnSummary& turn : turns)
            if (turn.year == year)
                for (const RecordedRace& race : turn.races)
                    colours[race.name()] = race.colour;
    return colours;
}

// Labels the axis at the given values only, over the range from `min` to `max`.
void setTicks(QCategoryAxis* axis, double min, double max,
              const std::vector<std::pair<double, QString>>& ticks) {
    // The labels come as a list of their own, so removing them from the axis does not disturb the
    // loop.
    for (const QString& label : axis->categoriesLabels())
        axis->remove(label);
    // Set while the axis is empty: it is the lower end of the first category. Each tick below then
    // closes a category at its value, so ticks must ascend, and one at `min` would make a category
    // without width.
    axis->setStartValue(min);
    for (const auto& [value, label] : ticks)
        if (value > min && value <= max)
            axis->append(label, value);
    axis->setRange(min, max);
}

QCategoryAxis* makeAxis(QChart* chart, const QString& title) {
    auto* axis = new QCategoryAxis(chart);
    axis->setTitleText(title);
    // By default a category's label stands in the middle of its range; placed on the value it
    // marks the exact year or amount given to setTicks().
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    return axis;
}

// The game a history is of: its map file's name without the extension, as the last turn has it.
QString gameName(const std::vector<TurnSummary>& turns) {
    return turns.empty() ? QString()
                         : QFileInfo(PathFromStd(turns.back().mapFile)).completeBaseName();
}

void fillYears(QComboBox* combo, const std::vector<TurnSummary>& turns, int chosen) {
    for (const TurnSummary& turn : turns)
        combo->addItem(QString::number(turn.year), turn.year);
    // With a single turn the "from" choice comes in as -1 and is raised to 0, so both boxes show
    // that turn.
    combo->setCurrentIndex(std::max(0, chosen));
}

} // namespace

QString ChartLabelText(const QString& plain) {
    // Chart labels are drawn as rich text, so a name's own markup characters must be escaped, and
    // unbreakable spaces keep it on one line. Escaping comes first; the other way round it would
    // also escape the ampersands of the inserted spaces.
    return plain.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
}

QList<QLineSeries*> MakeFigureLines(const std::vector<RaceSeries>& series) {
    QList<QLineSeries*> lines;
    for (const RaceSeries& race : series) {
        // The lines have no parent yet: the caller owns them until a chart takes them over in
        // addSeries().
        auto* line = new QLineSeries;
        QString name = FromGameText(race.name);
        // The object name keeps the plain race name, since the series name holds the escaped form.
        line->setObjectName(name);
        line->setName(ChartLabelText(name));
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(race.points.size()));
        for (const auto& [year, value] : race.points)
            points.append(QPointF(year, value));
        // Setting all points at once makes one change of the series instead of one for each point.
        line->replace(points);
        QPen pen(ToQColor(race.colour));
        pen.setWidth(race.ownRace ? OwnLineWidth : LineWidth);
        line->setPen(pen);
        line->setPointsVisible(race.points.size() <= MarkedPointsUpTo);
        lines.append(line);
    }
    return lines;
}

std::vector<int> YearTicks(int first, int last, int maxTicks) {
    std::vector<int> years{first};
    if (last <= first)
        return years;
    // From 2400 to 2437 with 10 ticks the step is 5. The loop offers 2405 to 2435, and 2435 is
    // left out because it is only 2 years from the end, less than half a step; the result is 2400,
    // 2405 and so on to 2430, then 2437.
    int step = static_cast<int>(AxisStep(last - first, maxTicks));
    // The years between keep half a step clear of the first and last, so no labels overlap.
    for (int year = (first / step + 1) * step; year < last; year += step)
        if (2 * (year - first) >= step && 2 * (last - year) >= step)
            years.push_back(year);
    years.push_back(last);
    return years;
}

QString GroupedNumber(double value) {
    QLocale locale;
    // Clears just the option that leaves out group separators, which the C locale sets, and keeps
    // the locale's other number options.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 0);
}

double AxisStep(double span, int maxTicks) {
    double step = 1;
    // Tries 1, 2, 5, 10, 20, 50 and so on until maxTicks steps cover the span. For a span of 1050
    // and 8 ticks, 100 reaches only 800 and 200 reaches 1600, so the step is 200. The step is a
    // whole number and at least 1, even for a span of 0; maxTicks must be positive.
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
    : QDialog(parent), m_file(std::move(file)), m_turns(std::move(turns)),
      m_wait(std::make_unique<TurnHistoryWait>()) {
    setObjectName(QStringLiteral("TurnHistory"));
    QString game = gameName(m_turns);
    setWindowTitle(game.isEmpty() ? QStringLiteral("Turn History")
                                  : QStringLiteral("Turn History - ") + game);
    // Later reads of the changes wait through this window's own m_wait, in place of the wait the
    // file was opened with.
    if (m_file)
        m_file->setWait(m_wait->wait());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // The layout must exist before the two build methods, which add their rows to it through
    // layout().
    auto* layout = new QVBoxLayout(this);
    buildChart();
    buildChanges();
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(900, 760);
    // The boxes were filled before their signals were connected, so the first chart and the first
    // list have to be asked for here.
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
    // layout() returns the general layout type, which has no addLayout() or stretch factors; the
    // cast relies on the constructor having installed a vertical box.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);

    m_chart = new QChart;
    // Beside the plot, one race a line: below it, sixteen names share one row and are cut short.
    m_chart->legend()->setAlignment(Qt::AlignRight);
    m_years = makeAxis(m_chart, QStringLiteral("Year"));
    m_values = makeAxis(m_chart, QString());
    m_chart->addAxis(m_years, Qt::AlignBottom);
    m_chart->addAxis(m_values, Qt::AlignLeft);
    // The view takes ownership of the chart, and the chart owns its axes and series.
    m_chartView = new QChartView(m_chart, this);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    // The point markers reach beyond what the chart marks as changed: a partial update leaves
    // those of a figure no longer shown on the screen.
    m_chartView->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    // Colours both axes, so it cannot run before they are made.
    followPalette();
    layout()->addWidget(m_chartView);
    // Tall enough for a legend of sixteen races.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(m_chartView, 2);
    // Connected after the items are in: adding the first one changes the current index, which
    // would have called showFigure() before there was a chart.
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
    // Connected after filling for the same reason: showChanges() needs the model and the view
    // created below.
    for (QComboBox* combo : {m_fromYear, m_toYear})
        connect(combo, &QComboBox::currentIndexChanged, this, &TurnHistoryWindow::showChanges);

    m_changes = new TurnChangesModel(this);
    m_proxy = new TurnChangesSortProxy(m_changes, this);
    m_changesView = new QTableView(this);
    m_changesView->setModel(m_proxy);
    // Switching sorting on sorts at once by the header's current column, so the call that restores
    // the list's own order has to follow it.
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
    // Limits the copy key to when the table or something in it has the focus.
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &TurnHistoryWindow::copySelectedChanges);
    m_status = PlainLabel(this);
    m_status->hide();
    layout()->addWidget(m_status);
}

void TurnHistoryWindow::showFigure(TurnFigure figure) {
    // Deletes the lines of the previous figure; the axes stay and are reused.
    m_chart->removeAllSeries();
    std::vector<RaceSeries> series = BuildFigureSeries(m_turns, figure);
    for (QLineSeries* line : MakeFigureLines(series)) {
        // A series must be in the chart before it can be attached to the chart's axes.
        m_chart->addSeries(line);
        line->attachAxis(m_years);
        line->attachAxis(m_values);
    }
    m_values->setTitleText(QString::fromLatin1(TurnFigureName(figure)));
    fitAxes(series);
}

void TurnHistoryWindow::fitAxes(const std::vector<RaceSeries>& series) {
    // The ends of the year axis come from the first and last entries, so m_turns must be in
    // ascending order of year.
    int first = m_turns.empty() ? 0 : m_turns.front().year;
    int last = m_turns.empty() ? 0 : m_turns.back().year;
    std::vector<std::pair<double, QString>> yearTicks;
    for (int year : YearTicks(first, last, 10))
        yearTicks.emplace_back(year, QString::number(year));
    // Room beside the first and last years, so their markers show whole: half a year at least,
    // a fortieth of the years on long histories.
    double yearRoom = std::max(0.5, (last - first) / 40.0);
    // For 2400 to 2437 the room is 37 / 40 = 0.925 years on each side. With a single turn it is
    // half a year, which keeps the range from being empty.
    setTicks(m_years, first - yearRoom, last + yearRoom, yearTicks);
    double highest = 0;
    for (const RaceSeries& race : series)
        for (const auto& point : race.points)
            highest = std::max(highest, point.second);
    // A little room above the highest line, so it does not run along the frame.
    double top = highest * 1.05;
    double valueStep = AxisStep(top, 8);
    // Rounds up to a whole step: a highest value of 1000 gives 1050, a step of 200 and a top of
    // 1200. When all values are 0 the step is 1, and the maximum makes the top 1 instead of 0.
    top = std::max(valueStep, std::ceil(top / valueStep) * valueStep);
    std::vector<std::pair<double, QString>> valueTicks;
    // Steps are whole numbers, so the sum meets the top exactly and the top gets its label.
    for (double value = 0; value <= top; value += valueStep)
        valueTicks.emplace_back(value, GroupedNumber(value));
    // And below 0, so the markers of races that have none show whole too.
    setTicks(m_values, -top / 40, top, valueTicks);
}

void TurnHistoryWindow::followPalette() {
    // The chart is a graphics item with a theme of its own, so the window's colours have to be
    // copied into it piece by piece.
    const QPalette& colours = palette();
    const QColor text = colours.color(QPalette::Text);
    const QColor lines = colours.color(QPalette::Mid);
    m_chart->setBackgroundBrush(colours.base());
    m_chart->setBackgroundPen(Qt::NoPen);
    m_chart->setTitleBrush(text);
    m_chart->legend()->setLabelColor(text);
    for (QCategoryAxis* axis : {m_years, m_values}) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(lines);
        axis->setGridLineColor(lines);
    }
}

void TurnHistoryWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A palette change can arrive before buildChart() has made the chart.
    if (event->type() == QEvent::PaletteChange && m_chart != nullptr)
        followPalette();
}

Result<TurnComparison> TurnHistoryWindow::readChanges(int from, int to) {
    // Checked before the file is touched; the failure's text ends up in the status line like a
    // read error.
    if (std::string reversed = YearOrderProblem(from, to); !reversed.empty())
        return Failure{reversed};
    // Without a history file the window still works and lists no changes.
    if (!m_file)
        return TurnComparison{};
    return ReadAllChanges(*m_file, from, to);
}

void TurnHistoryWindow::showChanges() {
    int from = m_fromYear->currentData().toInt();
    int to = m_toYear->currentData().toInt();
    Result<TurnComparison> changes = readChanges(from, to);
    // The read may have raised the busy cursor; nothing below waits for the file.
    m_wait->done();
    const TurnComparison none;
    // After a failure the table is emptied, so changes of an earlier choice do not stay beside the
    // new years.
    const TurnComparison& listed = changes ? *changes : none;
    m_changes->fill(listed.planets, listed.fleets.changes, raceColours(m_turns, {from, to}));
    m_changesView->resizeColumnsToContents();
    QString status = PathFromStd(changes.reason());
    // Said only after a successful read; otherwise it would overwrite the reason for the failure.
    if (changes && listed.planets.empty() && listed.fleets.changes.empty())
        status = QStringLiteral("No changes from %1 to %2").arg(from).arg(to);
    // The note about fleets joins an existing status after a full stop and a space, or stands
    // alone when there is none.
    if (std::string note = UnrecordedFleetsText(listed.fleets); !note.empty())
        status += (status.isEmpty() ? QString() : QStringLiteral(". ")) + FromGameText(note);
    m_status->setText(status);
    m_status->setVisible(!status.isEmpty());
}

void TurnHistoryWindow::copySelectedChanges() {
    QModelIndexList selected = m_changesView->selectionModel()->selectedRows();
    // Without a selection the clipboard keeps what it holds.
    if (selected.isEmpty())
        return;
    std::vector<int> rows;
    for (const QModelIndex& index : selected)
        rows.push_back(index.row());
    // The selection lists rows in the order they were picked; sorted, they are copied from top to
    // bottom as shown. They are rows of the proxy, so the proxy is also the model to read them
    // from.
    std::sort(rows.begin(), rows.end());
    QApplication::clipboard()->setText(RowsAsTabSeparatedText(*m_proxy, rows));
}

Result<std::unique_ptr<TurnHistoryWindow>>
OpenTurnHistoryWindow(const std::string& path, QWidget* parent, HistoryWait wait) {
    Result<std::unique_ptr<HistoryFile>> opened =
        OpenHistory(path, HistoryAccess::Read, std::move(wait));
    if (!opened)
        return Failure{opened.reason()};
    Result<std::vector<TurnSummary>> turns = ReadTurnSummaries(**opened);
    if (!turns)
        return Failure{turns.reason()};
    // A history without turns is refused, so a window opened this way has at least one year to
    // show.
    if (turns->empty())
        return Failure{path + " holds no recorded turns"};
    // The window takes over the open file and keeps it for reading changes; on the failures above
    // the file is closed on return.
    return std::make_unique<TurnHistoryWindow>(*std::move(opened), *std::move(turns), parent);
}

} // namespace halvorn
