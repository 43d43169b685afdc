/*
 * Builds the turn's own files in memory from a generated galaxy, and an old-style planet dump from
 * those files. universeFileBytes stores the positions; playerTurnBytes turns one player's
 * sightings into a turn file and a history file, with planet blocks built by seenPlanet and
 * extended by ownPlanet. Starbase designs are numbered once per call by starbaseDesigns, and
 * planets and design blocks both rely on that numbering. planetDumpOfTurn then reads the finished
 * bytes back, so it needs the universe file and both player files of the same game.
 */
#include "turn_files.h"

#include "races.h"
#include "testing/game_file_writer.h"
#include "turnfiles/game_files.h"
#include "turnfiles/planet_dump.h"
#include "turnfiles/player_turn.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace halvorn {

namespace {

constexpr int kFirstYear = 2400;
// Stands in for the player in the universe file's header, since that file belongs to no single
// player; it lies above every player index, which ends at 15.
constexpr int kNobody = 31;
constexpr int kFullDetail = 7;
constexpr int kSeenDetail = 3;
constexpr int kNoScanner = 31;
// Every planet with a scan range gets this one id, whatever the range is.
constexpr int kSomeScanner = 4;
// Bit 8 of a planet block's flags is set on every planet block the game writes.
constexpr uint16_t kAlwaysSet = 1 << 8;

// One economy for every race: the game's defaults.
constexpr RaceEconomy kEconomy{10, 10, 10, 10, 10, 5, 10};

// The queue items the generator's queues stand for, by the name the report shows; a name the
// game has no standard item for leaves the queue empty.
struct QueueName {
    std::string_view name;
    int id;
};
// The ids have gaps, so they are stored with the names and not taken from the array position.
constexpr std::array<QueueName, 6> kQueueItems{{{"Mines", 0},
                                                {"Factories", 1},
                                                {"Defenses", 2},
                                                {"Alchemy", 3},
                                                {"Terraform", 5},
                                                {"Scanner", 27}}};

int turnOf(const TurnFileGame& game) {
    return game.year - kFirstYear;
}

// Distinct salts per file, as the game's own files have.
int saltFor(const TurnFileGame& game, int player, int kind) {
    // The mask keeps 11 bits. For players 0 to 15 and the kinds used here (0 universe, 3 turn, 4
    // history) the added part is different for each file and at most 97 * 15 + 31 * 4 = 1579,
    // below 2048, so the salts within one game cannot collide. More players or new kinds need this
    // checked again.
    return static_cast<int>((game.gameId >> 3) + 97u * static_cast<unsigned>(player) +
                            31u * static_cast<unsigned>(kind)) &
           0x7FF;
}

// A race stronger in defence has the higher energy level, as the game's defences grow with it.
int energyLevelOf(const Race& race) {
    // The limits are in hundredths of a percent: a strength of 200, or 2%, gives level 5.
    return race.defenceStrength < 150   ? 0
           : race.defenceStrength < 250 ? 5
           : race.defenceStrength < 350 ? 10
                                        : 16;
}

std::vector<QueueItem> queueOf(const std::string& text) {
    // The generator's form: a mark and a count in six characters, then the item's name.
    if (text.size() <= 6 || text[0] != '*')
        return {};
    // For "*   25Mines" the name starts at index 6 and the count is read from indexes 2 to 5,
    // giving item 0 with count 25.
    const std::string_view name = std::string_view(text).substr(6);
    const auto item = std::find_if(kQueueItems.begin(), kQueueItems.end(),
                                   [name](const QueueName& known) { return known.name == name; });
    if (item == kQueueItems.end())
        return {};
    // stoi skips the padding blanks but throws if the field holds no digits. Unknown names have
    // already returned above.
    const int count = std::stoi(text.substr(2, 4));
    return {{item->id, count, 0, QueueItem::StandardKind}};
}

// Each player's starbase designs: every design name its planets show, in planet order.
std::vector<std::vector<std::string>> starbaseDesigns(const Galaxy& galaxy, int players) {
    std::vector<std::vector<std::string>> designs(static_cast<std::size_t>(players));
    for (const Planet& planet : galaxy.planets) {
        if (planet.owner < 0 || planet.owner >= players || planet.starbase.design.empty())
            continue;
        std::vector<std::string>& own = designs[static_cast<std::size_t>(planet.owner)];
        // A design's place in this list is its number, so duplicates are dropped and the first
        // sighting fixes the order: planets showing A, B, A give A number 0 and B number 1.
        if (std::find(own.begin(), own.end(), planet.starbase.design) == own.end())
            own.push_back(planet.starbase.design);
    }
    return designs;
}

// The planet needs an owner within the player count the lists were built for, and a starbase
// design. A design not in the list would give the list's size, one past the last valid number.
int designNumber(const std::vector<std::vector<std::string>>& designs, const Planet& planet) {
    const std::vector<std::string>& own = designs[static_cast<std::size_t>(planet.owner)];
    return static_cast<int>(std::find(own.begin(), own.end(), planet.starbase.design) -
                            own.begin());
}

GamePlayer playerBlock(const Galaxy& galaxy, int index, bool own, int starbases) {
    const Race& race = raceOf(index);
    GamePlayer player;
    player.index = index;
    player.starbaseDesignCount = starbases;
    player.raceName = std::string(race.name);
    player.racePluralName = std::string(race.name);
    player.logo = index % 16;
    // Of other players the viewer's file holds only names, logo and the number of starbase
    // designs.
    if (!own)
        return player;
    player.fullData = true;
    // Counts all planets of the player, while the blocks themselves come from the sightings, so
    // the two agree only if the sightings hold each own planet at age 0.
    player.planetBlockCount = static_cast<int>(planetsOf(galaxy, index).size());
    player.homeworld = galaxy.homes[static_cast<std::size_t>(index)];
    for (int axis = 0; axis < kAxes; ++axis)
        player.habitability[axis] = {idealOf(race, axis), race.low[axis], race.high[axis],
                                     isImmune(race, axis)};
    player.growthRate = 15;
    player.techLevels = {energyLevelOf(race), 3, 3, 3, 3, 3};
    player.researchBudget = 15;
    player.economy = kEconomy;
    return player;
}

// What every report of the planet holds: its environment and concentrations, and of an owned
// planet the owner's estimate of its people and its starbase.
GamePlanet seenPlanet(const Planet& planet, int id,
                      const std::vector<std::vector<std::string>>& designs, int population) {
    // The population comes from the caller because the history wants an aged estimate and the turn
    // file the current figure.
    GamePlanet seen;
    seen.id = id;
    seen.owner = planet.owner;
    seen.detail = kSeenDetail;
    seen.flags = kAlwaysSet;
    seen.hasEnvironment = true;
    // Concentrations above 100 are written as 100.
    for (int mineral = 0; mineral < 3; ++mineral)
        seen.concentrations[mineral] = std::min(100, planet.concentration[mineral]);
    seen.environment = planet.present;
    if (planet.owner >= 0) {
        seen.hasEstimate = true;
        seen.populationEstimate = population;
        seen.hasStarbase = !planet.starbase.design.empty();
        // -1 marks a planet without starbase; designNumber must not be asked about an empty
        // design.
        seen.starbaseDesign = seen.hasStarbase ? designNumber(designs, planet) : -1;
    }
    return seen;
}

GamePlanet ownPlanet(const Galaxy& galaxy, const Planet& planet, int id,
                     const std::vector<std::vector<std::string>>& designs) {
    // Starts from the block other players would get and adds the owner's details, so the detail
    // level set there is overwritten below. The planet must have an owner, as its home is looked
    // up by that index.
    GamePlanet own = seenPlanet(planet, id, designs, planet.population);
    own.full = true;
    own.detail = kFullDetail;
    own.homeworld = galaxy.homes[static_cast<std::size_t>(planet.owner)] == id;
    // Written only where the environment has been changed; otherwise the field keeps its default.
    if (planet.original != planet.present)
        own.originalEnvironment = planet.original;
    own.hasSurface = true;
    for (int mineral = 0; mineral < 3; ++mineral)
        own.surfaceMinerals[mineral] = planet.surface[mineral];
    own.population = planet.population;
    own.hasInstallations = true;
    own.mines = planet.mines;
    own.factories = planet.factories;
    own.defences = planet.defences;
    own.scanner = planet.scanRange > 0 ? kSomeScanner : kNoScanner;
    own.hasQueue = true;
    own.queue = queueOf(planet.queue);
    // Comes last, since fields set on the block afterwards would not be in the returned copy.
    return test::WithConsistentFlags(own);
}

// Older reports saw fewer people, as the generator's dumps show them.
int populationSeen(const Planet& planet, int age) {
    // Divides first, so the estimate is built from whole hundreds: 12345 people seen 3 years ago
    // give 123 * 85 = 10455. From age 20 on the factor is 0, and max keeps it from going negative.
    return planet.population / 100 * std::max(0, 100 - 5 * age);
}

} // namespace

