/*
 * Implements a table view with a frozen first column, and the dialog base that sorts, exports and
 * sizes it. The frozen column is a child view that shares the main view's model and selection,
 * with the vertical scroll bars linked both ways. In the dialog, setTable has to run before
 * anything else, because the later steps work on the proxy and view it stores. Header presses
 * reach the dialog through an event filter, sort the proxy, and the arrows in both headers are
 * then set from the proxy's state.
 */
#include "ui/grid_window.h"

#include "files/safe_write.h"
#include "generation/selection.h"
#include "model/cell.h"
#include "model/table_text.h"
#include "ui/path_text.h"
#include "ui/planet_grid_model.h"
#include "ui/save_dialogs.h"
#include "ui/screen_fit.h"
#include "ui/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

namespace halvorn {

namespace {

// A twip is 1/1440 inch, so at 96 dpi a row is 16 pixels high.
constexpr double RowHeightTwips = 240;
// A press sorts only this far below the grid's top edge: the header row of the design.
constexpr double HeaderPressTwips = 200;
constexpr double MinimumSideTwips = 2000;
constexpr double DesignWidthTwips = 12000;
constexpr double DesignHeightTwips = 7200;

// Rows of one fixed height in both views, so the frozen column always lines up.
void fixRowHeight(QTableView* view, int pixels) {
    QHeaderView* rows = view->verticalHeader();
    rows->setMinimumSectionSize(pixels);
    rows->setDefaultSectionSize(pixels);
    rows->setSectionResizeMode(QHeaderView::Fixed);
}

} // namespace

PlanetGridView::PlanetGridView(QAbstractItemModel* model, QWidget* parent) : QTableView(parent) {
    setModel(model);
    m_frozen = new QTableView(this);
    m_frozen->setModel(model);
    // With one selection model, a cell selected or made current in either view is so in both. This
    // has to follow setModel, which gives the view a new selection model.
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setFrameShape(QFrame::NoFrame); // the grid's own frame surrounds both
    m_frozen->verticalHeader()->hide();
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QTableView* view : {static_cast<QTableView*>(this), m_frozen}) {
        view->setVerticalScrollMode(ScrollPerPixel);
        view->setCornerButtonEnabled(false);
        view->setWordWrap(false);
        fixRowHeight(view, TwipsToPixels(RowHeightTwips, LogicalDpi(this)));
    }
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    // The viewport is a child of this view too; below the frozen view, it cannot paint its
    // scrolling cells over the first column.
    viewport()->stackUnder(m_frozen);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) {
                // Only column 0 matters here, because the other columns are hidden in the frozen
                // view.
                if (logical != 0)
                    return;
                m_frozen->setColumnWidth(0, size);
                updateFrozenGeometry();
            });
    // The two connections do not loop forever, because a scroll bar emits valueChanged only when
    // its value changes. Both views scroll per pixel, so a value means the same offset in each.
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(),
            &QScrollBar::setValue);
    updateFrozenColumn();
}

QString PlanetGridView::selectionText() const {
    std::set<int> columns;
    std::map<int, std::map<int, QString>> rows; // shown row, column, text
    // The selected indexes come in no particular order; the set and the maps bring them into
    // ascending rows and columns.
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        columns.insert(index.column());
        rows[index.row()][index.column()] = index.data(Qt::DisplayRole).toString();
    }
    if (rows.empty())
        return {};
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string>& header = lines.emplace_back();
    for (int j : columns)
        header.push_back(model()->headerData(j, Qt::Horizontal).toString().toStdString());
    for (const auto& [row, cells] : rows) {
        std::vector<std::string>& line = lines.emplace_back();
        // Each line covers the same columns. With cells (2,1) and (5,3) selected, the columns are
        // 1 and 3: row 2 gives its text and then an empty cell, row 5 an empty cell and then its
        // text.
        for (int j : columns) {
            auto cell = cells.find(j);
            line.push_back(cell != cells.end() ? cell->second.toStdString() : std::string());
        }
    }
    return QString::fromStdString(TabSeparatedText(lines));
}

void PlanetGridView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        QString text = selectionText();
        // With nothing selected the clipboard keeps its content. The key still counts as handled,
        // so QTableView's own copy of the current cell does not run.
        if (!text.isEmpty())
            QApplication::clipboard()->setText(text);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

std::array<QHeaderView*, 2> PlanetGridView::headers() const {
    return {horizontalHeader(), m_frozen->horizontalHeader()};
}

