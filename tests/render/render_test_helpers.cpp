/*
 * Builds the game state, planets and drawing context that the render tests share, and prints
 * shapes and colours readably when a check fails. A context works on the fixture's own window,
 * program and surface and reports back into its messages and progress, so the fixture has to stay
 * in place for as long as the context is used.
 */
#include "render_test_helpers.h"

#include <ostream>

namespace halvorn::test {

Cell Text(std::string value) {
    return Cell::text(std::move(value));
}
Cell Number(double value) {
    return Cell::dbl(value);
}

// The given columns are written after the position, so an entry for MapX or MapY would replace it,
// and the later of two equal columns wins.
PlanetRow MakePlanet(int32_t mapX, int32_t mapY, std::initializer_list<ColumnValue> columns) {
    PlanetRow planet;
    planet[col::MapX] = Cell::int32(mapX);
    planet[col::MapY] = Cell::int32(mapY);
    for (const ColumnValue& column : columns)
        planet[column.first] = column.second;
    return planet;
}

RenderFixture::RenderFixture() {
    SetUniverseSize(window.view, 5950);
    window.loadedGame.emplace().ReportFormat = FormatPerPlayer;
    program.RaceColours[1] = {255, 0, 0};
    program.RaceColours[2] = {0, 255, 0};
    program.RaceColours[3] = {0, 0, 255};
    window.DrawColours = DefaultDrawColours;
    window.buttons.enabled.fill(true);
}

// The file text is copied here, so a change to annotationFile takes effect at the next call. That
// call also changes what earlier contexts see, as they point to the same annotationRead.
RenderContext RenderFixture::context() {
    RenderContext ctx{window, program, surface};
    ctx.message = [this](const std::string& text) { messages.push_back(text); };
    ctx.progress = [this](int value, int maximum) { progress.emplace_back(value, maximum); };
    annotationRead = annotationFile
                         ? AnnotationFileText{AnnotationFileState::Read, *annotationFile, ""}
                         : AnnotationFileText{};
    ctx.annotationFileAsRead = &annotationRead;
    return ctx;
}

void RenderFixture::addPlanet(PlanetRow planet) {
    window.planets.push_back(std::move(planet));
    // PlanetCount has to match the vector's size, so add planets through this method.
    window.PlanetCount = static_cast<int32_t>(window.planets.size());
}

std::vector<RecordedShape> RenderFixture::discs() const {
    return surface.shapesOf(RecordedShape::Kind::Disc);
}

std::vector<DiscSummary> Summaries(const std::vector<RecordedShape>& discs) {
    std::vector<DiscSummary> summaries;
    for (const RecordedShape& disc : discs)
        summaries.push_back({disc.x, disc.y, disc.r, disc.colour});
    return summaries;
}

void PrintTo(const DiscSummary& disc, std::ostream* out) {
    *out << "disc (" << disc.x << ", " << disc.y << ") r " << disc.r << " colour ("
         << disc.colour.red << ", " << disc.colour.green << ", " << disc.colour.blue << ")";
}

} // namespace halvorn::test

namespace halvorn {
// GoogleTest finds PrintTo in the namespace of the argument's type, so these two overloads must
// stand in halvorn and not in halvorn::test.
void PrintTo(const RecordedShape& shape, std::ostream* out) {
    *out << Describe(shape);
}

void PrintTo(const Rgb& colour, std::ostream* out) {
    *out << "(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}
} // namespace halvorn