std::uint32_t gameIdFor(std::uint64_t seed) {
    // The mask keeps 31 bits, so the id also fits a signed int. Seed 1 gives 506992127; seeds that
    // differ by a multiple of 2^31 share an id.
    return static_cast<std::uint32_t>((seed * 2654435761u + 40014u) & 0x7FFFFFFF);
}

std::string universeFileBytes(const Galaxy& galaxy, const TurnFileGame& game) {
    GameUniverse universe;
    universe.header =
        test::MakeHeader(GameFileKind::Universe, game.gameId, 0, kNobody, saltFor(game, 0, 0));
    universe.gameId = game.gameId;
    // Size classes step by 400 light-years: 400 gives 0, 800 gives 1, 2000 and more give 4. Widths
    // below 400 would give -1 and are clamped to 0.
    universe.size = std::clamp(galaxy.width / 400 - 1, 0, 4);
    universe.density = 1;
    universe.playerCount = game.players;
    universe.startingDistance = 1;
    universe.gameName = "Halvorn Sample";
    // The first step is measured from 1000, so the first planet's X must lie in 1000 to 2023.
    // Planets must already be sorted by rising X; equal values are a step of 0.
    int previousX = 1000;
    for (std::size_t i = 0; i < galaxy.planets.size(); ++i) {
        const Planet& planet = galaxy.planets[i];
        // The game's table holds each X as a step of 0..1023 from the one before, Y in 12 bits.
        if (planet.x < previousX || planet.x - previousX > 1023 || planet.y < 0 || planet.y > 4095)
            throw std::runtime_error("the universe file cannot hold planet " +
                                     std::to_string(i + 1) + "'s position");
        previousX = planet.x;
        // The third value starts again at 0 after every 1000 planets, so it is not unique in
        // larger universes.
        universe.planets.push_back({planet.x, planet.y, static_cast<int>(i % 1000)});
    }
    return test::WriteUniverseFile(universe);
}

