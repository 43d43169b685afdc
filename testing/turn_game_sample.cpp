/*
 * Makes a small two-player game in memory: a universe of six planets, a turn and a history seen by
 * player 0, and that player's orders. The parts are built separately but refer to each other by
 * planet id, fleet id, design number and coordinates, so a change to one usually needs a matching
 * change in another. A planet's id is its position in the universe's list. The rival's version is
 * made by altering a finished sample, and the map text is derived from whatever universe is passed
 * in.
 */
#include "testing/turn_game_sample.h"

#include "testing/game_file_writer.h"

#include <array>

namespace halvorn::test {

namespace {

constexpr std::array<const char*, 6> SampleNames = {"Alpha", "Tiger's Tail", "007",
                                                    "Dive",  "Basket Case",  "Zed"};

GameUniverse sampleUniverse() {
    GameUniverse universe;
    universe.header = MakeHeader(GameFileKind::Universe, SampleGameId, 0, 31, 1047);
    universe.gameId = SampleGameId;
    universe.size = 1;
    universe.density = 2;
    universe.playerCount = 2;
    universe.options = 0xA5;
    universe.gameName = "Test Bed";
    // X rises along the list, so the steps the planet table stores, starting from 1000, are 10,
    // 40, 50, 80, 70 and 50, none of them negative.
    const std::array<std::array<int, 2>, 6> places = {
        {{1010, 1200}, {1050, 1300}, {1100, 1250}, {1180, 1400}, {1250, 1100}, {1300, 1500}}};
    for (std::size_t i = 0; i < places.size(); ++i)
        universe.planets.push_back({places[i][0], places[i][1], static_cast<int>(i) * 7});
    return universe;
}

// The counts agree with what sampleTurn holds: two ship designs and one starbase design of this
// player, four planets in all and this player's two fleets. Change them together.
GamePlayer ownPlayer() {
    GamePlayer player;
    player.index = 0;
    player.shipDesignCount = 2;
    player.starbaseDesignCount = 1;
    player.planetBlockCount = 4;
    player.fleetBlockCount = 2;
    player.fullData = true;
    player.homeworld = 0;
    player.habitability = {{{60, 20, 100, false}, {50, 15, 85, false}, {255, 255, 255, true}}};
    player.growthRate = 15;
    player.techLevels = {10, 5, 6, 7, 8, 9};
    player.researchBudget = 15;
    player.economy = {10, 12, 8, 10, 12, 3, 11};
    player.raceName = "Tester";
    player.racePluralName = "Testers";
    return player;
}

// Known only in outline: fullData is left at its default, and the design counts match the one ship
// design and one starbase design that sampleTurn gives to player 1.
GamePlayer otherPlayer() {
    GamePlayer player;
    player.index = 1;
    player.shipDesignCount = 1;
    player.starbaseDesignCount = 1;
    player.logo = 5;
    player.raceName = "Rival";
    player.racePluralName = "Rivals";
    return player;
}

// The homeworld gets the starbase and defences, the other planet a route instead. The population
// estimate is the same 800000 for both and is not derived from population.
GamePlanet ownPlanet(int id, bool homeworld) {
    GamePlanet planet;
    planet.id = id;
    planet.owner = 0;
    planet.full = true;
    planet.detail = 7;
    planet.flags = 1 << 8;
    planet.homeworld = homeworld;
    planet.hasEnvironment = true;
    planet.concentrations =
        homeworld ? std::array<int, 3>{15, 40, 70} : std::array<int, 3>{53, 53, 53};
    planet.environment = {60, 45, 30};
    planet.originalEnvironment = std::array<int, 3>{58, 45, 30};
    planet.hasEstimate = true;
    planet.populationEstimate = 800000;
    planet.hasSurface = true;
    // 70000 does not fit in 16 bits, so the amounts are not all of one width.
    planet.surfaceMinerals = {9472, 9465, 70000};
    planet.population = homeworld ? 1127700 : 825100;
    planet.hasInstallations = true;
    planet.mines = homeworld ? 1168 : 523;
    planet.factories = homeworld ? 1127 : 509;
    planet.defences = homeworld ? 10 : 0;
    planet.scanner = homeworld ? 4 : 31;
    planet.hasStarbase = homeworld;
    planet.starbaseDesign = homeworld ? 0 : -1;
    planet.hasQueue = true;
    planet.queue = {{3, 1, 0, QueueItem::StandardKind}, {0, 1, 0, QueueItem::StandardKind}};
    if (!homeworld)
        planet.route = 2;
    // Must come last: the flag word is matched to the parts set above, and a part added later
    // would not be in it.
    return WithConsistentFlags(planet);
}

// An owner of -1 stands for an unowned planet, which gets no estimates and no starbase. A caller
// that adds parts to the result has to run WithConsistentFlags again, as sampleHistory does for
// planet 5.
GamePlanet seenPlanet(int id, int owner, std::array<int, 3> environment) {
    GamePlanet planet;
    planet.id = id;
    planet.owner = owner;
    planet.detail = 3;
    planet.flags = 1 << 8;
    planet.hasEnvironment = true;
    planet.concentrations = {100, 80, 60};
    planet.environment = environment;
    if (owner >= 0) {
        planet.hasEstimate = true;
        planet.populationEstimate = 123200;
        planet.defenceEstimate = 3;
        planet.hasStarbase = true;
        planet.starbaseDesign = 0;
    }
    return WithConsistentFlags(planet);
}

// A full design carries armour, build counts and slots, any other just a mass. The owner is not
// set here; sampleTurn fills it in by position.
GameDesign design(const char* name, int number, bool starbase, bool full) {
    GameDesign made;
    made.number = number;
    made.starbase = starbase;
    made.full = full;
    made.hull = starbase ? 32 : 4;
    made.name = name;
    if (full) {
        made.armour = 20;
        made.turnDesigned = 1;
        made.built = 3;
        made.existing = 2;
        made.slots = {{1, 2, 1}, {16, 1, 1}};
    } else {
        made.mass = 120;
    }
    return made;
}

Waypoint waypointAt(int x, int y, int target, int targetKind, int warp) {
    Waypoint waypoint;
    waypoint.x = x;
    waypoint.y = y;
    waypoint.target = target;
    waypoint.targetKind = targetKind;
    waypoint.warp = warp;
    return waypoint;
}

void addFleets(GameTurn& turn) {
    GameFleet scout;
    scout.id = 0;
    scout.owner = 0;
    scout.full = true;
    scout.detail = 7;
    scout.flags = 0x21;
    scout.planet = 0;
    scout.x = 1010;
    scout.y = 1200;
    scout.shipCounts[1] = 1;
    scout.hasCargo = true;
    scout.cargo = {0, 0, 0, 0, 245};
    scout.waypointCount = 1;
    scout.waypoints = {waypointAt(1010, 1200, 0, Waypoint::PlanetTarget, 0)};
    // Copying the scout carries over the owner, full, detail and hasCargo; what differs is
    // replaced below.
    GameFleet miners = scout;
    miners.id = 1;
    miners.flags = 0x01;
    miners.planet = -1;
    miners.x = 1150;
    miners.y = 1300;
    // Without this reset the scout's single ship of design 1 would stay in the fleet beside the
    // 300 of design 0.
    miners.shipCounts = {};
    miners.shipCounts[0] = 300;
    miners.cargo = {10, 0, 200, 70000, 1400};
    miners.waypointCount = 2;
    Waypoint mining = waypointAt(1180, 1400, 3, Waypoint::PlanetTarget, 5);
    mining.task = 3;
    mining.taskData = std::string(10, '\0');
    // The first waypoint is the fleet's own position in space, the second the place of planet 3.
    // waypointCount above has to equal the length of this list.
    miners.waypoints = {waypointAt(1150, 1300, 0, Waypoint::SpaceTarget, 0), mining};
    miners.name = "Dive Miners";
    GameFleet rival;
    rival.id = 4;
    rival.owner = 1;
    rival.detail = 3;
    // The position below is that of planet 4, which player 1 owns.
    rival.planet = 4;
    rival.x = 1250;
    rival.y = 1100;
    rival.shipCounts[0] = 2;
    rival.dx = -3;
    rival.dy = 4;
    rival.warp = 6;
    rival.mass = 150;
    turn.fleets = {scout, miners, rival};
}

GameTurn sampleTurn() {
    GameTurn turn;
    turn.header = MakeHeader(GameFileKind::Turn, SampleGameId, SampleTurn, 0, 1553);
    turn.players = {ownPlayer(), otherPlayer()};
    // Planets 1 and 5 are left out here and appear only in the history, while planet 3 is in both.
    turn.planets = {ownPlanet(0, true), ownPlanet(2, false), seenPlanet(3, -1, {90, 10, 50}),
                    seenPlanet(4, 1, {40, 50, 60})};
    turn.designs = {design("Long Range Scout", 0, false, true),
                    design("Cotton Picker", 1, false, true),
                    design("Smaugarian Peeping Tom", 0, false, false),
                    design("Starbase", 0, true, true), design("Fortress", 0, true, false)};
    // Ship designs of both players come before the starbase designs, so positions 2 and 4 are
    // player 1's. Inserting a design shifts these positions.
    for (std::size_t i = 0; i < turn.designs.size(); ++i)
        turn.designs[i].owner = (i == 2 || i == 4) ? 1 : 0;
    addFleets(turn);
    turn.battlePlans = {{0, "Default"}, {1, "Kill Starbase"}};
    GameScore score;
    score.player = 0;
    score.turn = 1;
    score.score = 838;
    score.resources = 17022;
    // Two planets and one starbase, as the two ownPlanet calls give player 0.
    score.planets = 2;
    score.starbases = 1;
    score.unarmedShips = 6;
    score.escortShips = 2;
    // The sum of ownPlayer's levels: 10 + 5 + 6 + 7 + 8 + 9 = 45.
    score.techLevels = 45;
    turn.scores = {score};
    return turn;
}

GameTurn sampleHistory() {
    GameTurn history;
    history.header = MakeHeader(GameFileKind::History, SampleGameId, SampleTurn - 1, 0, 1220);
    GamePlanet remembered = seenPlanet(1, -1, {10, 95, 50});
    remembered.reportTurn = 45;
    // Planet 3 is also in the turn, with environment 90, 10, 50, so the two reports can be told
    // apart.
    GamePlanet older = seenPlanet(3, -1, {80, 20, 50});
    older.reportTurn = 40;
    GamePlanet mined = seenPlanet(5, -1, {50, 50, 50});
    mined.detail = 4;
    mined.hasSurface = true;
    mined.surfaceMinerals = {120, 0, 3000};
    mined.reportTurn = 48;
    // The flags of mined are settled again because its surface minerals were added after
    // seenPlanet had done so.
    history.planets = {remembered, older, WithConsistentFlags(mined)};
    GameScore score;
    score.player = 0;
    score.turn = SampleTurn - 1;
    score.score = 800;
    score.resources = 16000;
    history.scores = {score};
    return history;
}

// Both orders fit addFleets. Fleet 0 has only waypoint 0, so index 1 adds one at the end, at
// planet 2. Fleet 1 already has a waypoint 1, which is moved from planet 3 to planet 5.
GameOrders sampleOrders() {
    GameOrders orders;
    orders.header = MakeHeader(GameFileKind::Orders, SampleGameId, SampleTurn, 0, 1582);
    WaypointOrder go;
    go.kind = WaypointOrder::Kind::Add;
    go.fleet = 0;
    go.index = 1;
    go.waypoint = waypointAt(1100, 1250, 2, Waypoint::PlanetTarget, 9);
    WaypointOrder redirect;
    redirect.kind = WaypointOrder::Kind::Change;
    redirect.fleet = 1;
    redirect.index = 1;
    redirect.waypoint = waypointAt(1300, 1500, 5, Waypoint::PlanetTarget, 6);
    orders.waypointOrders = {go, redirect};
    return orders;
}

} // namespace

TurnGameSample MakeTurnGameSample() {
    return {sampleUniverse(), sampleTurn(), sampleHistory(), sampleOrders()};
}

// Turns the sample to player 1's side: headers, full data and fleet detail change over, and the
// orders are emptied. Planets, designs and scores stay as they were for player 0.
TurnGameSample MakeRivalTurnSample() {
    TurnGameSample sample = MakeTurnGameSample();
    sample.turn.header.player = 1;
    sample.history.header.player = 1;
    sample.orders = GameOrders{};
    std::swap(sample.turn.players[0].fullData, sample.turn.players[1].fullData);
    GamePlayer& rival = sample.turn.players[1];
    // otherPlayer sets neither of these, so player 0's values are borrowed to go with the full
    // data.
    rival.habitability = sample.turn.players[0].habitability;
    rival.economy = sample.turn.players[0].economy;
    rival.homeworld = 4;
    for (GameFleet& fleet : sample.turn.fleets) {
        const bool rivals = fleet.owner == 1;
        fleet.full = rivals;
        fleet.detail = rivals ? 7 : 3;
        fleet.hasCargo = rivals;
        fleet.waypoints.clear();
        if (rivals)
            fleet.waypoints = {
                waypointAt(fleet.x, fleet.y, fleet.planet, Waypoint::PlanetTarget, 0)};
        // Taken from the rebuilt list so that the two agree: 1 for the rival fleet, 0 for the
        // others.
        fleet.waypointCount = static_cast<int>(fleet.waypoints.size());
    }
    return sample;
}

// X never falls and stays below 2600: four planets get 1000, 1400, 1800 and 2200. Y jumps about,
// starting 1000, 2519, 2438, and repeats only after 1600 planets. With a count of 0 the loop does
// not run, so nothing is divided by it.
void SpreadSamplePlanets(GameUniverse& universe, int planets) {
    universe.planets.clear();
    for (int i = 0; i < planets; ++i)
        universe.planets.push_back(
            {1000 + (i * 1600) / planets, 1000 + (i * 7919) % 1600, i % 999});
}

// Rows are numbered from 1 while planet ids start at 0, so planet 0 of the sample becomes row 1
// with 1010, 1200 and Alpha. The six names are used in rotation, which makes row 7 of a larger
// universe Alpha again: names are then no longer unique.
std::string SampleMapText(const GameUniverse& universe) {
    std::string text = "#\tX\tY\tName\r\n";
    for (std::size_t i = 0; i < universe.planets.size(); ++i)
        text += std::to_string(i + 1) + "\t" + std::to_string(universe.planets[i].x) + "\t" +
                std::to_string(universe.planets[i].y) + "\t" + SampleNames[i % SampleNames.size()] +
                "\r\n";
    return text;
}

} // namespace halvorn::test
