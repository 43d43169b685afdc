/*
 * Builds whole game files in memory as byte strings, working from model structs. Each block
 * function lays out one struct as plain little-endian bytes, and GameFileWriter puts a header word
 * before that data, enciphers the data and appends it to the file so far. The Write functions at
 * the end drive this: they construct a writer from the file's header, add blocks in file order and
 * close with a footer block. Most values are packed into bit fields without a range check, so
 * callers must supply figures that fit.
 */
#include "testing/game_file_writer.h"

#include "turnfiles/turn_cipher.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace halvorn::test {

namespace {

// A character's position in these strings is its code, so their order is part of the format. The
// eleven here take one nibble, 0 to 0xA.
constexpr std::string_view OneCode = " aehilnorst";
// Each group holds sixteen characters so that a position fits one nibble; the group itself becomes
// a prefix nibble from 0xB to 0xE, which leaves 0xF free as the escape.
constexpr std::array<std::string_view, 4> TwoCodes = {"ABCDEFGHIJKLMNOP", "QRSTUVWXYZ012345",
                                                      "6789bcdfgjkmpquv", "wxyz+-,!.?:;'*%$"};

// Keeps only the low eight bits, which is what lets put16 and put32 pass shifted values on without
// masking them first.
void put8(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
}
void put16(std::string& out, unsigned value) {
    put8(out, value);
    put8(out, value >> 8);
}
void put32(std::string& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}
void zeros(std::string& out, std::size_t count) {
    out.append(count, '\0');
}
void putAxes(std::string& out, const std::array<int, 3>& axes) {
    for (int value : axes)
        put8(out, static_cast<unsigned>(value));
}

// The 2-bit code of the shortest field that holds the value.
unsigned lengthCode(uint64_t value) {
    return value == 0 ? 0 : value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : 3;
}
// Writes no length of its own, so the matching lengthCode must already stand earlier in the block.
// 300 has code 2 and becomes the bytes 2C 01; zero writes nothing.
void putVarLength(std::string& out, uint64_t value) {
    static constexpr std::array<int, 4> Widths = {0, 1, 2, 4};
    for (int i = 0; i < Widths[lengthCode(value)]; ++i)
        put8(out, static_cast<unsigned>(value >> (8 * i)));
}

void putWaypoint(std::string& out, const Waypoint& waypoint) {
    put16(out, waypoint.x);
    put16(out, waypoint.y);
    put16(out, waypoint.target);
    // Warp takes the high nibble and the task the low one.
    put8(out, waypoint.warp << 4 | (waypoint.task & 0x0F));
    put8(out, waypoint.targetKind);
    out += waypoint.taskData;
}

// Derives the flag word from the planet's fields, so that the bits announcing optional sections
// agree with the values present. Bit 12 is cleared with the others and is not set again.
uint16_t planetFlagsFor(const GamePlanet& planet) {
    uint16_t flags = planet.flags & ~0x7EFF; // keeps bits 8 and 15, which nothing reads
    flags |= planet.detail & 0x7F;
    flags |= planet.homeworld ? 1 << 7 : 0;
    flags |= planet.hasStarbase ? 1 << 9 : 0;
    flags |= planet.originalEnvironment ? 1 << 10 : 0;
    flags |= planet.hasInstallations ? 1 << 11 : 0;
    flags |= planet.hasSurface ? 1 << 13 : 0;
    flags |= planet.route ? 1 << 14 : 0;
    return flags;
}

} // namespace