PlayerTurnBytes playerTurnBytes(const Galaxy& galaxy, const TurnFileGame& game, int viewer,
                                const std::vector<Sighting>& seen) {
    const int turn = turnOf(game);
    // Covers the whole galaxy, not just the planets seen, so design numbers are the same for every
    // viewer.
    const std::vector<std::vector<std::string>> designs = starbaseDesigns(galaxy, game.players);
    GameTurn now;
    now.header =
        test::MakeHeader(GameFileKind::Turn, game.gameId, turn, viewer, saltFor(game, viewer, 3));
    GameTurn history;
    history.header = test::MakeHeader(GameFileKind::History, game.gameId, turn, viewer,
                                      saltFor(game, viewer, 4));
    for (int p = 0; p < game.players; ++p)
        now.players.push_back(playerBlock(
            galaxy, p, p == viewer, static_cast<int>(designs[static_cast<std::size_t>(p)].size())));
    for (const Sighting& sighting : seen) {
        const Planet& planet = galaxy.planets[static_cast<std::size_t>(sighting.planet)];
        // The history gets the short form even of the viewer's own planets; their full details go
        // into the turn file alone.
        GamePlanet remembered =
            seenPlanet(planet, sighting.planet, designs, populationSeen(planet, sighting.age));
        // In 2420, turn 20, a planet last seen 3 years ago gets report turn 17.
        remembered.reportTurn = turn - sighting.age;
        // The history remembers every planet; this year's report of it is in the turn file.
        history.planets.push_back(test::WithConsistentFlags(remembered));
        if (sighting.age > 0)
            continue;
        now.planets.push_back(planet.owner == viewer
                                  ? ownPlanet(galaxy, planet, sighting.planet, designs)
                                  : test::WithConsistentFlags(seenPlanet(
                                        planet, sighting.planet, designs, planet.population)));
    }
    // Every player's starbase designs, after the ship designs (of which there are none).
    for (int p = 0; p < game.players; ++p) {
        const std::vector<std::string>& own = designs[static_cast<std::size_t>(p)];
        // The number must be the list index, because planet blocks refer to their starbase by it.
        for (std::size_t number = 0; number < own.size(); ++number) {
            GameDesign design;
            design.owner = p;
            design.number = static_cast<int>(number);
            design.starbase = true;
            design.full = p == viewer;
            design.hull = 32;
            design.name = own[number];
            // Designs of other players are not full and carry a mass instead.
            if (!design.full)
                design.mass = 500;
            now.designs.push_back(design);
        }
    }
    now.battlePlans = {{0, "Default"}};
    return {test::WriteTurnFile(now), test::WriteHistoryFile(history)};
}

std::string planetDumpOfTurn(const std::string& mapText, const std::string& universeFile,
                             const PlayerTurnBytes& turn) {
    const TurnFileNames names;
    Result<GameUniverse> universe = ReadUniverseFile(universeFile, names.universe);
    Result<GameTurn> now = ReadTurnFile(turn.turnFile, names.turn);
    Result<GameTurn> history = ReadHistoryFile(turn.historyFile, names.history);
    // Each entry is null when its file was read well, so the first real problem throws. This must
    // come before the three results are dereferenced below.
    for (const std::string* problem :
         {universe ? nullptr : &universe.reason(), now ? nullptr : &now.reason(),
          history ? nullptr : &history.reason()})
        if (problem)
            throw std::runtime_error("the turn files written do not read back: " + *problem);
    Result<PlayerTurn> game = CombineTurnFiles(names, *universe, *now, *history, std::nullopt);
    if (!game)
        throw std::runtime_error("the turn files written do not go together: " + game.reason());
    Result<std::string> dump = MakePlanetDumpText(*game, ReadMapFile(mapText), "Game.map");
    if (!dump)
        throw std::runtime_error("no planet dump of the turn: " + dump.reason());
    return *dump;
}

} // namespace halvorn
