/*
 * Writes a complete generated game into the output folder: the map, the reports of the players,
 * optional turn files and the fleet dump. Everything starts from writeGame, which makes one galaxy
 * from the seed and passes it to the text builders. A report row is first built with all 36 fields
 * by four add functions, whose order fixes the columns, and then cut to the length its style and
 * planet call for. Galaxy and sightings share one generator, so the order of those calls is part
 * of what a seed means.
 */
#include "game_writer.h"

#include "fleets.h"
#include "options.h"
#include "rng.h"
#include "text.h"
#include "turn_files.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace halvorn {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Cuts a row after Resources, the last field that addEconomy writes.
constexpr std::size_t kOldColumns = 20;
// A per-player report's row about a planet without owner stops after the terraformed value.
constexpr std::size_t kUnownedColumns = 27;

// The header line the game writes; an old report has the first 20 columns.
constexpr std::array<std::string_view, 36> kColumns{
    "Planet Name",      "Owner",     "Starbase Type", "Report Age", "Population", "Value",
    "Production Queue", "Mines",     "Factories",     "Def %",      "S Iron",     "S Bora",
    "S Germ",           "Iron MR",   "Bora MR",       "Germ MR",    "Iron MC",    "Bora MC",
    "Germ MC",          "Resources", "Grav",          "Temp",       "Rad",        "GravOrig",
    "TempOrig",         "RadOrig",   "Terra",         "Cap",        "Scan",       "Pen",
    "Driver",           "Warp",      "Route",         "GateRange",  "GateMass",   "PctDmg"};

using Fields = std::vector<std::string>;

std::string number(int value) {
    return std::to_string(value);
}

// Each shot at a planet passes every defence in turn; all in integers so files never differ.
int coverageHundredths(int defences, int strength) {
    long long passes = 100000000; // chance of getting through, in units of 1e-8
    for (int i = 0; i < defences; ++i) {
        passes = passes * (10000 - strength) / 10000;
    }
    return static_cast<int>(10000 - passes / 10000);
}

// Older reports show the population as it was then.
std::string populationText(const Planet& planet, int age) {
    // No owner leaves the field empty, while an owned planet without people shows a plain 0, which
    // the minimum of 100 below would otherwise hide.
    if (planet.owner < 0) {
        return {};
    }
    if (planet.population == 0) {
        return "0";
    }
    // Each year of age takes off 5 %: 12300 people at age 2 give 123 x 90 = 11070 before rounding.
    // From age 20 the factor is zero or negative, and the minimum of 100 takes over.
    return number(std::max(100, roundToHundreds(planet.population / 100 * (100 - 5 * age))));
}

// The test keeps the -1 of an unowned planet away from raceOf.
std::string ownerText(const Planet& planet) {
    return planet.owner < 0 ? std::string() : std::string(raceOf(planet.owner).name);
}

// Fields 1 to 7. The value is judged for the viewer's race, not the owner's, so the same planet
// differs between reports; the queue is shown to the owner alone.
void addSummary(Fields& fields, const Planet& planet, int viewer, int age) {
    fields.push_back(planet.name);
    fields.push_back(ownerText(planet));
    fields.push_back(planet.starbase.design);
    fields.push_back(number(age));
    fields.push_back(populationText(planet, age));
    fields.push_back(percentText(habValue(raceOf(viewer), planet.present)));
    fields.push_back(planet.owner == viewer ? planet.queue : std::string());
}

void addMinerals(Fields& fields, const Minerals& minerals) {
    for (int amount : minerals) {
        fields.push_back(number(amount));
    }
}

