#include "dumps/merge.h"

#include "model/cell.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>

namespace halvorn {

namespace {

constexpr double UnlimitedGateRange = 10000;

double nominalPopulation(const std::string& starbase) {
    if (starbase == "Orbital Fort" || starbase == "Starter Colony")
        return 250000;
    if (starbase == "Space Dock")
        return 500000;
    if (starbase == "Space Station")
        return 1000000;
    if (starbase == "Ultra Station")
        return 2000000;
    if (starbase == "Death Star")
        return 3000000;
    return 1350000;
}

// The text form of field k: a view into the row while the field is a text, which it is once a
// row is split, else kept in `form`.
std::string_view fieldText(const ReportRow& row, int k, std::string& form) {
    if (const std::string_view* text = row.waiting(k))
        return *text;
    return row[k].textFormView(form);
}

// Field 4 holds the age as a number after the file age is added; a text that is not a
// number there counts by its leading number.
void addFileAge(ReportRow& row, double fileAge) {
    double age = row.valueOf(4) + fileAge;
    row.replace(4).setNumber(Cell::Kind::Double, age);
}

// Stores ReportAge from field 4, then turns field 4 into the age text.
void storeAge(ReportRow& row, PlanetRow& planet) {
    row.copyTo(4, planet[col::ReportAge]);
    double age = row[4].Val();
    if (age == 0)
        row[4].setText("Current");
    else
        row[4].setText(Str(age) + " years old");
    row.copyTo(4, planet[col::AgeText]);
}

void storeGateRange(const ReportRow& row, PlanetRow& planet) {
    double range = row.valueOf(34);
    planet[col::GateRange] = Cell::dbl(range == -1 ? UnlimitedGateRange : range);
}

void storeEnvironment(const ReportRow& row, PlanetRow& planet) {
    row.copyTo(21, planet[col::Grav]);
    row.copyTo(22, planet[col::Temp]);
    row.copyTo(23, planet[col::Rad]);
    row.copyTo(24, planet[col::OrigGrav]);
    row.copyTo(25, planet[col::OrigTemp]);
    row.copyTo(26, planet[col::OrigRad]);
    storeGateRange(row, planet);
}

// Report fields 8 to 20, Mines to Resources: mines, factories, defences, the stored minerals,
// their mining rates and concentrations, and resources.
void storeEconomy(ReportRow& row, PlanetRow& planet) {
    row.copyTo(8, planet[col::Mines]);
    row.copyTo(9, planet[col::Factories]);
    row.copyTo(20, planet[col::Resources]);
    row.replace(20).setText("Unknown");
    row.copyTo(10, planet[col::Defenses]);
    row.copyTo(11, planet[col::StoredIron]);
    row.copyTo(12, planet[col::StoredBora]);
    row.copyTo(13, planet[col::StoredGerm]);
    for (int k = 14; k <= 16; ++k)
        if (row.fieldEquals(k, -1.0))
            row.replace(k).setText("Remote");
    row.copyTo(14, planet[col::IronMR]);
    row.copyTo(15, planet[col::BoraMR]);
    row.copyTo(16, planet[col::GermMR]);
    row.copyTo(17, planet[col::IronMC]);
    row.copyTo(18, planet[col::BoraMC]);
    row.copyTo(19, planet[col::GermMC]);
}

void applyOwnRow(ReportRow& row, PlanetRow& planet, MergeContext& ctx) {
    planet[col::InOwnReport] = Cell::int16(1);
    row.copyTo(2, planet[col::Owner]);
    row.copyTo(3, planet[col::Starbase]);
    addFileAge(row, ctx.fileAge);
    storeAge(row, planet);
    EstimatePopulation(row, planet);
    row.copyTo(5, planet[col::Population]);
    ComputeSOI(row, planet);
    if (planet[col::SOI].Val() < 5 && planet[col::Owner].isSet())
        planet[col::SOI] = Cell::dbl(5);
    planet[col::Hab] = Cell::dbl(row.valueOf(6));
    // A planet producing resources in the user's own report is one of the user's planets.
    if (row.valueOf(20) > 0)
        ctx.OwnRaceName = planet[col::Owner].textForm();
    storeEconomy(row, planet);
    if (ctx.ReportFormat == FormatPerPlayer) {
        planet[col::TerraValue] = Cell::dbl(row.valueOf(27));
        storeEnvironment(row, planet);
        planet[col::ScanRange] = Cell::dbl(row.valueOf(29));
        planet[col::ScanRange2] = Cell::dbl(row.valueOf(30));
    }
}

void applyOtherRow(ReportRow& row, PlanetRow& planet, MergeContext& ctx) {
    if (row.fieldEquals(2, ctx.OwnRaceName))
        return;
    addFileAge(row, ctx.fileAge);
    double age = row.valueOf(4);
    const Cell& stored = planet[col::ReportAge];
    bool wins = age == 0 || !stored.isSet() || stored.Val() > age;
    if (!wins)
        return;
    row.copyTo(2, planet[col::Owner]);
    row.copyTo(3, planet[col::Starbase]);
    storeAge(row, planet);
    EstimatePopulation(row, planet);
    row.copyTo(5, planet[col::Population]);
    ComputeSOI(row, planet);
    if (!row.fieldEquals(7, std::string_view("Unknown")))
        storeEconomy(row, planet);
    storeEnvironment(row, planet);
}

// FNV-1a: planet names are short, and for them this is several times quicker than the
// library's string hash, which is made for long texts.
std::size_t nameHash(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

std::vector<int> everyPlanet(std::size_t count) {
    std::vector<int> all(count);
    std::iota(all.begin(), all.end(), 0);
    return all;
}

template <typename Apply> void mergeRow(ReportRow& row, MergeContext& ctx, Apply apply) {
    std::string numberName;
    std::string_view name = TrimView(fieldText(row, 1, numberName));
    std::span<const int> matches = ctx.names.planetsNamed(name);
    if (matches.empty()) {
        if (ctx.unknown != nullptr)
            ctx.unknown->note(name);
        return;
    }
    if (matches.size() == 1) {
        apply(row, ctx.planets[matches.front()], ctx);
        return;
    }
    // Every planet of a repeated name receives the row exactly as it was read.
    const ReportRow asRead = row;
    for (int j : matches) {
        row = asRead;
        apply(row, ctx.planets[j], ctx);
    }
}

} // namespace

PlanetNameTable::PlanetNameTable(const PlanetTable& planets)
    : PlanetNameTable(planets, everyPlanet(planets.size())) {}

PlanetNameTable::PlanetNameTable(const PlanetTable& planets, std::vector<int> which)
    : m_planets(std::move(which)) {
    // Names that are numbers get a text of their own first, so that the views stay put.
    m_numberNames.reserve(static_cast<std::size_t>(
        std::count_if(m_planets.begin(), m_planets.end(),
                      [&planets](int j) { return !planets[j][col::Name].isText(); })));
    m_names.reserve(m_planets.size());
    for (int j : m_planets) {
        const Cell& name = planets[j][col::Name];
        if (!name.isText())
            m_numberNames.push_back(Trim(name.textForm()));
        m_names.push_back(name.isText() ? TrimView(name.textValue())
                                        : std::string_view(m_numberNames.back()));
    }
    m_slots.resize(std::bit_ceil(2 * m_names.size() + 1));
    // Each planet's name finds its slot, then each name's run follows the runs of the names
    // seen before it, and the planets fill the runs in planet order.
    std::vector<std::size_t> slotOfPlanet(m_names.size());
    for (int j = 0; j < static_cast<int>(m_names.size()); ++j) {
        std::size_t at = slotOf(m_names[j]);
        Slot& slot = m_slots[at];
        if (slot.firstPlanet < 0)
            slot.firstPlanet = j;
        ++slot.count;
        slotOfPlanet[j] = at;
    }
    int start = 0;
    for (int j = 0; j < static_cast<int>(m_names.size()); ++j) {
        Slot& slot = m_slots[slotOfPlanet[j]];
        if (slot.firstPlanet == j) {
            slot.start = start;
            start += slot.count;
            slot.count = 0;
        }
    }
    m_byName.resize(m_names.size());
    for (int j = 0; j < static_cast<int>(m_names.size()); ++j) {
        Slot& slot = m_slots[slotOfPlanet[j]];
        m_byName[static_cast<std::size_t>(slot.start + slot.count++)] = m_planets[j];
    }
}

std::size_t PlanetNameTable::slotOf(std::string_view name) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = nameHash(name) & mask;
    while (m_slots[at].firstPlanet >= 0 && m_names[m_slots[at].firstPlanet] != name)
        at = (at + 1) & mask;
    return at;
}

std::span<const int> PlanetNameTable::planetsNamed(std::string_view name) const {
    const Slot& slot = m_slots[slotOf(name)];
    if (slot.firstPlanet < 0)
        return {};
    return std::span<const int>(m_byName).subspan(static_cast<std::size_t>(slot.start),
                                                  static_cast<std::size_t>(slot.count));
}

void UnknownPlanets::note(std::string_view name) {
    ++rows;
    if (names.size() < NamesKept && std::find(names.begin(), names.end(), name) == names.end())
        names.emplace_back(name);
}

double FileAge(int16_t gameYear, const std::string& reportYear) {
    return gameYear - Val(reportYear);
}

void MergeOwnRow(ReportRow& row, MergeContext& ctx) {
    mergeRow(row, ctx, applyOwnRow);
}

void MergeOtherRow(ReportRow& row, MergeContext& ctx) {
    mergeRow(row, ctx, applyOtherRow);
}

void EstimatePopulation(ReportRow& row, const PlanetRow& planet) {
    const Cell& starbase = planet[col::Starbase];
    if (!starbase.equals(std::string_view("None")) && row.fieldEquals(5, 0.0))
        row.replace(5) = Cell::int32(nominalPopulation(starbase.textForm()));
}

void ComputeSOI(const ReportRow& row, PlanetRow& planet) {
    double soi = 0;
    if (planet[col::Population].Val() > 0) {
        double s = std::max(Int(row.valueOf(5) / 10000), 10.0);
        double w = planet[col::Starbase].equals(std::string_view("None")) ? 0.7 : 1.0;
        if (!row.fieldEquals(10, std::string_view("Unknown"))) {
            std::string numberForm;
            std::string_view defence = fieldText(row, 10, numberForm);
            if (!defence.empty())
                defence.remove_suffix(1); // the "%"
            w -= (97.92 - Val(defence)) / 489.6;
        } else {
            w -= 97.92 / 489.6;
        }
        soi = Int(w * s);
    }
    // Defences far outside 0..100 % could drive the weight below zero; a radius is never
    // negative.
    planet[col::SOI] = Cell::dbl(std::clamp(soi, 0.0, 100.0));
}

} // namespace halvorn
