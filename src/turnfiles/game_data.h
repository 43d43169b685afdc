#pragma once

#include "turnfiles/file_blocks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvorn {

// What the game's own files hold, field by field as the game stores them; the rules that
// turn them into the dump's figures live in planet_dump.

// One planet of the universe's table: position, and the index of its name in the game's own
// table of names (which no file of a game holds).
struct UniversePlanet {
    int x = 0;
    int y = 0;
    int nameIndex = 0;

    bool operator==(const UniversePlanet&) const = default;
};

struct GameUniverse {
    GameFileHeader header;
    uint32_t gameId = 0;
    int size = 0;    // 0 tiny .. 4 huge
    int density = 0; // 0 sparse .. 3 packed
    int playerCount = 0;
    int startingDistance = 0;
    uint16_t options = 0;
    std::string gameName;
    // Planet number = index + 1.
    std::vector<UniversePlanet> planets;

    bool operator==(const GameUniverse&) const = default;
};

// One habitability axis on the game's 0..100 scale.
struct HabAxis {
    int centre = 0;
    int low = 0;
    int high = 0;
    bool immune = false;

    bool operator==(const HabAxis&) const = default;
};

// The race's economy, in the game's own units.
struct RaceEconomy {
    int colonistsPerResource = 0; // hundreds of colonists per resource
    int factoryOutput = 0;        // resources of 10 factories
    int factoryCost = 0;
    int factoriesOperated = 0; // per 10 000 colonists
    int mineOutput = 0;        // kT of 10 mines at concentration 100
    int mineCost = 0;
    int minesOperated = 0; // per 10 000 colonists

    bool operator==(const RaceEconomy&) const = default;
};

struct GamePlayer {
    int index = 0;
    int shipDesignCount = 0;
    int starbaseDesignCount = 0;
    // In the file's own player's block: its planet and fleet blocks.
    int planetBlockCount = 0;
    int fleetBlockCount = 0;
    int logo = 0;
    // Only the file's own player carries the race's full data.
    bool fullData = false;
    int homeworld = -1;                    // 0-based planet id
    std::array<HabAxis, 3> habitability{}; // gravity, temperature, radiation
    int growthRate = 0;
    std::array<int, 6>
        techLevels{}; // energy, weapons, propulsion, construction, electronics, biotech
    int researchBudget = 0;
    RaceEconomy economy;
    int primaryTrait = 0;
    uint16_t lesserTraits = 0;
    std::string raceName;
    std::string racePluralName;

    bool operator==(const GamePlayer&) const = default;
};

// One production item: a standard item (auto mines, factory, ...) or a design.
struct QueueItem {
    static constexpr int StandardKind = 2;
    static constexpr int DesignKind = 4;
    int id = 0;
    int count = 0;
    int percentDone = 0;
    int kind = 0;

    bool operator==(const QueueItem&) const = default;
};

struct GamePlanet {
    int id = 0;     // 0-based, into the universe's table
    int owner = -1; // player index, -1 for nobody
    bool full = false;
    int detail = 0;
    uint16_t flags = 0;
    bool homeworld = false;
    bool hasStarbase = false;

    bool hasEnvironment = false;
    std::array<int, 3> concentrations{}; // ironium, boranium, germanium
    std::array<int, 3> environment{};    // gravity, temperature, radiation, 0..100
    std::optional<std::array<int, 3>> originalEnvironment;
    bool hasEstimate = false;
    int populationEstimate = 0; // colonists
    int defenceEstimate = 0;    // sixteenths

    bool hasSurface = false;
    std::array<int64_t, 3> surfaceMinerals{}; // kT
    int64_t population = 0;                   // colonists

    bool hasInstallations = false;
    int mines = 0;
    int factories = 0;
    int defences = 0;
    int scanner = 0;
    bool leftoverToResearch = false;

    int starbaseDesign = -1;
    std::optional<int> route;
    // The turn of the report, in the history file.
    std::optional<int> reportTurn;

    bool hasQueue = false;
    std::vector<QueueItem> queue;

    bool operator==(const GamePlanet&) const = default;
};

struct DesignSlot {
    int category = 0;
    int part = 0;
    int count = 0;

    bool operator==(const DesignSlot&) const = default;
};

struct GameDesign {
    // Assigned by the order of the design blocks, which name no owner; -1 when unassigned.
    int owner = -1;
    int number = 0;
    bool starbase = false;
    bool full = false;
    bool received = false;
    int hull = 0;
    int picture = 0;
    int armour = 0;
    int mass = 0;
    int turnDesigned = 0;
    uint32_t built = 0;
    uint32_t existing = 0;
    std::vector<DesignSlot> slots;
    std::string name;

    bool operator==(const GameDesign&) const = default;
};

struct Waypoint {
    static constexpr int PlanetTarget = 1;
    static constexpr int FleetTarget = 2;
    static constexpr int SpaceTarget = 4;
    int x = 0;
    int y = 0;
    int target = 0; // planet or fleet id, by targetKind
    int warp = 0;
    int task = 0;
    int targetKind = 0;
    std::string taskData; // 10 bytes on a waypoint with a task

    bool operator==(const Waypoint&) const = default;
};

struct GameFleet {
    int id = 0; // 0-based; shown as id + 1
    int owner = 0;
    bool full = false;
    int detail = 0;
    uint8_t flags = 0;
    int planet = -1; // orbited planet id, -1 in space
    int x = 0;
    int y = 0;
    std::array<int, 16> shipCounts{}; // by design number
    bool hasCargo = false;
    std::array<int64_t, 5> cargo{}; // ironium, boranium, germanium, colonists, fuel
    int battlePlan = 0;
    int waypointCount = 0;
    // Seen fleets: their motion.
    int dx = 0;
    int dy = 0;
    int warp = 0;
    uint32_t mass = 0;
    std::vector<Waypoint> waypoints; // the first is where the fleet is now
    std::optional<std::string> name;

    bool operator==(const GameFleet&) const = default;
};

struct BattlePlan {
    int number = 0;
    std::string name;

    bool operator==(const BattlePlan&) const = default;
};

struct GameScore {
    int player = 0;
    int turn = 0;
    int score = 0;
    uint32_t resources = 0;
    int planets = 0;
    int starbases = 0;
    int unarmedShips = 0;
    int escortShips = 0;
    int capitalShips = 0;
    int techLevels = 0;

    bool operator==(const GameScore&) const = default;
};

// A player's turn file or history file.
struct GameTurn {
    GameFileHeader header;
    std::vector<GamePlayer> players;
    std::vector<GamePlanet> planets; // in file order
    std::vector<GameDesign> designs;
    std::vector<GameFleet> fleets;
    std::vector<BattlePlan> battlePlans;
    std::vector<GameScore> scores;

    bool operator==(const GameTurn&) const = default;
};

struct WaypointOrder {
    enum class Kind { Add, Change, Delete };
    Kind kind = Kind::Add;
    int fleet = 0;
    int index = 0;
    Waypoint waypoint;

    bool operator==(const WaypointOrder&) const = default;
};

// A player's order file: the orders given this turn that the reader applies.
struct GameOrders {
    GameFileHeader header;
    std::vector<WaypointOrder> waypointOrders;

    bool operator==(const GameOrders&) const = default;
};

} // namespace halvorn
