/*
 * Decodes single revealed blocks into the game data structures. Each parser moves a BlockBytes
 * cursor from front to back, so reads must stay in stored order and unused fields must still be
 * consumed, or later fields shift. Flags, detail levels and lengths read early decide which
 * sections follow. A final endsExactly check turns a wrong layout into false, by which time the
 * output structure may already be partly filled.
 */
#include "turnfiles/game_blocks.h"

#include "turnfiles/block_bytes.h"

namespace halvorn {

namespace {

// The planet's owner field is five bits wide; this value is turned into -1.
constexpr int NobodyOwner = 31;
constexpr int WaypointSize = 8;
constexpr int TaskDataSize = 10;
// Detail 7 brings cargo, damage, battle plan and waypoint count; detail 4 brings cargo followed by
// the motion fields of a sighting.
constexpr int OwnFleetDetail = 7;
constexpr int SeenWithCargoDetail = 4;

namespace planet_flag {
// The low seven bits are a number, not separate flags.
constexpr uint16_t DetailMask = 0x7F;
constexpr uint16_t Homeworld = 1 << 7;
constexpr uint16_t Starbase = 1 << 9;
constexpr uint16_t OriginalEnvironment = 1 << 10;
constexpr uint16_t Installations = 1 << 11;
constexpr uint16_t SurfaceMinerals = 1 << 13;
constexpr uint16_t Route = 1 << 14;
} // namespace planet_flag

std::array<int, 3> readAxes(BlockBytes& bytes) {
    std::array<int, 3> axes{};
    for (int& axis : axes)
        axis = bytes.u8();
    return axes;
}

// Stored by figure, not by axis: three centres, then three lows, then three highs, hence three
// loops.
void readHabitability(BlockBytes& bytes, GamePlayer& player) {
    for (HabAxis& axis : player.habitability)
        axis.centre = bytes.u8();
    for (HabAxis& axis : player.habitability)
        axis.low = bytes.u8();
    for (HabAxis& axis : player.habitability) {
        // Read as signed so that a byte of 255 becomes -1 and marks immunity; the field itself
        // keeps the unsigned 255.
        auto high = static_cast<int8_t>(bytes.u8());
        axis.high = static_cast<uint8_t>(high);
        // An immune race stores no range: a centre beyond the scale, or no upper limit.
        axis.immune = axis.centre > 100 || high < 0;
    }
}

// Stands only in blocks with full data. It takes 105 bytes up to and including the relations
// count, then as many bytes as that count says, so the race names after it have no fixed place.
void readRaceData(BlockBytes& bytes, GamePlayer& player) {
    player.homeworld = bytes.s16();
    bytes.take(6); // rank, password hash
    readHabitability(bytes, player);
    player.growthRate = bytes.u8();
    for (int& level : player.techLevels)
        level = bytes.u8();
    bytes.take(24); // research points toward the next levels
    player.researchBudget = bytes.u8();
    bytes.take(5); // research fields, unknown
    RaceEconomy& economy = player.economy;
    for (int* figure : {&economy.colonistsPerResource, &economy.factoryOutput, &economy.factoryCost,
                        &economy.factoriesOperated, &economy.mineOutput, &economy.mineCost,
                        &economy.minesOperated})
        *figure = bytes.u8();
    bytes.take(7); // leftover points, research costs
    player.primaryTrait = bytes.u8();
    bytes.take(1);
    player.lesserTraits = bytes.u16();
    bytes.take(32); // race flags, player state, default production
    std::size_t relations = bytes.u8();
    bytes.take(relations);
}

void readEnvironment(BlockBytes& bytes, GamePlanet& planet) {
    // Three two-bit lengths give the size of a run to skip: 0x15 holds 1, 1 and 1, so three bytes
    // are passed over.
    uint8_t lengths = bytes.u8();
    bytes.take((lengths & 3) + ((lengths >> 2) & 3) + ((lengths >> 4) & 3));
    planet.hasEnvironment = true;
    planet.concentrations = readAxes(bytes);
    planet.environment = readAxes(bytes);
    if (planet.flags & planet_flag::OriginalEnvironment)
        planet.originalEnvironment = readAxes(bytes);
    // Only owned planets store an estimate, so owner must be set before this runs. A word of
    // 0x3019 gives 25 * 400 = 10000 colonists and a defence of 3 sixteenths.
    if (planet.owner >= 0) {
        uint16_t estimate = bytes.u16();
        planet.hasEstimate = true;
        planet.populationEstimate = (estimate & 0x0FFF) * 400;
        planet.defenceEstimate = estimate >> 12;
    }
}

void readSurface(BlockBytes& bytes, GamePlanet& planet) {
    // One byte holds four two-bit length codes, the minerals from the low end and the population
    // in the top two bits.
    uint8_t codes = bytes.u8();
    planet.hasSurface = true;
    for (int mineral = 0; mineral < 3; ++mineral)
        planet.surfaceMinerals[mineral] = bytes.varLength(codes >> (2 * mineral));
    // Stored in hundreds: 250 means 25000 colonists. Widening before the multiplication keeps it
    // from overflowing.
    planet.population = int64_t{bytes.varLength(codes >> 6)} * 100;
}

void readInstallations(BlockBytes& bytes, GamePlanet& planet) {
    uint32_t first = bytes.u32();
    uint32_t second = bytes.u32();
    planet.hasInstallations = true;
    // Mines take bits 8 to 19 and factories the top twelve: 0x00A01400 gives 20 mines and 10
    // factories.
    planet.mines = (first >> 8) & 0xFFF;
    planet.factories = first >> 20;
    planet.defences = second & 0xFFF;
    planet.scanner = (second >> 12) & 0x1F;
    planet.leftoverToResearch = (second >> 23) & 1;
}

// Shared by waypoint blocks and waypoint orders. Callers check the size first, so after the fixed
// 8 bytes either nothing or exactly the task data remains.
void readWaypoint(BlockBytes& bytes, Waypoint& waypoint) {
    waypoint.x = bytes.u16();
    waypoint.y = bytes.u16();
    waypoint.target = bytes.u16();
    // Warp is the high half and task the low half: 0x92 is warp 9, task 2.
    uint8_t warpAndTask = bytes.u8();
    waypoint.warp = warpAndTask >> 4;
    waypoint.task = warpAndTask & 0x0F;
    waypoint.targetKind = bytes.u8() & 0x0F;
    if (bytes.remaining() == TaskDataSize)
        waypoint.taskData = std::string(bytes.take(TaskDataSize));
}

} // namespace

bool ParseUniverseBlock(const GameFileBlock& block, GameUniverse& universe) {
    BlockBytes bytes(block.data);
    universe.gameId = bytes.u32();
    universe.size = bytes.u16();
    universe.density = bytes.u16();
    universe.playerCount = bytes.u16();
    std::size_t planetCount = bytes.u16();
    universe.startingDistance = bytes.u16();
    bytes.take(2);
    universe.options = bytes.u16();
    bytes.take(14); // turn, victory conditions
    std::string_view name = bytes.take(32);
    // The name ends at the first zero byte; without one, all 32 bytes are taken.
    universe.gameName = std::string(name.substr(0, name.find('\0')));
    // The table's size is checked before planets are allocated or entries read: four bytes for
    // each planet counted.
    if (!bytes.endsExactly() || block.planetTable.size() != planetCount * 4)
        return false;
    BlockBytes table(block.planetTable);
    // Each entry stores x as a step from the planet before, starting from 1000: steps of 15 and 20
    // give 1015 and 1035. The entries must therefore be read in order. The y and the name index
    // are stored whole.
    int x = 1000;
    universe.planets.resize(planetCount);
    for (UniversePlanet& planet : universe.planets) {
        uint32_t entry = table.u32();
        x += entry & 0x3FF;
        planet.x = x;
        planet.y = (entry >> 10) & 0xFFF;
        planet.nameIndex = entry >> 22;
    }
    return true;
}

bool ParsePlayerBlock(std::string_view data, GamePlayer& player) {
    BlockBytes bytes(data);
    player.index = bytes.u8();
    player.shipDesignCount = bytes.u8();
    player.planetBlockCount = bytes.u16() & 0x3FF;
    // Two counts share the word: 0x3005 means 5 fleets and 3 starbase designs.
    uint16_t fleetsAndStarbases = bytes.u16();
    player.fleetBlockCount = fleetsAndStarbases & 0x3FF;
    player.starbaseDesignCount = fleetsAndStarbases >> 12;
    uint8_t dataAndLogo = bytes.u8();
    player.fullData = (dataAndLogo & 0x04) != 0;
    player.logo = dataAndLogo >> 3;
    bytes.u8(); // human or computer player
    // The race data lies between the fixed first eight bytes and the names, so it must be consumed
    // before they can be read.
    if (player.fullData)
        readRaceData(bytes, player);
    player.raceName = bytes.gameText();
    player.racePluralName = bytes.gameText();
    return bytes.endsExactly();
}

bool ParsePlanetBlock(std::string_view data, bool full, GamePlanet& planet) {
    BlockBytes bytes(data);
    // Eleven bits of id below five bits of owner: 0x0805 is planet 5 of player 1, and 0xF805 is
    // planet 5 owned by nobody.
    uint16_t idAndOwner = bytes.u16();
    planet.id = idAndOwner & 0x7FF;
    int owner = idAndOwner >> 11;
    planet.owner = owner == NobodyOwner ? -1 : owner;
    planet.full = full;
    planet.flags = bytes.u16();
    planet.detail = planet.flags & planet_flag::DetailMask;
    planet.homeworld = (planet.flags & planet_flag::Homeworld) != 0;
    planet.hasStarbase = (planet.flags & planet_flag::Starbase) != 0;
    // The sections below follow one another in the file in this order, each present only under its
    // own condition. The owner and flags set above are needed by readEnvironment.
    if (planet.detail >= 2)
        readEnvironment(bytes, planet);
    if (planet.flags & planet_flag::SurfaceMinerals)
        readSurface(bytes, planet);
    if (planet.flags & planet_flag::Installations)
        readInstallations(bytes, planet);
    // The low four bits pick the design; a full block has three more bytes here that are not kept.
    if (planet.hasStarbase) {
        planet.starbaseDesign = bytes.u8() & 0x0F;
        if (full)
            bytes.take(3);
    }
    if (full && (planet.flags & planet_flag::Route))
        planet.route = bytes.u16();
    // Exactly two bytes left over are the report's turn. Any other remainder fails the check
    // below.
    if (bytes.remaining() == 2)
        planet.reportTurn = bytes.u16();
    return bytes.endsExactly();
}

bool ParseQueueBlock(std::string_view data, std::vector<QueueItem>& queue) {
    // Items take four bytes each. Checking first means a block of the wrong size adds nothing to
    // the queue.
    if (data.size() % 4 != 0)
        return false;
    BlockBytes bytes(data);
    while (bytes.remaining() > 0) {
        uint16_t item = bytes.u16();
        uint16_t progress = bytes.u16();
        // Words 0x1C05 and 0x0322 give id 7, count 5, 50 percent done and kind 2, a standard item.
        queue.push_back({item >> 10, item & 0x3FF, progress >> 4, progress & 0x0F});
    }
    return bytes.endsExactly();
}

bool ParseDesignBlock(std::string_view data, GameDesign& design) {
    BlockBytes bytes(data);
    design.full = (bytes.u8() & 0x04) != 0;
    // Bits 2 to 5 are the number, bit 6 marks a starbase and bit 7 a received design: 0x4C is
    // starbase design 3.
    uint8_t kind = bytes.u8();
    design.starbase = (kind & 0x40) != 0;
    design.number = (kind >> 2) & 0x0F;
    design.received = (kind & 0x80) != 0;
    design.hull = bytes.u8();
    design.picture = bytes.u8();
    if (design.full) {
        design.armour = bytes.u16();
        std::size_t slotCount = bytes.u8();
        design.turnDesigned = bytes.u16();
        design.built = bytes.u32();
        design.existing = bytes.u32();
        // The overrun test stops a short block from adding slots for the rest of its claimed
        // count.
        for (std::size_t i = 0; i < slotCount && !bytes.overrun(); ++i) {
            DesignSlot slot;
            slot.category = bytes.u16();
            slot.part = bytes.u8();
            slot.count = bytes.u8();
            design.slots.push_back(slot);
        }
    } else {
        design.mass = bytes.u16();
    }
    design.name = bytes.gameText();
    return bytes.endsExactly();
}

bool ParseFleetBlock(std::string_view data, bool full, GameFleet& fleet) {
    BlockBytes bytes(data);
    // Nine bits of id below four bits of owner: 0x0403 is fleet id 3 of player 2.
    uint16_t idAndOwner = bytes.u16();
    fleet.id = idAndOwner & 0x1FF;
    fleet.owner = (idAndOwner >> 9) & 0x0F;
    fleet.full = full;
    bytes.u16(); // the owner again
    fleet.detail = bytes.u8();
    fleet.flags = bytes.u8();
    fleet.planet = bytes.s16();
    fleet.x = bytes.u16();
    fleet.y = bytes.u16();
    // A bit for each design number, with counts stored only for the bits set: 0x0005 is followed
    // by two counts, for designs 0 and 2. Flag 0x08 makes those counts one byte wide instead of
    // two.
    uint16_t slots = bytes.u16();
    const bool shortCounts = (fleet.flags & 0x08) != 0;
    for (int slot = 0; slot < 16; ++slot)
        if (slots & (1 << slot))
            fleet.shipCounts[slot] = shortCounts ? bytes.u8() : bytes.u16();
    if (fleet.detail == OwnFleetDetail || fleet.detail == SeenWithCargoDetail) {
        // Five two-bit length codes, lowest first, in the order of the cargo array.
        uint16_t codes = bytes.u16();
        fleet.hasCargo = true;
        for (int kind = 0; kind < 5; ++kind)
            fleet.cargo[kind] = bytes.varLength(codes >> (2 * kind));
    }
    if (fleet.detail == OwnFleetDetail) {
        // Each damaged design has a word of its own. The values are dropped but must be read to
        // reach the battle plan.
        uint16_t damaged = bytes.u16();
        for (int slot = 0; slot < 16; ++slot)
            if (damaged & (1 << slot))
                bytes.u16();
        fleet.battlePlan = bytes.u8();
        fleet.waypointCount = bytes.u8();
    } else {
        // Steps are stored with 127 added, so a byte of 130 is 3 and a byte of 0 is -127.
        fleet.dx = bytes.u8() - 127;
        fleet.dy = bytes.u8() - 127;
        fleet.warp = bytes.u8() & 0x0F;
        bytes.u8();
        fleet.mass = bytes.u32();
    }
    return bytes.endsExactly();
}

bool ParseWaypointBlock(std::string_view data, Waypoint& waypoint) {
    // Checked before reading, so a block of another size leaves the waypoint untouched.
    if (data.size() != WaypointSize && data.size() != WaypointSize + TaskDataSize)
        return false;
    BlockBytes bytes(data);
    readWaypoint(bytes, waypoint);
    return bytes.endsExactly();
}

bool ParseFleetNameBlock(std::string_view data, std::string& name) {
    BlockBytes bytes(data);
    name = bytes.gameText();
    return bytes.endsExactly();
}

bool ParseBattlePlanBlock(std::string_view data, BattlePlan& plan) {
    BlockBytes bytes(data);
    // The number is the high half of the byte, so it ranges from 0 to 15.
    plan.number = bytes.u8() >> 4;
    bytes.take(3); // tactic, targets
    plan.name = bytes.gameText();
    return bytes.endsExactly();
}

bool ParseScoreBlock(std::string_view data, GameScore& score) {
    BlockBytes bytes(data);
    score.player = bytes.u16() & 0x0F;
    score.turn = bytes.u16();
    score.score = bytes.u16();
    // An unused word; without this read, resources would start two bytes early.
    bytes.u16();
    score.resources = bytes.u32();
    for (int* figure : {&score.planets, &score.starbases, &score.unarmedShips, &score.escortShips,
                        &score.capitalShips, &score.techLevels})
        *figure = bytes.u16();
    return bytes.endsExactly();
}

bool ParseWaypointOrderBlock(int type, std::string_view data, WaypointOrder& order) {
    BlockBytes bytes(data);
    // Any type other than delete or add counts as a change, so callers must pass only the three
    // waypoint order types.
    order.kind = type == block::WaypointDelete ? WaypointOrder::Kind::Delete
                 : type == block::WaypointAdd  ? WaypointOrder::Kind::Add
                                               : WaypointOrder::Kind::Change;
    order.fleet = bytes.u16();
    order.index = bytes.u16();
    // A delete order ends after the fleet and index, four bytes in all. The others go on with a
    // waypoint, whose size is checked on what remains.
    if (order.kind != WaypointOrder::Kind::Delete) {
        std::size_t size = bytes.remaining();
        if (size != WaypointSize && size != WaypointSize + TaskDataSize)
            return false;
        readWaypoint(bytes, order.waypoint);
    }
    return bytes.endsExactly();
}

} // namespace halvorn
