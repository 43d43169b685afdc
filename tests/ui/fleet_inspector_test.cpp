#include "analysis/fleet_places.h"
#include "analysis/fleet_readout.h"
#include "ui/fleet_grid_window.h"
#include "ui/fleet_inspector.h"
#include "ui/game_text.h"
#include "ui/main_window.h"
#include "ui/picture_box.h"
#include "window_fixture_helpers.h"

#include <QPlainTextEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// The sample game's fleets on the map: a fleet's marker, hovered or pressed, tells of the
// fleets there; the fleet grid's choice shows on the "Fleets" tab and is ringed on the map.
class FleetsOnTheMap : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        load(copyOfSample());
        ASSERT_GE(state.fleets.size(), 2u);
    }
    // The first fleet of the table in deep space and the first in orbit.
    std::size_t firstFleet(bool inOrbit) const {
        for (std::size_t k = 0; k < state.fleets.size(); ++k)
            if (state.fleets[k].planet.empty() != inOrbit)
                return k;
        ADD_FAILURE() << "the sample has no such fleet";
        return 0;
    }
    QPointF markerOf(std::size_t fleet) const {
        PicturePoint at = FleetMarkerPoint(state.view, state.fleets[fleet]);
        return QPointF(at.x, at.y);
    }
    QString readoutOf(std::size_t fleet) const {
        return FromGameText(FleetReadout(state.fleets[fleet])).trimmed();
    }
    QPlainTextEdit* fleetsTab() const { return window->fleetInspector()->readout(); }
};

TEST_F(FleetsOnTheMap, HoveringAMarkerTellsOfItsFleetsInTheTooltip) {
    for (bool inOrbit : {false, true}) {
        std::size_t fleet = firstFleet(inOrbit);
        moveTo(markerOf(fleet) + QPointF(20, -20)); // a pixel or two off its centre
        EXPECT_TRUE(window->Universe()->toolTip().contains(readoutOf(fleet)))
            << window->Universe()->toolTip().toStdString();
    }
    // Far from every fleet and planet: nothing.
    moveTo(QPointF(10, 10));
    EXPECT_EQ(window->Universe()->toolTip(), QString());
}

TEST_F(FleetsOnTheMap, PressingAMarkerShowsItsFleetsOnTheFleetsTab) {
    std::size_t fleet = firstFleet(true);
    pressAt(markerOf(fleet));
    EXPECT_EQ(window->Detail()->currentWidget(), fleetsTab());
    EXPECT_TRUE(fleetsTab()->toPlainText().contains(readoutOf(fleet)));
    // A press far from any fleet leaves the tab as it was.
    QString before = fleetsTab()->toPlainText();
    pressAt(QPointF(10, 10));
    EXPECT_EQ(fleetsTab()->toPlainText(), before);
}

TEST_F(FleetsOnTheMap, TheFleetChosenInTheGridIsRingedOnTheMap) {
    EXPECT_FALSE(window->Universe()->overlayShapes().fleetMark.has_value());
    std::size_t fleet = firstFleet(false);
    WhenModal([](QWidget* modal) {
        auto* grid = qobject_cast<FleetGridWindow*>(modal);
        ASSERT_NE(grid, nullptr);
        grid->close();
    });
    window->mnuFleetGrid()->trigger();
    // The grid in table order: the row of the fleet is its index.
    WhenModal([fleet](QWidget* modal) {
        qobject_cast<FleetGridWindow*>(modal)->DG_DblClick(static_cast<int>(fleet));
        modal->close();
    });
    window->mnuFleetGrid()->trigger();
    ASSERT_TRUE(window->Universe()->overlayShapes().fleetMark.has_value());
    EXPECT_EQ(*window->Universe()->overlayShapes().fleetMark, markerOf(fleet));
    EXPECT_EQ(fleetsTab()->toPlainText(), readoutOf(fleet) + QStringLiteral("\n"));
    // Another game: the ring goes.
    load(copyOfSample(QStringLiteral("again")));
    EXPECT_FALSE(window->Universe()->overlayShapes().fleetMark.has_value());
}

} // namespace
} // namespace halvorn