// Packs text into nibbles, two to a byte with the first one high, after a byte that counts the
// packed bytes rather than the characters. "Orc" gives the nibbles B E, 8 and D 5, is padded with
// F, and comes out as 03 BE 8D 5F. The text must pack into at most 255 bytes for the count to
// hold.
std::string EncodeGameText(std::string_view text) {
    std::vector<unsigned> codes;
    for (char c : text) {
        if (std::size_t one = OneCode.find(c); one != std::string_view::npos) {
            codes.push_back(static_cast<unsigned>(one));
            continue;
        }
        bool found = false;
        for (std::size_t group = 0; group < TwoCodes.size() && !found; ++group)
            if (std::size_t at = TwoCodes[group].find(c); at != std::string_view::npos) {
                codes.push_back(static_cast<unsigned>(0xB + group));
                codes.push_back(static_cast<unsigned>(at));
                found = true;
            }
        if (!found) {
            auto byte = static_cast<unsigned char>(c);
            // A character in neither table is escaped as F, then its low nibble, then its high
            // nibble: byte C6 becomes F 6 C.
            codes.insert(codes.end(), {0xFu, byte & 0x0Fu, static_cast<unsigned>(byte >> 4)});
        }
    }
    // An odd number of nibbles is filled up with F. No two nibbles follow it, so it cannot be
    // taken for a complete escape.
    if (codes.size() % 2 != 0)
        codes.push_back(0xF);
    std::string packed;
    put8(packed, static_cast<unsigned>(codes.size() / 2));
    for (std::size_t i = 0; i < codes.size(); i += 2)
        put8(packed, codes[i] << 4 | codes[i + 1]);
    return packed;
}

// The type sits above a ten-bit size, so a size over 1023 would spill into the type. Type 6 with
// 20 bytes is 0x1814, stored as 14 18.
std::string BlockHeaderWord(int type, std::size_t size) {
    std::string word;
    put16(word, static_cast<unsigned>(type) << 10 | static_cast<unsigned>(size));
    return word;
}

// The fields add up to 16 bytes, the size the GameFileWriter constructor states in the header
// word; the two must change together.
std::string HeaderBlockData(const GameFileHeader& header) {
    std::string data = "J3J3";
    put32(data, header.gameId);
    // Four bits of major, seven of minor and five of increment: version 2.83 with increment 0 is
    // 0x2A60.
    put16(data, header.versionMajor << 12 | header.versionMinor << 5 | header.versionIncrement);
    put16(data, header.turn);
    put16(data, header.salt << 5 | header.player);
    put8(data, static_cast<unsigned>(header.kind));
    put8(data, header.flags);
    return data;
}

GameFileHeader MakeHeader(GameFileKind kind, uint32_t gameId, int turn, int player, int salt) {
    GameFileHeader header;
    header.gameId = gameId;
    header.versionMajor = 2;
    header.versionMinor = 83;
    header.turn = turn;
    header.player = player;
    header.salt = salt;
    header.kind = kind;
    return header;
}

// The header block goes in unenciphered, because the cipher is set up from fields that a reader
// has to take from it first.
GameFileWriter::GameFileWriter(const GameFileHeader& header)
    : m_cipher(header.gameId, header.turn, header.player, header.salt, (header.flags & 0x10) != 0) {
    m_bytes = BlockHeaderWord(block::FileHeader, 16) + HeaderBlockData(header);
}

// Takes the data by value because the cipher works on it in place. The size check comes before
// anything is appended, so a throw leaves the file bytes as they were. The planet table follows
// the block unenciphered and is not counted in the block's size.
void GameFileWriter::add(int type, std::string data, const std::string& planetTable) {
    if (data.size() > 0x3FF)
        throw std::length_error("a block holds at most 1023 bytes");
    m_bytes += BlockHeaderWord(type, data.size());
    m_cipher.apply(data);
    m_bytes += data;
    m_bytes += planetTable;
}

// Footer data bypasses the cipher. The result is a new string and the writer's own bytes stay
// without a footer.
std::string GameFileWriter::finish(const std::string& footerData) {
    return m_bytes + BlockHeaderWord(block::Footer, footerData.size()) + footerData;
}

std::string UniverseBlockData(const GameUniverse& universe) {
    std::string data;
    put32(data, universe.gameId);
    put16(data, universe.size);
    put16(data, universe.density);
    put16(data, universe.playerCount);
    put16(data, static_cast<unsigned>(universe.planets.size()));
    put16(data, universe.startingDistance);
    zeros(data, 2);
    put16(data, universe.options);
    zeros(data, 14);
    // The name field is always 32 bytes: longer names are cut, shorter ones filled with zeros, and
    // a name of exactly 32 has no zero after it.
    std::string name = universe.gameName.substr(0, 32);
    data += name;
    zeros(data, 32 - name.size());
    return data;
}

