#pragma once

#include "model/fleets.h"

#include <cstddef>
#include <vector>

class QPlainTextEdit;
class QTabWidget;

namespace halvorn {

// The "Fleets" tab of the inspector `Detail`: what is known of the fleets last inspected (from
// the fleet grid or the map), one readout each as FleetsReadout writes it, as plain text.
class FleetInspector {
  public:
    // Adds the tab to `detail`, which owns it.
    explicit FleetInspector(QTabWidget* detail);

    QPlainTextEdit* readout() const { return m_readout; }

    // Shows the fleets at `shown` (indices into `fleets`) and brings the tab to the front.
    void showFleets(const FleetTable& fleets, const std::vector<std::size_t>& shown);
    // A new game: no fleet of the game before stays on display.
    void clear();

  private:
    QTabWidget* m_detail;
    QPlainTextEdit* m_readout = nullptr;
};

} // namespace halvorn
