#pragma once

#include <QDialog>
#include <QTableView>

#include <array>

#include "model/state.h"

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

  protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  private:
    void updateFrozenGeometry();

    QTableView* m_frozen = nullptr;
};

// "Planet Grid" (form Grid): every planet with the first 23 columns of the planet table, each
// row tinted with its owner's colour. A press on the header row, less than 200 twips below the
// grid's top edge, sorts by that column, ascending with the left button and descending with any
// other. Kept after the first use;
// every opening refills it in planet order.
class PlanetGridWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PlanetGridWindow(QWidget* parent = nullptr);

    // Filling: the rows of planets 1..PlanetCount in planet order, with the design widths.
    void fill(const MainWindowState& window, const ProgramState& program);
    // Fills and shows the window modally; returns when it is closed.
    int showFor(const MainWindowState& window, const ProgramState& program);

    // Header sort: column j becomes the current column and the rows are sorted by it,
    // ascending for the left button and descending for any other.
    void DG_HeaderPress(int j, Qt::MouseButton button);

    PlanetGridView* DG() const { return m_dg; }
    PlanetGridModel* gridModel() const { return m_model; }
    PlanetGridSortProxy* sortProxy() const { return m_proxy; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Size rule: a window below 2000 twips in either direction is made 2000.
    void Form_Resize();

    PlanetGridModel* m_model = nullptr;
    PlanetGridSortProxy* m_proxy = nullptr;
    PlanetGridView* m_dg = nullptr;
};

// "Planet &Grid": fills and shows the planet grid of `parent` modally, making it on first use
// (it is kept as a child of `parent`).
void ShowPlanetGrid(QWidget* parent, const MainWindowState& window, const ProgramState& program);

} // namespace halvorn