// Fields 8 to 20: only a player's own planets show their economy.
void addEconomy(Fields& fields, const Planet& planet, bool own) {
    // The nine empty fields stand for mines, factories, defence and the three surface and three
    // mining rate columns. With three concentrations and an empty resources field that makes 13,
    // the same as the branch for an own planet, so later columns stay aligned.
    if (!own) {
        // An explored planet shows its mineral concentrations, nothing of its economy.
        fields.resize(fields.size() + 9);
        addMinerals(fields, planet.concentration);
        fields.emplace_back();
        return;
    }
    fields.push_back(number(planet.mines));
    fields.push_back(number(planet.factories));
    // Only reached when the viewer is the owner, so the owner index is valid here.
    const int strength = raceOf(planet.owner).defenceStrength;
    fields.push_back(hundredthsPercentText(coverageHundredths(planet.defences, strength)));
    addMinerals(fields, planet.surface);
    addMinerals(fields, planet.miningRate);
    addMinerals(fields, planet.concentration);
    fields.push_back(number(planet.resources));
}

void addEnvironment(Fields& fields, const Environment& env) {
    fields.push_back(gravityText(env[0]));
    fields.push_back(temperatureText(env[1]));
    fields.push_back(radiationText(env[2]));
}

// Truncated to a whole percent. The guard also keeps a planet the viewer's race cannot live on out
// of the division, and 100LL keeps the product from overflowing an int.
int capacityPercent(const Planet& planet, int hab) {
    if (planet.population <= 0 || hab <= 0) {
        return 0;
    }
    return static_cast<int>(100LL * planet.population / maxPopulation(hab));
}

// Fields 21 to 28. The terraformed value starts from the present environment, not the original,
// and the capacity uses the present value, not the terraformed one.
void addHabitat(Fields& fields, const Planet& planet, int viewer) {
    const Race& race = raceOf(viewer);
    addEnvironment(fields, planet.present);
    addEnvironment(fields, planet.original);
    const Environment best = terraformed(race, planet.present, race.terraform);
    fields.push_back(percentText(habValue(race, best)));
    fields.push_back(percentText(capacityPercent(planet, habValue(race, planet.present))));
}

// Fields 29 to 36: scanners and drivers are only known for one's own planets; a starbase's
// gate can be seen by anyone.
void addInstallations(Fields& fields, const Planet& planet, bool own) {
    // Unknown installations are written as 0, unlike the empty fields addEconomy uses for an
    // unknown economy.
    fields.push_back(number(own ? planet.scanRange : 0));
    fields.push_back(number(own ? planet.penetratingRange : 0));
    fields.push_back(number(own ? planet.driverWarp : 0));
    fields.push_back(number(own ? planet.fleetsInOrbit : 0));
    fields.push_back("0");
    fields.push_back(number(planet.starbase.gateRange));
    fields.push_back(number(planet.starbase.gateMass));
    fields.push_back("0");
}

// The four calls add 7, 13, 8 and 8 fields, matching the 36 entries of kColumns. A field added to
// or dropped from one of them shifts every column after it.
Fields rowFields(const Galaxy& galaxy, int viewer, const Sighting& sighting) {
    const Planet& planet = galaxy.planets[sighting.planet];
    const bool own = planet.owner == viewer;
    Fields fields;
    fields.reserve(kColumns.size());
    addSummary(fields, planet, viewer, sighting.age);
    addEconomy(fields, planet, own);
    addHabitat(fields, planet, viewer);
    addInstallations(fields, planet, own);
    return fields;
}

// Fields are separated by tabs; like the game, no line ends in one.
template <class Strings> std::string joinLine(const Strings& fields, std::size_t count) {
    std::string line;
    // The count may be smaller than the number of fields, which is how rows are cut, but never
    // larger, as the index is not checked.
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            line += '\t';
        }
        line += fields[i];
    }
    return line.append(kLineEnd);
}