// Four bytes a planet: ten bits of X as the step from the planet before, twelve of Y and ten of
// name index. The first step counts from 1000, so X values 1101 and 1115 are stored as 101 and 14.
// Planets must come in ascending X with steps of at most 1023, since a negative step would
// overwrite the upper fields.
std::string PlanetTableData(const GameUniverse& universe) {
    std::string table;
    int x = 1000;
    for (const UniversePlanet& planet : universe.planets) {
        put32(table, static_cast<uint32_t>(planet.x - x) | static_cast<uint32_t>(planet.y) << 10 |
                         static_cast<uint32_t>(planet.nameIndex) << 22);
        x = planet.x;
    }
    return table;
}

// The layout is positional: runs of zeros hold the place of fields the model does not carry, so
// changing one length shifts everything after it. Without full data the names follow the first
// eight bytes directly.
std::string PlayerBlockData(const GamePlayer& player) {
    std::string data;
    put8(data, player.index);
    put8(data, player.shipDesignCount);
    put16(data, player.planetBlockCount);
    put16(data, player.fleetBlockCount | player.starbaseDesignCount << 12);
    put8(data, 3 | (player.fullData ? 4 : 0) | player.logo << 3);
    put8(data, 1);
    if (player.fullData) {
        put16(data, static_cast<unsigned>(player.homeworld));
        zeros(data, 6);
        // All centres come first, then all lows, then all highs; an immune axis has 255 in each of
        // the three.
        for (const HabAxis& axis : player.habitability)
            put8(data, axis.immune ? 255 : axis.centre);
        for (const HabAxis& axis : player.habitability)
            put8(data, axis.immune ? 255 : axis.low);
        for (const HabAxis& axis : player.habitability)
            put8(data, axis.immune ? 255 : axis.high);
        put8(data, player.growthRate);
        for (int level : player.techLevels)
            put8(data, level);
        zeros(data, 24);
        put8(data, player.researchBudget);
        zeros(data, 5);
        const RaceEconomy& e = player.economy;
        for (int figure : {e.colonistsPerResource, e.factoryOutput, e.factoryCost,
                           e.factoriesOperated, e.mineOutput, e.mineCost, e.minesOperated})
            put8(data, figure);
        zeros(data, 7);
        put8(data, player.primaryTrait);
        zeros(data, 1);
        put16(data, player.lesserTraits);
        zeros(data, 32);
        put8(data, 0); // no relations
    }
    return data + EncodeGameText(player.raceName) + EncodeGameText(player.racePluralName);
}

// PlanetBlockData writes the flags as they stand and does not derive them, so a planet changed by
// hand should pass through here before it is written.
GamePlanet WithConsistentFlags(GamePlanet planet) {
    planet.flags = planetFlagsFor(planet);
    return planet;
}

std::string PlanetBlockData(const GamePlanet& planet) {
    std::string data;
    // Eleven bits of planet id below five bits of owner, where 31 marks a planet without one.
    put16(data, (planet.id & 0x7FF) | (planet.owner < 0 ? 31 : planet.owner) << 11);
    put16(data, planet.flags);
    if (planet.detail >= 2) {
        put8(data, 0); // no fractions of the next concentration drop
        putAxes(data, planet.concentrations);
        putAxes(data, planet.environment);
        if (planet.originalEnvironment)
            putAxes(data, *planet.originalEnvironment);
        // The estimate is stored in units of 400 colonists, so 100000 becomes 250, with the
        // defence estimate in the top four bits.
        if (planet.owner >= 0)
            put16(data, (planet.populationEstimate / 400 & 0x0FFF) | planet.defenceEstimate << 12);
    }
    if (planet.flags & (1 << 13)) {
        // Population is stored in whole hundreds and the remainder is lost. With minerals 0, 300
        // and 20 and 25000 colonists the code byte is 0x58, followed by 2C 01, 14 and FA.
        const int64_t hundreds = planet.population / 100;
        unsigned codes = lengthCode(static_cast<uint64_t>(hundreds)) << 6;
        for (int mineral = 0; mineral < 3; ++mineral)
            codes |= lengthCode(static_cast<uint64_t>(planet.surfaceMinerals[mineral]))
                     << (2 * mineral);
        put8(data, codes);
        for (int64_t amount : planet.surfaceMinerals)
            putVarLength(data, static_cast<uint64_t>(amount));
        putVarLength(data, static_cast<uint64_t>(hundreds));
    }
    if (planet.flags & (1 << 11)) {
        // Mines take bits 8 to 19 and factories bits 20 to 31, so neither may exceed 4095.
        put32(data, static_cast<uint32_t>(planet.mines) << 8 |
                        static_cast<uint32_t>(planet.factories) << 20);
        put32(data, static_cast<uint32_t>(planet.defences) |
                        static_cast<uint32_t>(planet.scanner) << 12 |
                        (planet.leftoverToResearch ? 1u << 23 : 0));
    }
    if (planet.flags & (1 << 9)) {
        put8(data, planet.starbaseDesign & 0x0F);
        if (planet.full)
            zeros(data, 3);
    }
    if (planet.full && planet.route)
        put16(data, *planet.route);
    // planetFlagsFor sets no bit for the report turn; only the two extra bytes at the end of the
    // block show that it is there.
    if (planet.reportTurn)
        put16(data, *planet.reportTurn);
    return data;
}

