/*
 * Shows one empire's figures and lets the user change its habitability ranges by clicking on them.
 * The text of the combo box drives the display: Combo1_Change turns it into a race number, and
 * showSelectedRace fills the labels from the races table. A click on a range value goes through
 * eventFilter to ShowData_Click, which asks for a new value and applies it to the program's races.
 * Labels are kept by field number, so buildControls must have made them before Form_Load shows
 * anything.
 */
#include "ui/empire_stat_window.h"

#include "analysis/hab_ranges.h"
#include "ui/game_text.h"
#include "ui/modal_window.h"
#include "ui/plain_label.h"
#include "ui/screen_fit.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace halvorn {

namespace {

// One line of a table: `field` is both the column of the races table and the index of the label in
// m_showData.
struct ValueRow {
    const char* caption;
    int field;
};

// The totals table: ShowData of the field beside AvgData of the same row.
constexpr std::array<ValueRow, AverageCount> totalRows{{
    {"Population:", field::TotalPopulation},
    {"Mines:", field::TotalMines},
    {"Factories:", field::TotalFactories},
    {"Resources:", field::TotalResources},
    {"Ironium (k):", field::TotalIron},
    {"Boranium (k):", field::TotalBora},
    {"Germanium (k):", field::TotalGerm},
}};

// The ranges table: the low bound's field; the high bound is the next one.
constexpr std::array<ValueRow, 3> rangeRows{{
    {"Gravity:", field::MinGrav},
    {"Temperature:", field::MinTemp},
    {"Radiation:", field::MinRad},
}};

constexpr const char* RangeNote =
    "Estimated Hab ranges calculated from supplied data. Click on a value to change. This "
    "effects the estimated hab % display/calculations.";

// In twips, 1440 to the inch: the note is 3.125 inches wide and each value column about 0.83.
constexpr double NoteWidthTwips = 4500;
constexpr double ValueWidthTwips = 1200;

} // namespace

