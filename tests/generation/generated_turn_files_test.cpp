#include "common/generated_game.h"
#include "dumps/map_file.h"
#include "files/read_file.h"
#include "tests/common/temporary_folder.h"
#include "turnfiles/planet_dump.h"
#include "turnfiles/player_turn.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    Result<std::string> bytes = ReadWholeFile(path.string());
    EXPECT_TRUE(bytes) << path << ": " << bytes.reason();
    return bytes.valueOr("");
}

// The fields of a dump's lines after its header, a line each.
std::vector<std::vector<std::string>> dumpFields(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::size_t at = text.find("\r\n") + 2;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        std::vector<std::string>& fields = lines.emplace_back();
        std::string line = text.substr(at, end - at);
        for (std::size_t tab; (tab = line.find('\t')) != std::string::npos; line.erase(0, tab + 1))
            fields.push_back(line.substr(0, tab));
        fields.push_back(line);
        at = end + 2;
    }
    return lines;
}

// The planet dump the reader makes of player `player`'s turn files in the folder.
std::string dumpOfTurn(const fs::path& folder, int player, int year) {
    const std::string name = "Game.m" + std::to_string(player);
    Result<PlayerTurn> turn = ReadPlayerTurn((folder / name).string());
    EXPECT_TRUE(turn) << name << ": " << turn.reason();
    if (!turn)
        return {};
    EXPECT_EQ(turn->turn.header.turn, year - 2400);
    EXPECT_TRUE(turn->history.has_value());
    Result<std::string> dump =
        MakePlanetDumpText(*turn, ReadMapFile(readBytes(folder / "Game.map")), "Game.map");
    EXPECT_TRUE(dump) << dump.reason();
    return dump.valueOr("");
}

struct Shape {
    int planets;
    int players;
    int width;
    uint64_t seed;
    bool oldReport;
};

// The generator's own dumps and the reader's dump of its turn files agree on every planet the
// player knows and on what the game stores rather than computes: name, owner, starbase, age of
// the report, and of the player's own planets people, mines, factories and surface minerals.
TEST(GeneratedTurnFiles, HoldWhatTheGeneratorsOwnReportsSay) {
    const std::vector<Shape> shapes = {{30, 4, 400, 1, false},
                                       {12, 3, 300, 7, false},
                                       {120, 9, 900, 5, false},
                                       {300, 16, 1600, 3, false}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.planets) + " planets, seed " +
                     std::to_string(shape.seed));
        test::TemporaryFolder folder("halvorn-generated-turn");
        Options options;
        options.outDir = folder.path();
        options.planets = shape.planets;
        options.players = shape.players;
        options.width = shape.width;
        options.seed = shape.seed;
        options.turnFiles = true;
        options.year = 2433;
        writeGame(options);
        for (int player = 1; player <= shape.players; ++player) {
            SCOPED_TRACE("player " + std::to_string(player));
            const auto fromTurn = dumpFields(dumpOfTurn(folder.path(), player, options.year));
            const auto report =
                dumpFields(readBytes(folder.path() / ("Game.p" + std::to_string(player))));
            ASSERT_EQ(fromTurn.size(), report.size());
            for (std::size_t row = 0; row < report.size(); ++row) {
                ASSERT_EQ(fromTurn[row].size(), 20u);
                for (int column : {0, 1, 2, 3})
                    EXPECT_EQ(fromTurn[row][column], report[row][column])
                        << report[row][0] << ", column " << column + 1;
                if (report[row][6].empty())
                    continue; // only the player's own planets show their queue
                for (int column : {4, 7, 8, 10, 11, 12})
                    EXPECT_EQ(fromTurn[row][column], report[row][column])
                        << report[row][0] << ", column " << column + 1;
            }
        }
    }
}

// The committed turn-file sample is what the generator writes, and its old-style dump is the
// one the reader makes of its turn files, byte for byte.
TEST(GeneratedTurnFiles, SampleIsTheGeneratorsAndItsDumpTheTurns) {
    test::TemporaryFolder folder("halvorn-sample-turn");
    writeGame(test::SampleTurnOptions(folder.path()));
    const fs::path sample = fs::path(HALVORN_EXAMPLES_DIR) / "sample-turn";
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written,
              (std::vector<std::string>{"Game.h1", "Game.m1", "Game.map", "Game.pla", "Game.xy"}));
    for (const std::string& name : written)
        EXPECT_EQ(readBytes(folder.path() / name), readBytes(sample / name)) << name;
    EXPECT_EQ(dumpOfTurn(sample, 1, 2420), readBytes(sample / "Game.pla"));
}

} // namespace
} // namespace halvorn
