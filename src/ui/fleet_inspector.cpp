/*
 * Adds a read-only text tab to the given tab widget and replaces its whole text at each
 * showFleets, which also brings the tab to the front.
 */
#include "ui/fleet_inspector.h"

#include "analysis/fleet_readout.h"
#include "ui/game_text.h"

#include <QPlainTextEdit>
#include <QTabWidget>

namespace halvorn {

FleetInspector::FleetInspector(QTabWidget* detail) : m_detail(detail) {
    m_readout = new QPlainTextEdit(detail);
    m_readout->setObjectName(QStringLiteral("FleetText"));
    m_readout->setReadOnly(true);
    m_readout->setLineWrapMode(QPlainTextEdit::NoWrap);
    detail->addTab(m_readout, QStringLiteral("Fleets"));
}

void FleetInspector::showFleets(const FleetTable& fleets, const std::vector<std::size_t>& shown) {
    m_readout->setPlainText(FromGameText(FleetsReadout(fleets, shown)));
    m_detail->setCurrentWidget(m_readout);
}

void FleetInspector::clear() {
    // Unlike showFleets, this leaves the current tab as it is.
    m_readout->clear();
}

} // namespace halvorn
