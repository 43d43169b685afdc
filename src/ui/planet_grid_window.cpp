/*
 * Fills the planet grid window from the main window's state and keeps the planet table beside the
 * model for the CSV export. The model holds the cells and the proxy over it orders them, so a
 * header press rearranges the view while the exported text still comes from the table itself.
 */
#include "ui/planet_grid_window.h"

#include "model/table_text.h"
#include "ui/modal_window.h"
#include "ui/planet_grid_model.h"
#include "ui/screen_fit.h"

#include <array>

namespace halvorn {

PlanetGridWindow::PlanetGridWindow(QWidget* parent)
    : GridWindow(parent, QStringLiteral("Planet Grid"), QStringLiteral("Planet table")) {
    setObjectName(QStringLiteral("Grid"));
    m_model = new PlanetGridModel(this);
    m_proxy = new PlanetGridSortProxy(m_model, this);
    setTable(m_proxy);
}

void PlanetGridWindow::fill(const MainWindowState& window, const ProgramState& program) {
    // Kept because csvText receives no state of its own.
    m_planets = window.planets;
    m_model->fill(window.planets, window.PlanetCount, program.RaceColours);
    std::array<double, GridColumnCount> widths{};
    for (int j = 0; j < GridColumnCount; ++j)
        widths[j] = GridColumnAt(j).widthTwips;
    filled(window.loadedGame, widths.data(), GridColumnCount);
}

std::string PlanetGridWindow::csvText() const {
    return PlanetTableCsv(m_planets);
}

std::string PlanetGridCsvName(int gameYear) {
    return GridCsvName("Planet Grid", gameYear);
}

void ShowPlanetGrid(QWidget* parent, const MainWindowState& window, const ProgramState& program,
                    const GridExportHooks& hooks) {
    // The first lambda only constructs the window; hooks and contents are set in the second, so a
    // kept window gets the present ones too.
    ShowModalWindow<PlanetGridWindow>(
        parent, Opening::Kept, [](QWidget* owner) { return new PlanetGridWindow(owner); },
        [&](PlanetGridWindow& grid) {
            grid.setExportHooks(hooks);
            grid.fill(window, program);
            KeepOnScreen(&grid);
        });
}

} // namespace halvorn
