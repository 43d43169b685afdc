#pragma once

#include "model/state.h"
#include "ui/grid_window.h"

#include <cstddef>
#include <functional>
#include <string>

namespace halvorn {

class FleetGridModel;
class GridSortProxy;

// Told the fleet chosen in the fleet grid, as its index in the fleet table.
using FleetChosenFn = std::function<void(std::size_t fleet)>;

// "Fleet Grid": every fleet of the fleet table, each row tinted with its owner's colour, sorted
// by a header press as the planet grid is (GridWindow). A double-click on a row tells the
// window's FleetChosenFn that fleet. Kept after the first use; every opening refills it in
// table order. Its "Export CSV..." writes the fleet table as `halvorn-cli tables --fleets-csv`
// prints it.
class FleetGridWindow : public GridWindow {
    Q_OBJECT
  public:
    explicit FleetGridWindow(QWidget* parent = nullptr);

    void setFleetChosen(FleetChosenFn chosen) { m_chosen = std::move(chosen); }
    void fill(const MainWindowState& window, const ProgramState& program);

    // A double-click on the row shown at `row`: the fleet of that row is chosen.
    void DG_DblClick(int row);

    FleetGridModel* gridModel() const { return m_model; }
    GridSortProxy* sortProxy() const { return m_proxy; }

  protected:
    std::string csvText() const override;

  private:
    FleetGridModel* m_model = nullptr;
    GridSortProxy* m_proxy = nullptr;
    FleetChosenFn m_chosen;
    // The fleets filled in, for the export.
    FleetTable m_fleets;
};

// The file "Export CSV..." proposes: "Fleet Grid.csv", or "Fleet Grid 2450.csv" with the year.
std::string FleetGridCsvName(int gameYear);

// "&Fleet Grid": fills and shows the fleet grid of `parent` modally, making it on first use (it
// is kept as a child of `parent`); a double-click on a row calls `chosen` with its fleet.
void ShowFleetGrid(QWidget* parent, const MainWindowState& window, const ProgramState& program,
                   const GridExportHooks& hooks = {}, FleetChosenFn chosen = {});

} // namespace halvorn
