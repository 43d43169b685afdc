/*
 * Splits a game file into its blocks and decrypts them in one private copy of the bytes. The
 * header is checked first, because its fields key the cipher and its version vouches for the
 * layout; the walk then goes block by block to the footer. Every length is tested against the
 * bytes left before it is used, and any mismatch ends the read with a Failure naming the file. The
 * resulting blocks are views into the copy held by the same result, so that buffer must stay
 * unchanged while they are in use.
 */
#include "turnfiles/file_blocks.h"

#include "turnfiles/block_bytes.h"
#include "turnfiles/turn_cipher.h"

#include <algorithm>
#include <span>

namespace halvorn {

namespace {

// Four signature bytes, then game id (4), version (2), turn (2), player and salt (2), kind (1) and
// flags (1), as parseHeader reads them.
constexpr std::size_t HeaderSize = 16;
constexpr std::size_t PlanetTableEntrySize = 4;
constexpr std::size_t UniversePlanetCountOffset = 10;
constexpr uint8_t SeveralTurnsFlag = 0x04;
constexpr uint8_t CrippledFlag = 0x10;

// The versions of the game whose files were seen to share this layout: 2.80 to 2.83, the
// releases 2.6 and 2.7 (one game) write them.
bool isKnownVersion(const GameFileHeader& header) {
    return header.versionMajor == 2 && header.versionMinor >= 80 && header.versionMinor <= 83;
}

Failure refusal(const std::string& fileName, const std::string& why) {
    return Failure{fileName + " " + why};
}

// Takes the header block's 16 bytes without its leading size word. The caller has checked the
// length, so overrun is not tested here.
GameFileHeader parseHeader(std::string_view data) {
    BlockBytes bytes(data.substr(4));
    GameFileHeader header;
    header.gameId = bytes.u32();
    // Four bits of major version, seven of minor, five of increment: 0x2A60 is 2.83.0.
    uint16_t version = bytes.u16();
    header.versionMajor = version >> 12;
    header.versionMinor = (version >> 5) & 0x7F;
    header.versionIncrement = version & 0x1F;
    header.turn = bytes.u16();
    // The low five bits are the player, 0 to 31, and the other eleven the salt: 0x0043 is player 3
    // with salt 2.
    uint16_t playerAndSalt = bytes.u16();
    header.player = playerAndSalt & 0x1F;
    header.salt = playerAndSalt >> 5;
    // Any byte value is accepted here; one that matches no enumerator reaches the final return of
    // DescribeFileKind.
    header.kind = static_cast<GameFileKind>(bytes.u8());
    header.flags = bytes.u8();
    return header;
}

// Little-endian, and the caller must make sure that two bytes remain. The casts to unsigned char
// keep bytes from 0x80 up from being sign-extended into the upper half.
uint16_t headerWordAt(std::string_view bytes, std::size_t pos) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[pos]) |
                                 static_cast<unsigned char>(bytes[pos + 1]) << 8);
}

std::string versionText(const GameFileHeader& header) {
    return std::to_string(header.versionMajor) + "." + std::to_string(header.versionMinor) + "." +
           std::to_string(header.versionIncrement);
}

} // namespace

std::string DescribeFileKind(GameFileKind kind) {
    switch (kind) {
    case GameFileKind::Universe:
        return "the game's universe file";
    case GameFileKind::Orders:
        return "a player's order file";
    case GameFileKind::Host:
        return "the host's file of the whole game";
    case GameFileKind::Turn:
        return "a player's turn file";
    case GameFileKind::History:
        return "a player's history file";
    case GameFileKind::Race:
        return "a race file";
    }
    return "a file of an unknown kind";
}

// Uses only the number and type, so the reader can name a block in an error before its data is
// set.
std::string DescribeBlock(const GameFileBlock& block) {
    std::string what;
    switch (block.type) {
    case block::Footer:
        what = "footer";
        break;
    case block::WaypointDelete:
    case block::WaypointAdd:
    case block::WaypointChange:
        what = "waypoint order";
        break;
    case block::Player:
        what = "player";
        break;
    case block::Universe:
        what = "universe";
        break;
    case block::FileHeader:
        what = "file header";
        break;
    case block::FullPlanet:
    case block::PartialPlanet:
        what = "planet";
        break;
    case block::FullFleet:
    case block::PartialFleet:
        what = "fleet";
        break;
    case block::TaskWaypoint:
    case block::Waypoint:
        what = "waypoint";
        break;
    case block::FleetName:
        what = "fleet name";
        break;
    case block::Design:
        what = "design";
        break;
    case block::ProductionQueue:
        what = "production queue";
        break;
    case block::BattlePlan:
        what = "battle plan";
        break;
    case block::Score:
        what = "score";
        break;
    default:
        what = "type " + std::to_string(block.type);
    }
    return "block " + std::to_string(block.number) + " (" + what + ")";
}