void PlanetGridView::updateFrozenColumn() {
    int columns = model() != nullptr ? model()->columnCount() : 0;
    for (int j = 0; j < columns; ++j)
        m_frozen->setColumnHidden(j, j != 0);
    // The hidden columns and the width are set again on each call, because a model reset can make
    // the header build its sections anew.
    if (columns > 0)
        m_frozen->setColumnWidth(0, columnWidth(0));
    updateFrozenGeometry();
}

void PlanetGridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

QModelIndex PlanetGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // A cell moved to from the right must not end up hidden under the frozen column.
    int hiddenBy = m_frozen->columnWidth(0) - visualRect(current).left();
    // With a frozen column 100 pixels wide and the new cell's left edge at 60, hiddenBy is 40;
    // scrolling back by 40 puts the cell's edge at 100, just clear of the frozen column.
    if (cursorAction == MoveLeft && current.column() > 0 && hiddenBy > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hiddenBy);
    return current;
}

void PlanetGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() != 0) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // The frozen column is always in sight: only scroll up or down to its row.
    int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    // The base call may have moved the bar to bring column 0 into the viewport; restoring the
    // value keeps the other columns where they were.
    horizontalScrollBar()->setValue(sideways);
}

void PlanetGridView::updateFrozenGeometry() {
    int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    // Header plus viewport height, so the frozen view ends above a horizontal scroll bar and does
    // not cover it.
    m_frozen->setGeometry(left, frameWidth(), columnWidth(0),
                          viewport()->height() + horizontalHeader()->height());
}

std::string GridCsvName(const std::string& base, int gameYear) {
    if (gameYear <= 0)
        return base + ".csv";
    // No separator is added here, because Str puts a blank before a positive number: "Fleet Grid"
    // and 2450 give "Fleet Grid 2450.csv".
    return base + Str(gameYear) + ".csv";
}

GridWindow::GridWindow(QWidget* parent, const QString& name, const QString& savedWhat)
    : QDialog(parent), m_name(name), m_savedWhat(savedWhat) {
    setWindowTitle(name);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 8));
    double dpi = LogicalDpi(this);
    resize(TwipsToPixels(DesignWidthTwips, dpi), TwipsToPixels(DesignHeightTwips, dpi));
}

