/*
 * Answers the questions the overlays share about a planet: whether and where it shows, whether it
 * is reported or owned, and in which colour. All read the table cells afresh and keep no state.
 */
#include "render/overlay_common.h"

namespace halvorn {

bool PlanetInView(const ViewState& view, const PlanetRow& planet) {
    return InView(view, planet[col::MapX].Val(), planet[col::MapY].Val());
}

PicturePoint PlanetPicture(const ViewState& view, const PlanetRow& planet) {
    return MapToPicture(view, planet[col::MapX].Val(), planet[col::MapY].Val());
}

bool HasStarbase(const PlanetRow& planet) {
    const Cell& starbase = planet[col::Starbase];
    return starbase.isSet() && !starbase.equals(std::string_view("None"));
}

bool NeverReported(const PlanetRow& planet) {
    return !planet[col::AgeText].isSet();
}

bool IsOwned(const PlanetRow& planet) {
    return planet[col::RaceIndex].Val() > 0;
}

int PlanetRace(const PlanetRow& planet) {
    double race = planet[col::RaceIndex].Val();
    // Rounding comes after the ownership test, so a RaceIndex of 0.4 counts as owned yet gives
    // race 0, which RaceColour paints black.
    return race > 0 ? CInt(race) : 0;
}

Rgb RaceColour(const RaceColourTable& colours, int race) {
    return race >= 1 && race <= MaxRaces ? colours[race] : Black;
}

} // namespace halvorn
