/*
 * Joins the fleet model, a sort proxy and the shared grid window into the dialog that lists the
 * fleets. The constructor makes the model, then the proxy over it, then calls setTable, which
 * creates the view that the double-click connections need. A double-click goes back through the
 * proxy to an index in the fleet table.
 */
#include "ui/fleet_grid_window.h"

#include "model/table_text.h"
#include "ui/fleet_grid_model.h"
#include "ui/modal_window.h"
#include "ui/screen_fit.h"

#include <array>

namespace halvorn {

FleetGridWindow::FleetGridWindow(QWidget* parent)
    : GridWindow(parent, QStringLiteral("Fleet Grid"), QStringLiteral("Fleet table")) {
    setObjectName(QStringLiteral("FleetGrid"));
    m_model = new FleetGridModel(this);
    m_proxy = new GridSortProxy(m_model, FleetSortKindOf, this);
    setTable(m_proxy);
    // The frozen name column lies over the grid's first column and takes its double-clicks.
    for (QTableView* view : {static_cast<QTableView*>(DG()), DG()->frozenColumn()})
        connect(view, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex& index) { DG_DblClick(index.row()); });
}

void FleetGridWindow::fill(const MainWindowState& window, const ProgramState& program) {
    // A copy of its own, so the export matches the rows filled in, in table order whatever the
    // sort.
    m_fleets = window.fleets;
    m_model->fill(window.fleets, program.RaceColours);
    std::array<double, FleetGridColumnCount> widths{};
    for (int j = 0; j < FleetGridColumnCount; ++j)
        widths[j] = FleetGridColumnAt(j).widthTwips;
    filled(window.loadedGame, widths.data(), FleetGridColumnCount);
}

void FleetGridWindow::DG_DblClick(int row) {
    QModelIndex shown = m_proxy->index(row, 0);
    if (!shown.isValid() || !m_chosen)
        return;
    // With fleet 7 sorted to the top, a double-click on row 0 maps to source row 7, which is its
    // index in the table.
    m_chosen(static_cast<std::size_t>(m_proxy->mapToSource(shown).row()));
}

std::string FleetGridWindow::csvText() const {
    return FleetTableCsv(m_fleets);
}

std::string FleetGridCsvName(int gameYear) {
    return GridCsvName("Fleet Grid", gameYear);
}

void ShowFleetGrid(QWidget* parent, const MainWindowState& window, const ProgramState& program,
                   const GridExportHooks& hooks, FleetChosenFn chosen) {
    ShowModalWindow<FleetGridWindow>(
        parent, Opening::Kept, [](QWidget* owner) { return new FleetGridWindow(owner); },
        [&](FleetGridWindow& grid) {
            grid.setExportHooks(hooks);
            // Set at every opening, since the kept window would otherwise still call the function
            // of an earlier one.
            grid.setFleetChosen(chosen);
            grid.fill(window, program);
            KeepOnScreen(&grid);
        });
}

} // namespace halvorn
