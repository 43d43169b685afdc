#pragma once

#include "model/state.h"
#include "render/render_context.h"
#include "testing/recording_surface.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvorn::test {

using ColumnValue = std::pair<int, Cell>;

Cell Text(std::string value);
Cell Number(double value);

// A planet at map (mapX, mapY) with the given columns set; every other column stays empty.
PlanetRow MakePlanet(int32_t mapX, int32_t mapY, std::initializer_list<ColumnValue> columns = {});

// A game shown in the full view of a 6000-unit map (MapScale 2, window 0..6000), the default
// race colours 1..3 red, green, blue, the seven annotation colours, a recording picture and
// an annotation file that tests can set (none by default).
struct RenderFixture {
    ProgramState program;
    MainWindowState window;
    RecordingSurface surface;
    // The annotation file's text; none: there is no file.
    std::optional<std::string> annotationFile;
    // annotationFile as the last context() handed it to the drawing.
    AnnotationFileText annotationRead;
    std::vector<std::string> messages;
    std::vector<std::pair<int, int>> progress;

    RenderFixture();
    // A context whose hooks record messages and progress into this fixture.
    RenderContext context();
    void addPlanet(PlanetRow planet);
    std::vector<RecordedShape> discs() const;
};

// Centre, radius and outline colour of a disc, for comparing with tables of expected discs.
struct DiscSummary {
    double x;
    double y;
    double r;
    Rgb colour;
    friend bool operator==(const DiscSummary&, const DiscSummary&) = default;
};
std::vector<DiscSummary> Summaries(const std::vector<RecordedShape>& discs);
void PrintTo(const DiscSummary& disc, std::ostream* out);

} // namespace halvorn::test

namespace halvorn {
void PrintTo(const Rgb& colour, std::ostream* out);
void PrintTo(const RecordedShape& shape, std::ostream* out);
} // namespace halvorn
