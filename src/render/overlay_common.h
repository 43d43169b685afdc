#pragma once

#include "render/render_context.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace halvorn {

constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Yellow{255, 255, 0};
// The small dark disc of a planet nobody has reported.
constexpr Rgb UnexploredGrey{80, 60, 60};

// Rows 1 to PlanetCount of the planet table.
inline std::span<const PlanetRow> PlanetRows(const MainWindowState& window) {
    std::size_t count = window.PlanetCount > 0 ? static_cast<std::size_t>(window.PlanetCount) : 0;
    return {window.planets.data(), std::min(count, window.planets.size())};
}

// The planet's MapX, MapY strictly inside the view window.
bool PlanetInView(const ViewState& view, const PlanetRow& planet);
// The planet's position in picture units.
PicturePoint PlanetPicture(const ViewState& view, const PlanetRow& planet);
// A starbase that counts for the overlays: `Starbase` neither "None" nor empty.
bool HasStarbase(const PlanetRow& planet);
// A planet nobody has reported: `AgeText` empty.
bool NeverReported(const PlanetRow& planet);
// Owned: Val(RaceIndex) > 0.
bool IsOwned(const PlanetRow& planet);
// RaceIndex as a race number (nearest whole number), 0 when unowned.
int PlanetRace(const PlanetRow& planet);
// The colour of race 1..16; black for any other number.
Rgb RaceColour(const RaceColourTable& colours, int race);

// Calls draw(planet, picturePoint) for every planet in view, in table order.
template <typename Draw> void ForEachPlanetInView(const RenderContext& ctx, Draw&& draw) {
    const ViewState& view = ctx.window.view;
    for (const PlanetRow& planet : PlanetRows(ctx.window))
        if (PlanetInView(view, planet))
            draw(planet, PlanetPicture(view, planet));
}

// A colour built from computed components, each held to 0..255 so that no out-of-range
// component reaches the picture.
inline Rgb ClampedRgb(int red, int green, int blue) {
    return {std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255)};
}

// Fill colour and outline colour the same, as the overlays that build one colour per planet do.
inline void ColouredDisc(Surface& surface, PicturePoint at, double r, Rgb colour) {
    surface.setFillColour(colour);
    surface.disc(at.x, at.y, r, colour);
}

} // namespace halvorn
