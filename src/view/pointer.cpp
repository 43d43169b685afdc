/*
 * Relates the pointer to the planets and supplies the texts and border colour that follow from it.
 * HoverOver and PlanetsUnderPointer share one hit test, which works on the planet's rounded
 * picture position, so hits depend on the current scroll and scale.
 */
#include "view/pointer.h"

#include "model/cell.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>

namespace halvorn {

PicturePoint PlanetPicturePosition(const ViewState& view, const PlanetRow& planet) {
    double px = CLng((planet[col::MapX].Val() - view.ViewLeft) * view.MapScale);
    double py = CLng((planet[col::MapY].Val() - view.ViewTop) * view.MapScale);
    return {static_cast<float>(px), static_cast<float>(py)};
}

bool PlanetUnderPointer(const ViewState& view, const PlanetRow& planet, double x, double y) {
    PicturePoint p = PlanetPicturePosition(view, planet);
    // The box is in picture units and does not grow with the zoom: a planet drawn at 100 is hit
    // from 80 to 160.
    return p.x - 20 <= x && x <= p.x + 60 && p.y - 20 <= y && y <= p.y + 60;
}

std::vector<int> PlanetsUnderPointer(const ViewState& view, const PlanetTable& planets, double x,
                                     double y) {
    std::vector<int> hits;
    for (int i = 0; i < static_cast<int>(planets.size()); ++i)
        if (PlanetUnderPointer(view, planets[i], x, y))
            hits.push_back(i);
    return hits;
}

std::string CoordinateReadout(const ViewState& view, double x, double y) {
    double scale = view.MapScale == 0 ? 1 : view.MapScale;
    // Rounding comes before the view's offset is added: x = 25 at scale 10 with ViewLeft 300 reads
    // 302.
    return " X:" + CStr(Int(x / scale) + view.ViewLeft) +
           " Y:" + CStr(Int(y / scale) + view.ViewTop);
}

HoverText HoverOver(const ViewState& view, const PlanetTable& planets, double x, double y) {
    HoverText hover{" Deep Space", ""};
    for (int i : PlanetsUnderPointer(view, planets, x, y)) {
        std::string name = planets[i][col::Name].textForm();
        // Each hit overwrites the one before, so the last planet in table order wins.
        hover = {" " + name, "Click for more information on " + name};
    }
    return hover;
}

void ZoomBoxColourStep(Rgb& colour, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // The draws go to red, green and blue in turn; the same seed and colour give the same result.
    for (int* component : {&colour.red, &colour.green, &colour.blue}) {
        *component += static_cast<int>(RoundHalfEven(uniform(generator) * 20 - 10));
        *component = std::max(std::min(*component, 255), 150);
    }
}

unsigned SecondsSinceMidnight() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now); // the same thread-safe conversion, arguments swapped
#else
    localtime_r(&now, &local);
#endif
    return static_cast<unsigned>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

} // namespace halvorn
