#pragma once

#include "model/state.h"
#include "ui/message_boxes.h"

#include <QDialog>
#include <QTableView>

#include <array>
#include <optional>
#include <string>

class QAction;
class QHeaderView;

namespace halvorn {

class GridSortProxy;

// The grid control: a table whose first column stays in place while the others scroll
// sideways. The frozen column is a second view over the same model and selection, laid over
// the first column.
class PlanetGridView : public QTableView {
    Q_OBJECT
  public:
    explicit PlanetGridView(QAbstractItemModel* model, QWidget* parent = nullptr);

    QTableView* frozenColumn() const { return m_frozen; }
    // The header rows of both views; a press on either is a press on the grid's header row.
    std::array<QHeaderView*, 2> headers() const;
    // Shows only column 0 in the frozen view; call after the model has been refilled.
    void updateFrozenColumn();
    // The selected cells as the copy puts them on the clipboard: a header row of the columns
    // that hold a selected cell, then each row that does, in the order shown, as
    // tab-separated text (cells not selected stay empty).
    QString selectionText() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // The platform's copy key (Ctrl+C) puts selectionText() on the clipboard.
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  private:
    void updateFrozenGeometry();

    QTableView* m_frozen = nullptr;
};

// Where "Export CSV..." asks for its file and tells how the save went; an empty hook is the
// platform's save dialog or a message box over the grid.
struct GridExportHooks {
    SaveFileFn saveFile;
    MessageFn message;
};

// The file "Export CSV..." proposes in the game's folder: `base` & ".csv" when gameYear <= 0,
// else `base` & Str(gameYear) & ".csv" ("Planet Grid 2450.csv").
std::string GridCsvName(const std::string& base, int gameYear);

// What the data grids share: the grid control over a sorted table, a header press less than
// 200 twips below the grid's top edge sorting by that column (ascending with the left button,
// descending with any other; the header shows the sort), Ctrl+C, the size rule (no side below
// 2000 twips) and a "&File" menu whose "Export CSV..." writes csvText() through the safe
// writer. A grid fills its model and then calls filled().
class GridWindow : public QDialog {
    Q_OBJECT
  public:
    void setExportHooks(GridExportHooks hooks) { m_hooks = std::move(hooks); }

    // Header sort: column j becomes the current column and the rows are sorted by it,
    // ascending for the left button and descending for any other.
    void DG_HeaderPress(int j, Qt::MouseButton button);

    // "Export CSV...": the table of the game shown, to a file the user chooses (proposed:
    // GridCsvName of the grid's name, with the game year, in the game's folder).
    void ExportCsv_Click();
    QAction* mnuExportCsv() const { return m_mnuExportCsv; }

    PlanetGridView* DG() const { return m_dg; }

  protected:
    // `name`: the window's title and the file name "Export CSV..." proposes; `savedWhat`
    // begins the message of a saved export ("Planet table").
    GridWindow(QWidget* parent, const QString& name, const QString& savedWhat);
    // Puts the grid control over `proxy` into the window; the constructor of a grid calls it.
    void setTable(GridSortProxy* proxy);
    // After a filling: the rows in table order, the design widths, the view at the top.
    void filled(const std::optional<LoadedGame>& game, const double* widthsTwips, int columns);
    // The table written by "Export CSV...".
    virtual std::string csvText() const = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Size rule: a window below 2000 twips in either direction is made 2000.
    void Form_Resize();
    void tell(const QString& text, MessageKind kind);
    // Both headers show the column the rows are sorted by and the direction (none in table
    // order).
    void showSortIndicator();

    QString m_name;
    QString m_savedWhat;
    GridSortProxy* m_proxy = nullptr;
    PlanetGridView* m_dg = nullptr;
    QAction* m_mnuExportCsv = nullptr;
    GridExportHooks m_hooks;
    // The game filled in, for the export's folder and year.
    std::optional<LoadedGame> m_game;
};

} // namespace halvorn