std::string QueueBlockData(const std::vector<QueueItem>& queue) {
    std::string data;
    for (const QueueItem& item : queue) {
        // The count has ten bits below the item id; in the second word the kind has four bits
        // below the percentage.
        put16(data, item.id << 10 | item.count);
        put16(data, item.percentDone << 4 | item.kind);
    }
    return data;
}

std::string DesignBlockData(const GameDesign& design) {
    std::string data;
    put8(data, 3 | (design.full ? 4 : 0));
    put8(data,
         1 | design.number << 2 | (design.starbase ? 0x40 : 0) | (design.received ? 0x80 : 0));
    put8(data, design.hull);
    put8(data, design.picture);
    if (design.full) {
        put16(data, design.armour);
        put8(data, static_cast<unsigned>(design.slots.size()));
        put16(data, design.turnDesigned);
        put32(data, design.built);
        put32(data, design.existing);
        for (const DesignSlot& slot : design.slots) {
            put16(data, slot.category);
            put8(data, slot.part);
            put8(data, slot.count);
        }
    } else {
        put16(data, design.mass);
    }
    return data + EncodeGameText(design.name);
}

std::string FleetBlockData(const GameFleet& fleet) {
    std::string data;
    put16(data, (fleet.id & 0x1FF) | fleet.owner << 9);
    put16(data, fleet.owner);
    put8(data, fleet.detail);
    // One width serves all counts of the fleet: a single count above 255 makes every one two
    // bytes. Bit 3 of the flags records the choice and replaces whatever the caller had there.
    const bool shortCounts = std::all_of(fleet.shipCounts.begin(), fleet.shipCounts.end(),
                                         [](int count) { return count <= 0xFF; });
    put8(data, (fleet.flags & ~0x08) | (shortCounts ? 0x08 : 0));
    put16(data, static_cast<unsigned>(fleet.planet));
    put16(data, fleet.x);
    put16(data, fleet.y);
    // A bit is set for each slot that has ships, and only those slots get a count. With 3 ships in
    // slot 0 and 300 in slot 2 the mask is 5 and the counts are 03 00 2C 01.
    unsigned slots = 0;
    for (int slot = 0; slot < 16; ++slot)
        slots |= fleet.shipCounts[slot] > 0 ? 1u << slot : 0;
    put16(data, slots);
    for (int count : fleet.shipCounts)
        if (count > 0)
            shortCounts ? put8(data, count) : put16(data, count);
    if (fleet.detail == 7 || fleet.detail == 4) {
        unsigned codes = 0;
        for (int kind = 0; kind < 5; ++kind)
            codes |= lengthCode(static_cast<uint64_t>(fleet.cargo[kind])) << (2 * kind);
        put16(data, codes);
        for (int64_t amount : fleet.cargo)
            putVarLength(data, static_cast<uint64_t>(amount));
    }
    if (fleet.detail == 7) {
        put16(data, 0); // no damaged slots
        put8(data, fleet.battlePlan);
        put8(data, fleet.waypointCount);
    } else {
        // The offset of 127 makes signed values from -127 to 128 fit an unsigned byte; -5 is
        // stored as 122.
        put8(data, static_cast<unsigned>(fleet.dx + 127));
        put8(data, static_cast<unsigned>(fleet.dy + 127));
        put8(data, fleet.warp);
        put8(data, 0);
        put32(data, fleet.mass);
    }
    return data;
}