Result<GameFileBlocks> ReadGameFileBlocks(std::string_view bytes, const std::string& fileName) {
    const std::string notGameFile = "is not a file of the game: it does not begin with the "
                                    "game's file header";
    // This minimum of 18 bytes also covers the fixed-position reads of the size word, signature
    // and header that follow.
    if (bytes.size() < 2 + HeaderSize)
        return refusal(fileName, bytes.empty() ? "is empty" : notGameFile);
    // A block's leading word holds its type in the upper six bits and its size in the lower ten:
    // 0x3805 is type 14 with 5 bytes, and no block exceeds 1023.
    uint16_t firstWord = headerWordAt(bytes, 0);
    if (firstWord >> 10 != block::FileHeader || (firstWord & 0x3FF) != HeaderSize ||
        bytes.substr(2, 4) != "J3J3")
        return refusal(fileName, notGameFile);
    GameFileBlocks file;
    file.header = parseHeader(bytes.substr(2, HeaderSize));
    // Tested before the flags and the cipher, as their meaning rests on the known layout.
    if (!isKnownVersion(file.header))
        return refusal(fileName, "was written by version " + versionText(file.header) +
                                     " of the game, which Halvorn does not read");
    if (file.header.flags & SeveralTurnsFlag)
        return refusal(fileName, "holds several turns, which Halvorn does not read");
    // One cipher, keyed from the header, serves the whole file and is applied to the blocks in
    // file order.
    TurnCipher cipher(file.header.gameId, file.header.turn, file.header.player, file.header.salt,
                      (file.header.flags & CrippledFlag) != 0);
    std::size_t pos = 2 + HeaderSize;
    // Most blocks of a turn file are planets of a dozen bytes; a game holds at most a few
    // thousand blocks, whatever the size of a file that claims to be one.
    file.blocks.reserve(std::min<std::size_t>(bytes.size() / 12, 8192));
    // One copy of the file, whose blocks are revealed where they stand.
    file.bytes.assign(bytes.begin(), bytes.end());
    // Every view below is built on this pointer, so file.bytes must not be resized from here on.
    char* const revealed = file.bytes.data();
    while (true) {
        GameFileBlock block;
        // Numbers start at 1 with the block after the file header, which is not stored in the list
        // itself.
        block.number = static_cast<int>(file.blocks.size()) + 1;
        // Since pos never passes the end, this subtraction cannot wrap around, and it avoids
        // adding an untested size to pos.
        if (bytes.size() - pos < 2)
            return refusal(fileName, "is cut short: it ends before its footer, after block " +
                                         std::to_string(block.number - 1));
        // The leading words are not encrypted, so they can be read from the original input.
        uint16_t word = headerWordAt(bytes, pos);
        block.type = word >> 10;
        std::size_t size = word & 0x3FF;
        pos += 2;
        if (bytes.size() - pos < size)
            return refusal(fileName, "is cut short in " + DescribeBlock(block));
        block.data = std::string_view(revealed + pos, size);
        pos += size;
        // A second header means another turn follows, even when the flag for several turns is not
        // set.
        if (block.type == block::FileHeader)
            return refusal(fileName, "holds several turns, which Halvorn does not read");
        // The footer is stored as it stands, without passing through the cipher, and ends the
        // walk.
        if (block.type == block::Footer) {
            file.blocks.push_back(std::move(block));
            break;
        }
        // pos is already past the block, hence the step back by size. The view in block.data shows
        // the same memory, so it now reads as plain bytes, which the planet count below depends
        // on.
        cipher.apply(std::span<char>(revealed + pos - size, size));
        if (block.type == block::Universe) {
            if (size < UniversePlanetCountOffset + 2)
                return refusal(fileName, "has a universe block too short for its planet count");
            BlockBytes count(std::string_view(block.data).substr(UniversePlanetCountOffset));
            // The table follows the universe block outside its stated size: 32 planets add 128
            // bytes. It is not deciphered, and pos must skip it or its bytes would be taken for
            // the next block's leading word.
            std::size_t tableSize = count.u16() * PlanetTableEntrySize;
            if (bytes.size() - pos < tableSize)
                return refusal(fileName,
                               "is cut short in the planet table of " + DescribeBlock(block));
            block.planetTable = std::string_view(revealed + pos, tableSize);
            pos += tableSize;
        }
        file.blocks.push_back(std::move(block));
    }
    // The footer must end exactly at the last byte, so trailing data fails the whole read even
    // though every block was parsed.
    if (pos != bytes.size())
        return refusal(fileName, "goes on after its footer, " + std::to_string(bytes.size() - pos) +
                                     " bytes that belong to no block");
    return file;
}

} // namespace halvorn
