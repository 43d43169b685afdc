/*
 * Turns one planet row into the text of the inspector's labels and computes the angles of a
 * mineral pie. InspectPlanet passes one InspectorCaptions through three fill steps, each writing
 * its own group of fields. The environment step also needs the loaded report format and the race
 * table. MineralPie stands apart and works from three cells alone.
 */
#include "analysis/inspector.h"

#include "analysis/habitability.h"
#include "model/cell.h"

namespace halvorn {

namespace {

constexpr double Pi = 3.1415927;

std::string withSpace(const Cell& cell) {
    return cell.textForm() + " ";
}

void fillReport(const PlanetRow& p, InspectorCaptions& out) {
    out.PlanetName = p[col::Name].textForm();
    out.StarsScore = p[col::Score].textForm();
    out.Owner = p[col::Owner].isSet() ? p[col::Owner].textForm() : "None";
    out.Starbase = p[col::Starbase].textForm();
    out.ReportAge = Trim(p[col::AgeText].textForm());
    out.Population = p[col::Population].textForm();
    out.HabValue = p[col::Hab].textForm() + "%";
    // This has to follow the assignments above, since it overwrites the age and habitability
    // captions of a planet without an age text.
    if (!p[col::AgeText].isSet()) {
        out.ReportAge = "Unexplored";
        out.HabValue = "?%";
    }
    out.Mines = p[col::Mines].textForm();
    out.Factories = p[col::Factories].textForm();
    out.Resources = p[col::Resources].textForm();
    out.Defence = p[col::Defenses].textForm();
    out.SOI = CStr(Int(p[col::SOI].Val())) + " l.y.";
}

void fillMinerals(const PlanetRow& p, InspectorCaptions& out) {
    const int mc[] = {col::IronMC, col::BoraMC, col::GermMC};
    const int mr[] = {col::IronMR, col::BoraMR, col::GermMR};
    const int stored[] = {col::StoredIron, col::StoredBora, col::StoredGerm};
    bool remote = p[col::IronMR].equals(std::string_view("Remote"));
    for (int k = 0; k < 3; ++k) {
        out.MC[k] = withSpace(p[mc[k]]);
        out.MR[k] = remote ? "Remote " : withSpace(p[mr[k]]);
        out.Stored[k] = withSpace(p[stored[k]]);
    }
}

void fillEnvironment(const ProgramState& program, const MainWindowState& window, const PlanetRow& p,
                     InspectorCaptions& out) {
    // Returning here leaves RaceHab without a value, which is not the same as an array of empty
    // captions.
    if (LoadedReportFormat(window) == FormatOldReport) {
        out.Current.fill("Unavailable");
        out.Original.fill("Unavailable");
        return;
    }
    out.Current = {p[col::Grav].textForm(), p[col::Temp].textForm(), p[col::Rad].textForm()};
    out.Original = {p[col::OrigGrav].textForm(), p[col::OrigTemp].textForm(),
                    p[col::OrigRad].textForm()};
    // The estimate reads the captions just shown, as the labels hold them.
    double g = Val(out.Current[0]), t = Val(out.Current[1]), r = Val(out.Current[2]);
    // Races count from 1 and captions from 0, so race 1 fills hab[0]; slots past RaceCount stay
    // empty strings. The estimate needs a gravity above 0, hence the fixed "0%" otherwise.
    std::array<std::string, MaxRaces> hab{};
    for (int k = 1; k <= window.RaceCount && k <= MaxRaces; ++k)
        hab[k - 1] =
            g <= 0 ? "0%" : CStr(HabEstimate(g, t, r, RaceHabRanges(program.races, k))) + "%";
    out.RaceHab = hab;
}

} // namespace

InspectorCaptions InspectPlanet(const ProgramState& program, const MainWindowState& window,
                                int index) {
    InspectorCaptions out;
    const PlanetRow& p = window.planets.at(index);
    fillReport(p, out);
    fillMinerals(p, out);
    fillEnvironment(program, window, p, out);
    return out;
}

std::optional<std::array<PieSlice, 3>> MineralPie(const Cell& a, const Cell& b, const Cell& c) {
    if (a.Val() + b.Val() + c.Val() <= 0)
        return std::nullopt;
    // Three values of 0.4 pass the first test with 1.2 yet round to 0 each, so the total is tested
    // again before it divides.
    double va = CLng(a.Val()), vb = CLng(b.Val()), vc = CLng(c.Val());
    double total = va + vb + vc;
    if (total <= 0) // the rounded shares can sum to 0 even when the values do not
        return std::nullopt;
    // Values 50, 30 and 20 give 180, 108 and 72 degrees, converted to radians.
    double a1 = va / total * 360 * Pi / 180;
    double a2 = vb / total * 360 * Pi / 180;
    double a3 = vc / total * 360 * Pi / 180;
    return std::array<PieSlice, 3>{PieSlice{Pi / 180, a1, Rgb{0, 0, 255}},
                                   PieSlice{a1, a1 + a2, Rgb{0, 255, 0}},
                                   PieSlice{a1 + a2, a1 + a2 + a3, Rgb{255, 255, 0}}};
}

} // namespace halvorn