std::string WaypointBlockData(const Waypoint& waypoint) {
    std::string data;
    putWaypoint(data, waypoint);
    return data;
}

std::string BattlePlanBlockData(const BattlePlan& plan) {
    std::string data;
    put8(data, plan.number << 4);
    zeros(data, 3);
    return data + EncodeGameText(plan.name);
}

std::string ScoreBlockData(const GameScore& score) {
    std::string data;
    put16(data, score.player | 0x20);
    put16(data, score.turn);
    put16(data, score.score);
    put16(data, 0);
    put32(data, score.resources);
    for (int figure : {score.planets, score.starbases, score.unarmedShips, score.escortShips,
                       score.capitalShips, score.techLevels})
        put16(data, figure);
    return data;
}

// A delete order ends after the fleet and the index, as there is no waypoint left to describe.
std::string WaypointOrderBlockData(const WaypointOrder& order) {
    std::string data;
    put16(data, order.fleet);
    put16(data, order.index);
    if (order.kind != WaypointOrder::Kind::Delete)
        putWaypoint(data, order.waypoint);
    return data;
}

std::string WriteUniverseFile(const GameUniverse& universe) {
    GameFileWriter writer(universe.header);
    writer.add(block::Universe, UniverseBlockData(universe), PlanetTableData(universe));
    std::string footer;
    put16(footer, universe.playerCount);
    return writer.finish(footer);
}

namespace {

int waypointOrderType(WaypointOrder::Kind kind) {
    switch (kind) {
    case WaypointOrder::Kind::Add:
        return block::WaypointAdd;
    case WaypointOrder::Kind::Change:
        return block::WaypointChange;
    // Delete leaves the switch for the final return, which also gives the function a result on
    // every path.
    case WaypointOrder::Kind::Delete:
        break;
    }
    return block::WaypointDelete;
}

// Order carries meaning here. Queue, waypoint and fleet name blocks hold no id of their planet or
// fleet, so each must directly follow the block it belongs to. The waypoint count inside the fleet
// block comes from its own field, and the caller has to keep it in step with the list.
void addTurnBlocks(GameFileWriter& writer, const GameTurn& turn) {
    for (const GamePlayer& player : turn.players)
        writer.add(block::Player, PlayerBlockData(player));
    for (const GamePlanet& planet : turn.planets) {
        writer.add(planet.full ? block::FullPlanet : block::PartialPlanet, PlanetBlockData(planet));
        // The flag decides, not the list, so an empty queue is still written as a block without
        // data.
        if (planet.hasQueue)
            writer.add(block::ProductionQueue, QueueBlockData(planet.queue));
    }
    for (const GameDesign& design : turn.designs)
        writer.add(block::Design, DesignBlockData(design));
    for (const GameFleet& fleet : turn.fleets) {
        writer.add(fleet.full ? block::FullFleet : block::PartialFleet, FleetBlockData(fleet));
        for (const Waypoint& waypoint : fleet.waypoints)
            writer.add(waypoint.taskData.empty() ? block::Waypoint : block::TaskWaypoint,
                       WaypointBlockData(waypoint));
        if (fleet.name)
            writer.add(block::FleetName, EncodeGameText(*fleet.name));
    }
    for (const BattlePlan& plan : turn.battlePlans)
        writer.add(block::BattlePlan, BattlePlanBlockData(plan));
    for (const GameScore& score : turn.scores)
        writer.add(block::Score, ScoreBlockData(score));
}

} // namespace

std::string WriteTurnFile(const GameTurn& turn) {
    GameFileWriter writer(turn.header);
    addTurnBlocks(writer, turn);
    std::string footer;
    put16(footer, turn.header.turn);
    return writer.finish(footer);
}

// Has the same blocks as a turn file, but its footer block is empty where the turn file's holds
// the turn.
std::string WriteHistoryFile(const GameTurn& history) {
    GameFileWriter writer(history.header);
    addTurnBlocks(writer, history);
    return writer.finish("");
}

std::string WriteOrderFile(const GameOrders& orders) {
    GameFileWriter writer(orders.header);
    for (const WaypointOrder& order : orders.waypointOrders)
        writer.add(waypointOrderType(order.kind), WaypointOrderBlockData(order));
    return writer.finish("");
}

} // namespace halvorn::test