// The old style has one length for all rows; in the current style a row about an unowned planet is
// shorter than the header above it.
std::size_t columnsOf(ReportStyle style, const Planet& planet) {
    if (style == ReportStyle::Old) {
        return kOldColumns;
    }
    return planet.owner < 0 ? kUnownedColumns : kColumns.size();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps the CR LF pairs as they are; text mode on Windows would add another CR. A
    // failed open leaves the stream in a failed state, so the check after the write reports that
    // too.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace

std::string mapText(const Galaxy& galaxy) {
    std::string text = "#\tX\tY\tName";
    text.append(kLineEnd);
    // Planet numbers are index + 1, so the order of the vector must not change between the map and
    // the other files.
    for (std::size_t i = 0; i < galaxy.planets.size(); ++i) {
        const Planet& planet = galaxy.planets[i];
        const std::array<std::string, 4> fields{number(static_cast<int>(i + 1)), number(planet.x),
                                                number(planet.y), planet.name};
        text += joinLine(fields, fields.size());
    }
    return text;
}

// Rows follow the order of the sightings, and planets that are not among them get no row.
std::string reportText(const Galaxy& galaxy, int viewer, const std::vector<Sighting>& seen,
                       ReportStyle style) {
    std::string text =
        joinLine(kColumns, style == ReportStyle::Old ? kOldColumns : kColumns.size());
    for (const Sighting& sighting : seen) {
        const Fields fields = rowFields(galaxy, viewer, sighting);
        text += joinLine(fields, columnsOf(style, galaxy.planets[sighting.planet]));
    }
    return text;
}

// A failed write throws and ends the run, leaving the files written before it in place.
void writeGame(const Options& options) {
    Rng rng(options.seed);
    const Galaxy galaxy = makeGalaxy(options, rng);
    std::filesystem::create_directories(options.outDir);
    const std::string map = mapText(galaxy);
    writeFile(options.outDir / (options.base + ".map"), map);
    // The old style produces a single report, seen by the first player, however many players the
    // game has.
    const int reports = options.oldReport ? 1 : options.players;
    const ReportStyle style = options.oldReport ? ReportStyle::Old : ReportStyle::Current;
    const TurnFileGame turnGame{gameIdFor(options.seed), options.year, options.players};
    // Kept beyond its own file because planetDumpOfTurn needs the same bytes again; it stays empty
    // when no turn files are wanted.
    const std::string universeFile =
        options.turnFiles ? universeFileBytes(galaxy, turnGame) : std::string();
    if (options.turnFiles) {
        writeFile(options.outDir / (options.base + ".xy"), universeFile);
    }
    for (int viewer = 0; viewer < reports; ++viewer) {
        // The game writes its extensions in lower case.
        const std::string suffix = options.oldReport ? ".pla" : ".p" + number(viewer + 1);
        // The report and the turn file are built from the same list, so both show the same planets
        // at the same age.
        const std::vector<Sighting> seen = sightingsFor(galaxy, viewer, rng);
        std::string report = reportText(galaxy, viewer, seen, style);
        if (options.turnFiles) {
            const PlayerTurnBytes turn = playerTurnBytes(galaxy, turnGame, viewer, seen);
            const std::string player = number(viewer + 1);
            writeFile(options.outDir / (options.base + ".m" + player), turn.turnFile);
            writeFile(options.outDir / (options.base + ".h" + player), turn.historyFile);
            // The old-style dump is the one a turn file stands for: the game's own of it.
            if (options.oldReport) {
                // Replaces the text built above, so with both options set the .pla file comes from
                // the turn file's bytes.
                report = planetDumpOfTurn(map, universeFile, turn);
            }
        }
        writeFile(options.outDir / (options.base + suffix), report);
    }
    // An explicit 0 switches the fleet file off; the default is never below 2.
    const int fleets =
        options.fleetsPerPlayer.value_or(defaultFleetsPerPlayer(options.planets, options.players));
    if (fleets > 0) {
        // A generator of its own, so that the map and reports stay those of the same seed
        // without fleets.
        Rng fleetRng(options.seed ^ 0x466C656574446D70ull);
        writeFile(options.outDir / (options.base + ".fle"),
                  fleetText(galaxy, options.players, fleets, fleetRng));
    }
}

} // namespace halvorn
