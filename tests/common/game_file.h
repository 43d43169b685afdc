#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace halvorn::test {

// Writes a small game file shaped as the game writes it, chosen by the name's extension in
// any letter case: a map (its header line and one planet), an old report (.pla) or a
// per-player report (.pN) with its header line. CR LF line ends, no tab at a line's end.
inline void WriteGameFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    const std::string oldColumns =
        "Planet Name\tOwner\tStarbase Type\tReport Age\tPopulation\tValue\tProduction Queue\t"
        "Mines\tFactories\tDef %\tS Iron\tS Bora\tS Germ\tIron MR\tBora MR\tGerm MR\tIron MC\t"
        "Bora MC\tGerm MC\tResources";
    const std::string playerColumns = "\tGrav\tTemp\tRad\tGravOrig\tTempOrig\tRadOrig\tTerra\tCap"
                                      "\tScan\tPen\tDriver\tWarp\tRoute\tGateRange\tGateMass"
                                      "\tPctDmg";
    std::ofstream file(path, std::ios::binary);
    if (ext == ".map")
        file << "#\tX\tY\tName\r\n1\t1100\t1100\tKent\r\n";
    else if (ext == ".pla")
        file << oldColumns << "\r\n";
    else
        file << oldColumns << playerColumns << "\r\n";
}

} // namespace halvorn::test
