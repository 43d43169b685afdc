#pragma once

#include <string>
#include <vector>

namespace halvorn {

// A player's turn file found beside a map: which player's it is and of which year, as its
// header says.
struct FoundTurnFile {
    std::string path;
    int player = 0; // 1..16
    int year = 0;
    // Why the file cannot be taken ("" when it can): it could not be read, or it is no turn
    // file of this program's reading.
    std::string problem;
};

// The turn files of the map file's game: the map's base name + ".m1" to ".m16" in its folder,
// matched without regard to letter case, in player number order. Each file is read for its
// header only; a file that cannot be taken is listed with its problem and the player of its
// name.
std::vector<FoundTurnFile> FindTurnFiles(const std::string& mapPath);

// What a turn file's header says, naming the file in the reason when it is no turn file.
struct TurnFileHeader {
    int player = 0; // 1..16
    int year = 0;
};
TurnFileHeader ReadTurnFileHeader(const std::string& path, std::string& problem);

// The files a load of the turn file reads, whose change the window notes: the turn file, the
// universe file, the player's history file and the player's orders beside it (saved orders move
// the fleets' destinations), each as found without regard to letter case, or as the game would
// spell it when it is not there yet.
std::vector<std::string> TurnFileCompanions(const std::string& turnPath);

} // namespace halvorn
