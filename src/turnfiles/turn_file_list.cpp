/*
 * Finds the turn files that belong to a map and tells whose each one is and of which year.
 * FindTurnFiles tries one name per player number and passes each file found to ReadTurnFileHeader,
 * which reports failure through its `problem` string, not through its return value.
 * TurnFileCompanions goes by names instead: it takes the player from the turn file's extension,
 * not from its header.
 */
#include "turnfiles/turn_file_list.h"

#include "files/file_names.h"
#include "files/read_file.h"
#include "model/tables.h"
#include "turnfiles/game_files.h"

#include <filesystem>

namespace halvorn {

namespace fs = std::filesystem;

namespace {

// The file of `name` in `folder` whatever its letter case, else the name as spelt there.
std::string foundOrSpelt(const FolderListing& folder, const std::string& name) {
    std::string found = folder.findFile(name);
    return found.empty() ? (fs::path(folder.path()) / name).string() : found;
}

// The player number a turn file's name ends in (".m7" gives 7), 0 when it ends in none.
int playerOfName(const std::string& path) {
    // The extension keeps its dot: ".m7" has 3 characters and ".m16" has 4, with the digits
    // starting at index 2.
    std::string extension = fs::path(path).extension().string();
    if (extension.size() < 3 || extension.size() > 4 ||
        (extension[1] != 'm' && extension[1] != 'M'))
        return 0;
    int player = 0;
    for (std::size_t i = 2; i < extension.size(); ++i) {
        if (extension[i] < '0' || extension[i] > '9')
            return 0;
        player = player * 10 + (extension[i] - '0');
    }
    // ".m0" gives 0, as a name without a number does, while ".m07" gives 7.
    return player >= 1 && player <= MaxPlayers ? player : 0;
}

} // namespace

// `problem` is written only on failure, so the caller must pass it in empty to tell the two
// outcomes apart.
TurnFileHeader ReadTurnFileHeader(const std::string& path, std::string& problem) {
    const std::string name = fs::path(path).filename().string();
    if (IsHostFileName(path)) {
        problem = HostFileRefusal(name);
        return {};
    }
    Result<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        problem = "Could not read " + name + ": " + bytes.reason();
        return {};
    }
    Result<GameFileBlocks> blocks = ReadGameFileBlocksOfKind(*bytes, name, GameFileKind::Turn);
    if (!blocks) {
        problem = blocks.reason();
        return {};
    }
    const GameFileHeader& header = blocks->header;
    // The header counts players from 0 and years from 2400: player 0, turn 5 becomes player 1,
    // year 2405.
    return {header.player + 1, 2400 + header.turn};
}

std::vector<FoundTurnFile> FindTurnFiles(const std::string& mapPath) {
    const fs::path map(mapPath);
    const std::string base = map.stem().string();
    const FolderListing folder(map.parent_path().string());
    std::vector<FoundTurnFile> found;
    for (int p = 1; p <= MaxPlayers; ++p) {
        std::string path = folder.findFile(base + ".m" + std::to_string(p));
        if (path.empty())
            continue;
        FoundTurnFile file{path, p, 0, ""};
        TurnFileHeader header = ReadTurnFileHeader(path, file.problem);
        // The header's player replaces the one in the name, but the list stays in the order of the
        // names.
        if (file.problem.empty()) {
            file.player = header.player;
            file.year = header.year;
        }
        found.push_back(std::move(file));
    }
    return found;
}

std::vector<std::string> TurnFileCompanions(const std::string& turnPath) {
    const fs::path turn(turnPath);
    const std::string base = turn.stem().string();
    const FolderListing folder(turn.parent_path().string());
    std::vector<std::string> files{turnPath, foundOrSpelt(folder, base + ".xy")};
    // Without a player number in the name there is no history or orders name to build, so the list
    // holds two files.
    if (int player = playerOfName(turnPath); player > 0) {
        files.push_back(foundOrSpelt(folder, base + ".h" + std::to_string(player)));
        files.push_back(foundOrSpelt(folder, base + ".x" + std::to_string(player)));
    }
    return files;
}

} // namespace halvorn
