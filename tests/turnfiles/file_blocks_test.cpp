/*
 * Writes sample turn and universe files with the test writer, then reads them back through
 * ReadGameFileBlocks. The reader must return the header and the unhidden blocks up to the footer,
 * or else refuse with a reason that begins with the file's name. The refusals cover files cut
 * short, bytes after the footer, foreign files, other versions and files with several turns.
 */
#include "testing/game_file_writer.h"
#include "testing/turn_game_sample.h"
#include "tests/common/outcome.h"
#include "turnfiles/file_blocks.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

std::string sampleTurnFile() {
    return test::WriteTurnFile(test::MakeTurnGameSample().turn);
}

TEST(GameFileBlocks, ReadsTheHeaderAndRevealsEveryBlockToTheFooter) {
    test::TurnGameSample sample = test::MakeTurnGameSample();
    Result<GameFileBlocks> file = ReadGameFileBlocks(test::WriteTurnFile(sample.turn), "Game.m1");
    ASSERT_TRUE(file) << file.reason();
    EXPECT_EQ(file->header, sample.turn.header);
    ASSERT_FALSE(file->blocks.empty());
    EXPECT_EQ(file->blocks.front().type, block::Player);
    EXPECT_EQ(file->blocks.front().data, test::PlayerBlockData(sample.turn.players[0]));
    EXPECT_EQ(file->blocks.back().type, block::Footer);
    // The explicit length keeps the zero byte, which would otherwise end the string; the two bytes
    // are 50 in little-endian order.
    EXPECT_EQ(file->blocks.back().data, std::string("\x32\x00", 2)); // the turn, unhidden
    // Numbers start at 1 with the first block after the file header, which is not in the list, so
    // index 3 holds number 4.
    EXPECT_EQ(file->blocks[3].number, 4);
}

// The universe block's own data is 64 bytes; the planet table follows it and is returned in a
// separate field.
TEST(GameFileBlocks, TakesTheUniversePlanetTableThatItsSizeDoesNotCount) {
    GameUniverse universe = test::MakeTurnGameSample().universe;
    Result<GameFileBlocks> file = ReadGameFileBlocks(test::WriteUniverseFile(universe), "Game.xy");
    ASSERT_TRUE(file) << file.reason();
    ASSERT_EQ(file->blocks.size(), 2u);
    EXPECT_EQ(file->blocks[0].data.size(), 64u);
    EXPECT_EQ(file->blocks[0].planetTable, test::PlanetTableData(universe));
}

TEST(GameFileBlocks, RefusesAFileCutAtAnyLengthNamingTheFile) {
    const std::string whole = sampleTurnFile();
    // The cuts run from an empty file to one that lacks only its last byte, so those inside the
    // footer must be refused too.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        Result<GameFileBlocks> file = ReadGameFileBlocks(whole.substr(0, length), "Game.m1");
        ASSERT_FALSE(file) << "cut at " << length;
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix.
        EXPECT_EQ(file.reason().rfind("Game.m1 ", 0), 0u) << file.reason();
    }
    // Forty bytes take in the whole file header but end inside the player block.
    Result<GameFileBlocks> cut = ReadGameFileBlocks(whole.substr(0, 40), "Game.m1");
    EXPECT_EQ(cut.reason(), "Game.m1 is cut short in block 1 (player)");
}

TEST(GameFileBlocks, RefusesBytesAfterTheFooter) {
    Result<GameFileBlocks> file = ReadGameFileBlocks(sampleTurnFile() + "xy", "Game.m1");
    EXPECT_EQ(test::FailureOf(file.status()),
              "Game.m1 goes on after its footer, 2 bytes that belong to no block");
}

TEST(GameFileBlocks, RefusesWhatIsNoGameFileAnUnknownVersionAndSeveralTurns) {
    GameFileHeader header = test::MakeHeader(GameFileKind::Turn, 7, 3);
    // Makes a minimal file around a changed header, so that the header alone decides whether it is
    // accepted.
    auto withHeader = [](const GameFileHeader& changed) {
        test::GameFileWriter writer(changed);
        return writer.finish("");
    };
    GameFileHeader older = header;
    older.versionMinor = 60;
    GameFileHeader newer = header;
    newer.versionMajor = 3;
    GameFileHeader several = header;
    several.flags = 0x04;
    // Several turns can show in two ways: by a flag in the header, or by a second file header
    // among the blocks. This block, written twice in a row, builds the second.
    const std::string headerBlock =
        test::BlockHeaderWord(block::FileHeader, 16) + test::HeaderBlockData(header);
    std::string notMagic = withHeader(header);
    // Index 2 is the first byte of the header's data, just after the two bytes of the block header
    // word.
    notMagic[2] = 'X';
    struct Case {
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"", "Game.m1 is empty"},
        {"Planet Name\tOwner\r\n",
         "Game.m1 is not a file of the game: it does not begin with the game's file header"},
        {notMagic,
         "Game.m1 is not a file of the game: it does not begin with the game's file header"},
        {withHeader(older),
         "Game.m1 was written by version 2.60.0 of the game, which Halvorn does not read"},
        {withHeader(newer),
         "Game.m1 was written by version 3.83.0 of the game, which Halvorn does not read"},
        {withHeader(several), "Game.m1 holds several turns, which Halvorn does not read"},
        {headerBlock + headerBlock + test::BlockHeaderWord(block::Footer, 0),
         "Game.m1 holds several turns, which Halvorn does not read"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::FailureOf(ReadGameFileBlocks(c.bytes, "Game.m1").status()), c.reason);
    // The two releases of the game that share this layout are read.
    for (int minor : {80, 83}) {
        // The header from MakeHeader is already at 2.83, so this changes something only for minor
        // version 80.
        GameFileHeader known = header;
        known.versionMinor = minor;
        EXPECT_EQ(test::FailureOf(ReadGameFileBlocks(withHeader(known), "Game.m1").status()),
                  std::nullopt);
    }
}

TEST(GameFileBlocks, ACutPlanetTableIsRefused) {
    std::string whole = test::WriteUniverseFile(test::MakeTurnGameSample().universe);
    // Ten bytes are more than the footer at the end takes up, so the cut reaches back into the
    // planet table.
    Result<GameFileBlocks> file = ReadGameFileBlocks(whole.substr(0, whole.size() - 10), "Game.xy");
    EXPECT_EQ(test::FailureOf(file.status()),
              "Game.xy is cut short in the planet table of block 1 (universe)");
}

} // namespace
} // namespace halvorn