void GridWindow::setTable(GridSortProxy* proxy) {
    m_proxy = proxy;
    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    m_mnuExportCsv =
        file->addAction(QStringLiteral("Export CSV..."), this, &GridWindow::ExportCsv_Click);
    m_dg = new PlanetGridView(m_proxy, this);
    m_dg->setObjectName(QStringLiteral("DG"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menus);
    layout->addWidget(m_dg);
    for (QHeaderView* header : m_dg->headers()) {
        // The filter goes on the viewport, because that is the widget of a header that receives
        // the mouse events.
        header->viewport()->installEventFilter(this);
        header->setSortIndicatorShown(true);
        // A click flips the header's own indicator; it shows the grid's sort instead.
        connect(header, &QHeaderView::sectionClicked, this, &GridWindow::showSortIndicator);
    }
    showSortIndicator();
}

void GridWindow::filled(const std::optional<LoadedGame>& game, const double* widthsTwips,
                        int columns) {
    m_game = game;
    // Column -1 takes the sort off; the proxy would otherwise keep sorting the new rows by the
    // column pressed last.
    m_proxy->sort(-1, Qt::AscendingOrder); // table order again
    showSortIndicator();
    double dpi = LogicalDpi(this);
    for (int j = 0; j < columns; ++j)
        m_dg->setColumnWidth(j, TwipsToPixels(widthsTwips[j], dpi));
    // Follows the width loop, because it copies the width of column 0 to the frozen view.
    m_dg->updateFrozenColumn();
    m_dg->scrollToTop();
}

void GridWindow::DG_HeaderPress(int j, Qt::MouseButton button) {
    // A press to the right of the last column arrives as -1 and is ignored.
    if (j < 0 || j >= m_proxy->columnCount())
        return;
    QModelIndex current = m_dg->currentIndex();
    // The current cell stays in its row, or starts in row 0 if there was none, and NoUpdate leaves
    // the selection alone. As this happens before the sort, the current cell then moves along with
    // its row.
    if (m_proxy->rowCount() > 0)
        m_dg->selectionModel()->setCurrentIndex(
            m_proxy->index(current.isValid() ? current.row() : 0, j),
            QItemSelectionModel::NoUpdate);
    Qt::SortOrder order = button == Qt::LeftButton ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_proxy->sort(j, order);
    showSortIndicator();
}

void GridWindow::showSortIndicator() {
    for (QHeaderView* header : m_dg->headers())
        header->setSortIndicator(m_proxy->sortColumn(), m_proxy->sortOrder());
}

void GridWindow::ExportCsv_Click() {
    const std::string name = PathToStd(m_name);
    // Without a game, or with a blank game folder, the proposal is a name without a year in the
    // home folder.
    QString proposed = QDir::home().filePath(PathFromStd(GridCsvName(name, 0)));
    if (m_game && !Trim(m_game->GameFolder).empty())
        proposed = PathFromStd(JoinPath(m_game->GameFolder, GridCsvName(name, m_game->GameYear)));
    QList<SaveFilter> csv{{QStringLiteral("CSV table (*.csv)"), QStringLiteral("csv")}};
    QString path = m_hooks.saveFile
                       ? m_hooks.saveFile(proposed)
                       : AskSavePath(this, QStringLiteral("Export CSV"), proposed, csv);
    // An empty path means the user cancelled, so nothing is written and no message appears.
    if (path.isEmpty())
        return;
    Status saved = WriteFileSafely(PathToStd(path), csvText());
    QString shown = QDir::toNativeSeparators(path);
    if (!saved)
        tell(QStringLiteral("Could not save to ") + shown + QStringLiteral(": ") +
                 QString::fromStdString(saved.reason()),
             MessageKind::Warning);
    else
        tell(m_savedWhat + QStringLiteral(" saved to ") + shown, MessageKind::Information);
}

void GridWindow::tell(const QString& text, MessageKind kind) {
    // A hook gets the text alone; the kind only affects the real message box.
    if (m_hooks.message)
        m_hooks.message(text);
    else
        OkMessageBox(this, kind)(text);
}

namespace {

// Whether a press at x (in the header's viewport) takes a column border, where the header
// starts resizing a column: within the style's grip margin of a section's edge, the left edge
// of the first column excepted.
bool onColumnBorder(const QHeaderView& header, int x) {
    const int visual = header.visualIndexAt(x);
    if (visual < 0)
        return false;
    const int logical = header.logicalIndex(visual);
    const int left = header.sectionViewportPosition(logical);
    const int grip = header.style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, &header);
    int resized = -1;
    // With a grip of 4 and a section from 100 to 200, x = 197 takes this column's right border, x
    // = 102 the border of the column shown before it, and x = 150 none.
    if (x > left + header.sectionSize(logical) - grip)
        resized = logical;
    else if (x < left + grip && visual > 0)
        resized = header.logicalIndex(visual - 1);
    // The frozen view's header is Fixed, so a press near a border there counts as an ordinary
    // press and can sort.
    return resized >= 0 && header.sectionResizeMode(resized) == QHeaderView::Interactive;
}

} // namespace

bool GridWindow::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a double-click arrives as a different event type, so a double-click on a
    // header sorts once.
    if (event->type() != QEvent::MouseButtonPress)
        return QDialog::eventFilter(watched, event);
    // About 13 pixels at 96 dpi; a press lower down in a taller header does not sort.
    int headerRow = TwipsToPixels(HeaderPressTwips, LogicalDpi(this));
    for (QHeaderView* header : m_dg->headers()) {
        if (watched != header->viewport())
            continue;
        auto* press = static_cast<QMouseEvent*>(event);
        QPoint at = press->position().toPoint();
        // Only the top of the header row sorts, measured from the grid's top edge; a press that
        // takes a column border widens the column and leaves the order alone.
        if (header->viewport()->mapTo(m_dg, at).y() < headerRow && !onColumnBorder(*header, at.x()))
            DG_HeaderPress(header->logicalIndexAt(at), press->button());
    }
    // The header still gets the press, so its column borders can be dragged.
    return QDialog::eventFilter(watched, event);
}

void GridWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void GridWindow::Form_Resize() {
    int minimum = TwipsToPixels(MinimumSideTwips, LogicalDpi(this));
    // The rule is about the whole window; the frame and title bar are outside the client area.
    QSize frame = frameGeometry().size() - size();
    // At 96 dpi the minimum is about 133 pixels; with 30 pixels of title bar and frame, the client
    // area has to be at least 103 high.
    int h = std::max(height(), minimum - frame.height());
    int w = std::max(width(), minimum - frame.width());
    // This resize brings another resizeEvent; by then both sides are large enough, so the
    // condition is false and the calls end.
    if (w != width() || h != height())
        resize(w, h);
}

} // namespace halvorn
