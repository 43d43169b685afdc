/*
 * Draws the fleets in two layers: first the lines to their destinations, then one marker for each
 * place where fleets stand, so that markers cover line ends. StackFleets groups the fleet table by
 * place without touching the surface, and its stacks hold indices into that table, so they are
 * valid only while the table is unchanged.
 */
#include "render/fleet_overlay.h"

#include "render/overlay_common.h"

#include <map>
#include <string>
#include <tuple>

namespace halvorn {

namespace {

bool inOrbit(const FleetRow& fleet) {
    return !fleet.planet.empty();
}

// A fleet the player's own dump lists rather than one seen of another player.
bool isOwn(const FleetRow& fleet, const MainWindowState& window) {
    // The test for an empty owner keeps a fleet without one from matching an OwnRaceName that is
    // itself empty.
    return !fleet.seen && !fleet.owner.empty() && fleet.owner == window.OwnRaceName;
}

Rgb fleetColour(const RaceColourTable& colours, const FleetRow& fleet) {
    return fleet.raceIndex >= 1 && fleet.raceIndex <= MaxRaces ? colours[fleet.raceIndex] : White;
}

void drawDestinationLines(RenderContext& ctx) {
    const ViewState& view = ctx.window.view;
    Surface& surface = ctx.surface;
    for (const FleetRow& fleet : ctx.window.fleets) {
        if (!fleet.destX || !fleet.destY)
            continue;
        MapPoint from = MapFromGame(view, fleet.x, fleet.y);
        MapPoint to = MapFromGame(view, *fleet.destX, *fleet.destY);
        // A line is skipped only when both ends are outside the view, so a fleet outside it still
        // shows its course into it.
        if (!InView(view, from.x, from.y) && !InView(view, to.x, to.y))
            continue;
        PicturePoint a = MapToPicture(view, from.x, from.y);
        PicturePoint b = MapToPicture(view, to.x, to.y);
        // The wide black line goes first; the one-pixel line over it leaves a black rim on both
        // sides.
        surface.setPenWidth(3);
        surface.line(a.x, a.y, b.x, b.y, Black);
        surface.setPenWidth(1);
        surface.line(a.x, a.y, b.x, b.y, fleetColour(ctx.program.RaceColours, fleet));
    }
}

void square(Surface& surface, PicturePoint at, int pixels, Rgb colour) {
    surface.setPenWidth(pixels);
    surface.dot(at.x, at.y, colour);
}

void drawMarker(RenderContext& ctx, const FleetStack& stack) {
    Surface& surface = ctx.surface;
    // Relies on the stack holding at least one fleet, which StackFleets ensures by adding an index
    // to each stack it creates.
    const FleetRow& first = ctx.window.fleets[stack.fleets.front()];
    // The squares nest from large to small: 13 under 9 leaves a border of 2 pixels on each side,
    // and 5 on top leaves a coloured ring 2 pixels wide.
    square(surface, stack.marker, FleetBorderPixels, Black);
    square(surface, stack.marker, FleetMarkerPixels, fleetColour(ctx.program.RaceColours, first));
    if (!stack.own)
        square(surface, stack.marker, FleetHollowPixels, Black);
    if (stack.fleets.size() > 1)
        surface.text(stack.marker.x + FleetCountOffset, stack.marker.y - FleetCountOffset,
                     std::to_string(stack.fleets.size()));
}

} // namespace

std::vector<FleetStack> StackFleets(const MainWindowState& window) {
    const ViewState& view = window.view;
    std::vector<FleetStack> stacks;
    std::map<std::tuple<int32_t, int32_t, bool>, std::size_t> stackAt;
    for (std::size_t i = 0; i < window.fleets.size(); ++i) {
        const FleetRow& fleet = window.fleets[i];
        MapPoint map = MapFromGame(view, fleet.x, fleet.y);
        if (!InView(view, map.x, map.y))
            continue;
        // The offered value is the index the new stack is about to get; for a known place it is
        // ignored and the old index comes back. Fleets 0 and 2 at one place and 1 at another give
        // the stacks {0, 2} and {1}. Indices stay valid when the vector grows, where references
        // would not.
        auto [found, added] =
            stackAt.try_emplace({fleet.x, fleet.y, inOrbit(fleet)}, stacks.size());
        if (added) {
            FleetStack stack;
            stack.marker = FleetMarkerPoint(view, fleet);
            stacks.push_back(std::move(stack));
        }
        FleetStack& stack = stacks[found->second];
        stack.fleets.push_back(i);
        stack.own = stack.own || isOwn(fleet, window);
    }
    return stacks;
}

void DrawFleets(RenderContext& ctx) {
    Surface& surface = ctx.surface;
    surface.setCombineMode(CombineMode::Copy);
    drawDestinationLines(ctx);
    surface.setFontSize(6);
    surface.setTextColour(White);
    for (const FleetStack& stack : StackFleets(ctx.window))
        drawMarker(ctx, stack);
}

} // namespace halvorn
