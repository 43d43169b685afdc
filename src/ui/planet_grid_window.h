#pragma once

#include "model/state.h"
#include "ui/grid_window.h"

#include <string>

namespace halvorn {

class PlanetGridModel;
class PlanetGridSortProxy;

// "Planet Grid" (form Grid): every planet with the first 23 columns of the planet table, each
// row tinted with its owner's colour, sorted by a header press (GridWindow). Kept after the
// first use; every opening refills it in planet order. Its "Export CSV..." writes the planet
// table as `halvorn-cli tables --csv` prints it.
class PlanetGridWindow : public GridWindow {
    Q_OBJECT
  public:
    explicit PlanetGridWindow(QWidget* parent = nullptr);

    // Filling: the rows of planets 1..PlanetCount in planet order, with the design widths.
    void fill(const MainWindowState& window, const ProgramState& program);

    PlanetGridModel* gridModel() const { return m_model; }
    PlanetGridSortProxy* sortProxy() const { return m_proxy; }

  protected:
    std::string csvText() const override;

  private:
    PlanetGridModel* m_model = nullptr;
    PlanetGridSortProxy* m_proxy = nullptr;
    // The game filled in, for the export.
    PlanetTable m_planets;
};

// The file "Export CSV..." proposes in the game's folder: "Planet Grid.csv" when gameYear <= 0,
// else "Planet Grid" & Str(gameYear) & ".csv" ("Planet Grid 2450.csv").
std::string PlanetGridCsvName(int gameYear);

// "Planet &Grid": fills and shows the planet grid of `parent` modally, making it on first use
// (it is kept as a child of `parent`).
void ShowPlanetGrid(QWidget* parent, const MainWindowState& window, const ProgramState& program,
                    const GridExportHooks& hooks = {});

} // namespace halvorn
