#pragma once

#include "model/state.h"
#include "ui/message_boxes.h"

#include <QDialog>
#include <QTableView>

#include <array>

class QAction;
class QHeaderView;

namespace halvorn {

class PlanetGridModel;
class PlanetGridSortProxy;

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

// "Planet Grid" (form Grid): every planet with the first 23 columns of the planet table, each
// row tinted with its owner's colour. A press on the header row, less than 200 twips below the
// grid's top edge, sorts by that column, ascending with the left button and descending with any
// other; the header shows the sort. Kept after the first use; every opening refills it in
// planet order. Its "&File" menu holds "Export CSV...", which writes the planet table as
// `halvorn-cli tables --csv` prints it.
class PlanetGridWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PlanetGridWindow(QWidget* parent = nullptr);

    void setExportHooks(GridExportHooks hooks) { m_hooks = std::move(hooks); }

    // Filling: the rows of planets 1..PlanetCount in planet order, with the design widths.
    void fill(const MainWindowState& window, const ProgramState& program);

    // Header sort: column j becomes the current column and the rows are sorted by it,
    // ascending for the left button and descending for any other.
    void DG_HeaderPress(int j, Qt::MouseButton button);

    // "Export CSV...": the planet table of the game shown, to a file the user chooses (proposed:
    // "Planet Grid.csv", or with the game year, in the game's folder).
    void ExportCsv_Click();
    QAction* mnuExportCsv() const { return m_mnuExportCsv; }

    PlanetGridView* DG() const { return m_dg; }
    PlanetGridModel* gridModel() const { return m_model; }
    PlanetGridSortProxy* sortProxy() const { return m_proxy; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Size rule: a window below 2000 twips in either direction is made 2000.
    void Form_Resize();
    void tell(const QString& text, MessageKind kind);
    // Both headers show the column the rows are sorted by and the direction (none in planet
    // order).
    void showSortIndicator();

    PlanetGridModel* m_model = nullptr;
    PlanetGridSortProxy* m_proxy = nullptr;
    PlanetGridView* m_dg = nullptr;
    QAction* m_mnuExportCsv = nullptr;
    GridExportHooks m_hooks;
    // The game filled in, for the export.
    PlanetTable m_planets;
    std::optional<LoadedGame> m_game;
};

// The file "Export CSV..." proposes in the game's folder: "Planet Grid.csv" when gameYear <= 0,
// else "Planet Grid" & Str(gameYear) & ".csv" ("Planet Grid 2450.csv").
std::string PlanetGridCsvName(int gameYear);

// "Planet &Grid": fills and shows the planet grid of `parent` modally, making it on first use
// (it is kept as a child of `parent`).
void ShowPlanetGrid(QWidget* parent, const MainWindowState& window, const ProgramState& program,
                    const GridExportHooks& hooks = {});

} // namespace halvorn