EmpireStatWindow::EmpireStatWindow(ProgramState& program, const MainWindowState& window,
                                   EmpireStatHooks hooks, QWidget* parent)
    : QDialog(parent), m_program(program), m_window(window), m_hooks(std::move(hooks)) {
    // A caller may supply its own way to ask and to tell; a hook left empty gets a box over this
    // window.
    if (!m_hooks.input)
        m_hooks.input = InputBox(this);
    if (!m_hooks.message)
        m_hooks.message = OkMessageBox(this);
    setObjectName(QStringLiteral("EmpireStat"));
    setWindowTitle(QStringLiteral("Empire Statistics"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    buildControls();
    Form_Load();
}

QLabel* EmpireStatWindow::ShowData(int k) const {
    // The bounds are tested before the array is touched, so a number outside the shown fields
    // gives null.
    return k >= FirstShownField && k <= LastShownField ? m_showData[k] : nullptr;
}

QLabel* EmpireStatWindow::AvgData(int i) const {
    return i >= 0 && i < AverageCount ? m_avgData[i] : nullptr;
}

QLabel* EmpireStatWindow::addLabel(QGridLayout* grid, const QString& text, int row, int column,
                                   int span) {
    QLabel* label = PlainLabel(this, text);
    grid->addWidget(label, row, column, 1, span);
    return label;
}

// A QLabel has no clicked signal, so the window watches the label's events. eventFilter recognises
// it by its place in m_showData, which is why it must be stored under `k`.
QLabel* EmpireStatWindow::addRangeValue(QGridLayout* grid, int k, int row, int column) {
    QLabel* value = addLabel(grid, QString(), row, column);
    value->setCursor(Qt::PointingHandCursor);
    value->installEventFilter(this);
    m_showData[k] = value;
    return value;
}

void EmpireStatWindow::buildControls() {
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    double dpi = LogicalDpi(this);
    grid->setColumnMinimumWidth(1, TwipsToPixels(ValueWidthTwips, dpi));
    grid->setColumnMinimumWidth(2, TwipsToPixels(ValueWidthTwips, dpi));

    // `row` runs through the whole layout and is advanced by the last control placed on each line.
    int row = 0;
    addLabel(grid, QStringLiteral("Select an Empire:"), row, 0);
    m_combo1 = new QComboBox(this);
    m_combo1->setEditable(true);
    // Typed text must not become an item, because raceNamedByText takes the item count as the
    // number of races to search.
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    m_combo1->setToolTip(QStringLiteral("Select an Empire"));
    // Must follow setEditable, since a completer needs the box's line edit.
    useCompleter();
    grid->addWidget(m_combo1, row++, 1, 1, 2);

    for (ValueRow summary : {ValueRow{"Total Planets:", field::TotalPlanets},
                             ValueRow{"Major Planets:", field::MajorPlanets},
                             ValueRow{"Territory:", field::Territory}}) {
        addLabel(grid, QString::fromLatin1(summary.caption), row, 0);
        m_showData[summary.field] = addLabel(grid, QString(), row++, 1);
    }
    m_showData[field::MajorPlanets]->setToolTip(
        QStringLiteral("Planets with a population more then 245000"));
    m_showData[field::Territory]->setToolTip(QStringLiteral("Total Territory in ly"));

    addLabel(grid, QStringLiteral("Total:"), row, 1);
    addLabel(grid, QStringLiteral("Average:"), row++, 2);
    for (int i = 0; i < AverageCount; ++i) {
        addLabel(grid, QString::fromLatin1(totalRows[i].caption), row, 0);
        m_showData[totalRows[i].field] = addLabel(grid, QString(), row, 1);
        m_avgData[i] = addLabel(grid, QStringLiteral("Average"), row++, 2);
    }

    QLabel* note = addLabel(grid, QString::fromLatin1(RangeNote), row++, 0, 3);
    note->setWordWrap(true);
    note->setMinimumWidth(TwipsToPixels(NoteWidthTwips, dpi));

    addLabel(grid, QStringLiteral("Low:"), row, 1);
    addLabel(grid, QStringLiteral("High:"), row++, 2);
    for (ValueRow range : rangeRows) {
        addLabel(grid, QString::fromLatin1(range.caption), row, 0);
        addRangeValue(grid, range.field, row, 1);
        // Relies on each range's high bound being numbered directly after its low bound.
        addRangeValue(grid, range.field + 1, row++, 2);
    }

    m_ok = new QPushButton(QStringLiteral("Close"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    grid->addWidget(m_ok, row, 2);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_combo1, &QComboBox::currentTextChanged, this, &EmpireStatWindow::Combo1_Change);
    // activated also comes when the user picks the entry whose text is already shown, where the
    // text does not change. This is how a name first put in by completion becomes the chosen race.
    connect(m_combo1, &QComboBox::activated, this, &EmpireStatWindow::Combo1_Change);
}

void EmpireStatWindow::useCompleter() {
    auto* completer = new QCompleter(m_combo1->model(), m_combo1);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_combo1->setCompleter(completer);
    // The box's line edit puts a completion in from its own handler of this signal, which it
    // connects whenever it gets the focus, so this one runs first and sees the text before:
    // the typed part up to the cursor, then the rest of the completion.
    connect(completer, qOverload<const QString&>(&QCompleter::highlighted), this,
            [this](const QString& completion) {
                QLineEdit* edit = m_combo1->lineEdit();
                // With "Hu" typed and "Humanoid" offered, the cursor is at 2 and the result is
                // "Hu" + "manoid".
                int typed = edit->cursorPosition();
                QString completed = edit->text().left(typed) + completion.mid(typed);
                // When the completion would leave the text as it is, no change signal follows to
                // use up the remembered text, so nothing is remembered.
                m_completedText = completed != edit->text() ? completed : QString();
            });
}

QString EmpireStatWindow::raceName(int r) const {
    return FromGameText(m_program.races(field::RaceName, r).textForm());
}

void EmpireStatWindow::Form_Load() {
    {
        // The items are listed without selecting anything; the own race is shown below.
        QSignalBlocker block(m_combo1);
        m_combo1->clear();
        // Item i holds race i + 1; the count is capped at MaxRaces so that no race beyond the
        // table is read.
        for (int r = 1; r <= std::min(m_window.RaceCount, MaxRaces); ++r)
            m_combo1->addItem(raceName(r));
        QString own = FromGameText(m_window.OwnRaceName);
        // An own race missing from the list gives index -1, which selects nothing; setEditText
        // then still shows its name.
        m_combo1->setCurrentIndex(m_combo1->findText(own, Qt::MatchExactly));
        m_combo1->setEditText(own);
    }
    // The box's signals were blocked while it was filled, so the first display has to be asked
    // for.
    Combo1_Change();
}

// Goes by the text, not the current index, so a typed name counts as much as a picked one. The
// match is exact, letter case included. The loop does not stop at a match: of two races with the
// same name the higher number wins. 0 means no race has that name.
int EmpireStatWindow::raceNamedByText() const {
    QString text = m_combo1->currentText();
    int named = 0;
    for (int i = 1; i <= std::min(m_combo1->count(), MaxRaces); ++i)
        if (raceName(i) == text)
            named = i;
    return named;
}

// m_selectedRace is the race shown; m_chosenRace is the last one named without the help of
// completion, and the one to fall back on. If race 2 is chosen and typing completes to the name of
// race 5, race 5 is shown but 2 stays chosen; typing on to a name that fits no race shows 2 again.
void EmpireStatWindow::Combo1_Change() {
    bool completion = !m_completedText.isEmpty() && m_combo1->currentText() == m_completedText;
    // Cleared at once, so a remembered completion counts for one change only; the same text
    // arriving again is the user's own choice.
    m_completedText.clear();
    int named = raceNamedByText();
    if (named != 0 && !completion)
        m_chosenRace = named;
    m_selectedRace = named != 0 ? named : m_chosenRace;
    showSelectedRace();
}

void EmpireStatWindow::showSelectedRace() {
    // No race yet: the values are blank and the averages read "Average", as at opening.
    EmpireStatTexts texts = EmpireStatsFor(m_program.races, m_selectedRace);
    if (m_selectedRace == 0)
        texts.avgData.fill("Average");
    // Each field from FirstShownField to LastShownField needs a label from buildControls; a field
    // added to that span without one would leave a null pointer here.
    for (int k = FirstShownField; k <= LastShownField; ++k)
        m_showData[k]->setText(QString::fromStdString(texts.showData[k]));
    for (int i = 0; i < AverageCount; ++i)
        m_avgData[i]->setText(QString::fromStdString(texts.avgData[i]));
}

void EmpireStatWindow::ShowData_Click(int k) {
    // Without a prompt for this race and field, the click does nothing.
    std::optional<RangeEditPrompt> edit = RangeEditPromptFor(m_program.races, m_selectedRace, k);
    if (!edit)
        return;
    // The prompt ends with the race's name; the box shows it as plain text.
    QString answer = m_hooks.input(FromGameText(edit->prompt), QString::fromStdString(edit->title),
                                   QString::fromStdString(edit->defaultText));
    // An empty answer leaves the range as it was.
    if (answer.isEmpty())
        return;
    // A refused value shows the reason and leaves the label alone. An accepted change rewrites
    // just the clicked label, without a refresh of the others.
    RangeEditResult result = ApplyRangeEdit(m_program.races, m_selectedRace, k, ToGameText(answer));
    if (result.refused)
        m_hooks.message(QString::fromStdString(result.message));
    else if (result.changed)
        m_showData[k]->setText(QString::fromStdString(result.label));
}

bool EmpireStatWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    // Qt sends the release to the label that took the press, even when the pointer has since left
    // it. The position is relative to that label, so testing it against rect() drops a press that
    // was dragged away.
    auto* release = static_cast<QMouseEvent*>(event);
    // Counts on the six range bounds having consecutive field numbers from MinGrav to MaxRad.
    for (int k = field::MinGrav; k <= field::MaxRad; ++k) {
        QLabel* value = m_showData[k];
        // A click: the left button let go over the value it was pressed on.
        if (watched == value && release->button() == Qt::LeftButton &&
            value->rect().contains(release->position().toPoint()))
            ShowData_Click(k);
    }
    // The event is passed on even after a click was handled, so the label still gets it.
    return QDialog::eventFilter(watched, event);
}

// The window needs more than a parent, so a function builds it; the empty hooks make it use its
// own input and message boxes. Capturing by reference works because the call returns only when the
// window is closed.
void ShowEmpireStatistics(QWidget* parent, ProgramState& program, const MainWindowState& window) {
    ShowModalWindow<EmpireStatWindow>(
        parent, Opening::MadeAnew,
        [&](QWidget* owner) { return new EmpireStatWindow(program, window, {}, owner); },
        [](EmpireStatWindow& stats) { KeepOnScreen(&stats); });
}

} // namespace halvorn
