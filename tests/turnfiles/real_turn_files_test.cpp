/*
 * Holds the turn file readers and dump makers against files that the game itself wrote. For a
 * folder with a planet dump, the turn and map files are read, both dumps are made from them and
 * the text is compared with the game's; another test asks that the known kinds of file are read at
 * all, and a last one pins the numbers of a single game. The fixture skips a test when the folder
 * of real files is absent, and that has to come before the folder helpers run.
 */
#include "files/file_names.h"
#include "files/read_file.h"
#include "turnfiles/fleet_dump.h"
#include "turnfiles/game_files.h"
#include "turnfiles/planet_dump.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <numeric>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// The game's own files, read where they lie beside the repository; they are never copied
// into it.
const fs::path RealFiles = HALVORN_REAL_TURN_FILES_DIR;

// Sorted because a directory iterator gives no fixed order. The iterator throws when RealFiles
// does not exist, so this relies on the skip in SetUp.
std::vector<fs::path> gameFolders() {
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(RealFiles))
        if (entry.is_directory())
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Keeps the dot: "Game.M1" gives ".m1". The cast to unsigned char is needed because tolower is
// undefined for negative char values.
std::string lowerExtension(const fs::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// A failed read marks the test as failed but does not stop it; the caller goes on with an empty
// string.
std::string readBytes(const fs::path& path) {
    Result<std::string> bytes = ReadWholeFile(path.string());
    EXPECT_TRUE(bytes) << bytes.reason();
    return bytes.valueOr("");
}

class RealTurnFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::is_directory(RealFiles))
            GTEST_SKIP() << "the game's own files are not at " << RealFiles.string();
    }
};

TEST_F(RealTurnFiles, TheDumpsMadeFromTheTurnFilesAreTheGamesOwnPlanetAndFleetDumps) {
    int years = 0;
    for (const fs::path& folder : gameFolders()) {
        std::string dump = FindFileIgnoringCase((folder / "Game.pla").string());
        // A folder without a planet dump is passed over and does not count as a year.
        if (dump.empty())
            continue;
        ++years;
        SCOPED_TRACE(folder.filename().string());
        Result<PlayerTurn> game =
            ReadPlayerTurn(FindFileIgnoringCase((folder / "Game.m1").string()));
        ASSERT_TRUE(game) << game.reason();
        MapFile map = ReadMapFile(readBytes(FindFileIgnoringCase((folder / "Game.map").string())));
        Result<std::vector<PlanetDumpRow>> rows = MakePlanetDumpRows(*game, map, "Game.map");
        ASSERT_TRUE(rows) << rows.reason();
        const std::string gamesDump = readBytes(dump);
        // Compared first as split rows, then as whole text, so that separators and line ends have
        // to agree as well.
        EXPECT_EQ(*rows, SplitPlanetDump(gamesDump));
        EXPECT_EQ(MakePlanetDumpText(*game, map, "Game.map").valueOr(""), gamesDump);
        const std::string gamesFleets =
            readBytes(FindFileIgnoringCase((folder / "Game.fle").string()));
        EXPECT_EQ(MakeFleetDumpText(*game, map, "Game.map").valueOr(""), gamesFleets);
        // The score's resources are the sum of the dump's Resources column.
        int64_t resources = 0;
        // An empty cell counts as 0, since stoll throws on an empty string.
        for (const PlanetDumpRow& row : *rows)
            resources += row[19].empty() ? 0 : std::stoll(row[19]);
        ASSERT_FALSE(game->turn.scores.empty());
        EXPECT_EQ(game->turn.scores[0].resources, resources);
    }
    // Without this the test would pass after comparing nothing.
    if (years == 0)
        GTEST_SKIP() << "no year with the game's own dumps at " << RealFiles.string();
}

TEST_F(RealTurnFiles, EveryFileIsReadWithoutARefusal) {
    for (const fs::path& folder : gameFolders())
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const fs::path& path = entry.path();
            const std::string extension = lowerExtension(path);
            const std::string name = path.filename().string();
            Status read;
            if (extension == ".xy")
                read = ReadUniverseFile(readBytes(path), name).status();
            else if (extension.size() >= 3 && extension[1] == 'm' && std::isdigit(extension[2]))
                read = ReadPlayerTurn(path.string()).status();
            else if (extension.size() >= 3 && extension[1] == 'h' && std::isdigit(extension[2]))
                read = ReadHistoryFile(readBytes(path), name).status();
            else if (extension.size() >= 3 && extension[1] == 'x' && std::isdigit(extension[2]))
                read = ReadOrderFile(readBytes(path), name).status();
            else
                continue;
            EXPECT_TRUE(read) << folder.filename().string() << "/" << name << ": " << read.reason();
        }
}

TEST_F(RealTurnFiles, TheTurnFileOf2492RevealsThePlayerBlockAndTheScoreOf2483MatchesTheGame) {
    const fs::path turn2492 = RealFiles / "singleplayer-2492" / "Game.m1";
    const fs::path turn2483 = RealFiles / "singleplayer-2483" / "Game.m1";
    if (!fs::exists(turn2492) || !fs::exists(turn2483))
        GTEST_SKIP() << "the single-player game is not there";
    Result<GameFileBlocks> blocks = ReadGameFileBlocks(readBytes(turn2492), "Game.m1");
    ASSERT_TRUE(blocks) << blocks.reason();
    EXPECT_EQ(blocks->header.salt, 1553);
    // The length 10 must be given on the right: the first byte is zero, and a string built from
    // the bare literal would end there.
    EXPECT_EQ(blocks->blocks[0].data.substr(0, 10),
              std::string("\x00\x0a\x56\x00\x0a\x10\x0f\x01\xd9\x00", 10));
    Result<GameTurn> turn = ReadTurnFile(readBytes(turn2483), "Game.m1");
    ASSERT_TRUE(turn) << turn.reason();
    ASSERT_EQ(turn->scores.size(), 1u);
    const GameScore& score = turn->scores[0];
    // As the game's score window shows it.
    EXPECT_EQ(std::vector<int>({score.score, static_cast<int>(score.resources), score.planets,
                                score.starbases, score.unarmedShips, score.escortShips,
                                score.capitalShips, score.techLevels}),
              std::vector<int>({838, 17022, 11, 1, 6, 2, 0, 76}));
}

} // namespace
} // namespace halvorn
