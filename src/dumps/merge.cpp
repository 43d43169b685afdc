#include "dumps/merge.h"

#include <algorithm>

#include "model/cell.h"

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

// Field 4 holds the age as a number after the file age is added; a text that is not a
// number there counts by its leading number.
void addFileAge(ReportRow& row, double fileAge) { row[4] = Cell::dbl(row[4].Val() + fileAge); }

// Stores ReportAge from field 4, then turns field 4 into the age text.
void storeAge(ReportRow& row, PlanetRow& planet) {
    planet[col::ReportAge] = row[4];
    double age = row[4].Val();
    row[4] = Cell::text(age == 0 ? std::string("Current") : Str(age) + " years old");
    planet[col::AgeText] = row[4];
}

void storeGateRange(const ReportRow& row, PlanetRow& planet) {
    double range = row[34].Val();
    planet[col::GateRange] = Cell::dbl(range == -1 ? UnlimitedGateRange : range);
}

void storeEnvironment(const ReportRow& row, PlanetRow& planet) {
    planet[col::Grav] = row[21];
    planet[col::Temp] = row[22];
    planet[col::Rad] = row[23];
    planet[col::OrigGrav] = row[24];
    planet[col::OrigTemp] = row[25];
    planet[col::OrigRad] = row[26];
    storeGateRange(row, planet);
}

// Columns 11 to 23 of a report row: mines, factories, resources, defences, minerals.
void storeEconomy(ReportRow& row, PlanetRow& planet) {
    planet[col::Mines] = row[8];
    planet[col::Factories] = row[9];
    planet[col::Resources] = row[20];
    row[20] = Cell::text("Unknown");
    planet[col::Defenses] = row[10];
    planet[col::StoredIron] = row[11];
    planet[col::StoredBora] = row[12];
    planet[col::StoredGerm] = row[13];
    for (int k = 14; k <= 16; ++k)
        if (row[k].equals(-1.0))
            row[k] = Cell::text("Remote");
    planet[col::IronMR] = row[14];
    planet[col::BoraMR] = row[15];
    planet[col::GermMR] = row[16];
    planet[col::IronMC] = row[17];
    planet[col::BoraMC] = row[18];
    planet[col::GermMC] = row[19];
}

void applyOwnRow(ReportRow& row, PlanetRow& planet, MergeContext& ctx) {
    planet[col::InOwnReport] = Cell::int16(1);
    planet[col::Owner] = row[2];
    planet[col::Starbase] = row[3];
    addFileAge(row, ctx.fileAge);
    storeAge(row, planet);
    EstimatePopulation(row, planet);
    planet[col::Population] = row[5];
    ComputeSOI(row, planet);
    if (planet[col::SOI].Val() < 5 && planet[col::Owner].isSet())
        planet[col::SOI] = Cell::dbl(5);
    planet[col::Hab] = Cell::dbl(row[6].Val());
    // A planet producing resources in the user's own report is one of the user's planets.
    if (row[20].Val() > 0)
        ctx.OwnRaceName = planet[col::Owner].textForm();
    storeEconomy(row, planet);
    if (ctx.ReportFormat == FormatPerPlayer) {
        planet[col::TerraValue] = Cell::dbl(row[27].Val());
        storeEnvironment(row, planet);
        planet[col::ScanRange] = Cell::dbl(row[29].Val());
        planet[col::ScanRange2] = Cell::dbl(row[30].Val());
    }
}

void applyOtherRow(ReportRow& row, PlanetRow& planet, MergeContext& ctx) {
    if (row[2].equals(ctx.OwnRaceName))
        return;
    addFileAge(row, ctx.fileAge);
    double age = row[4].Val();
    const Cell& stored = planet[col::ReportAge];
    bool wins = age == 0 || !stored.isSet() || stored.Val() > age;
    if (!wins)
        return;
    planet[col::Owner] = row[2];
    planet[col::Starbase] = row[3];
    storeAge(row, planet);
    EstimatePopulation(row, planet);
    planet[col::Population] = row[5];
    ComputeSOI(row, planet);
    if (!row[7].equals(std::string_view("Unknown")))
        storeEconomy(row, planet);
    storeEnvironment(row, planet);
}

template <typename Apply> void mergeRow(ReportRow& row, MergeContext& ctx, Apply apply) {
    auto found = ctx.index.find(Trim(row[1].textForm()));
    if (found == ctx.index.end())
        return;
    const std::vector<int>& matches = found->second;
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

PlanetNameIndex BuildPlanetNameIndex(const PlanetTable& planets) {
    PlanetNameIndex index;
    index.reserve(planets.size());
    for (int j = 0; j < static_cast<int>(planets.size()); ++j)
        index[Trim(planets[j][col::Name].textForm())].push_back(j);
    return index;
}

double FileAge(int16_t gameYear, const std::string& reportYear) {
    return gameYear - Val(reportYear);
}

void MergeOwnRow(ReportRow& row, MergeContext& ctx) { mergeRow(row, ctx, applyOwnRow); }

void MergeOtherRow(ReportRow& row, MergeContext& ctx) { mergeRow(row, ctx, applyOtherRow); }

void EstimatePopulation(ReportRow& row, const PlanetRow& planet) {
    const std::string starbase = planet[col::Starbase].textForm();
    if (starbase != "None" && row[5].equals(0.0))
        row[5] = Cell::int32(nominalPopulation(starbase));
}

void ComputeSOI(const ReportRow& row, PlanetRow& planet) {
    double soi = 0;
    if (planet[col::Population].Val() > 0) {
        double s = std::max(Int(row[5].Val() / 10000), 10.0);
        double w = planet[col::Starbase].equals(std::string_view("None")) ? 0.7 : 1.0;
        if (!row[10].equals(std::string_view("Unknown"))) {
            std::string defence = row[10].textForm();
            if (!defence.empty())
                defence.pop_back(); // the "%"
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
