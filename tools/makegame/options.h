#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace halvorn {

struct Options {
    std::filesystem::path outDir;
    int planets = 30;
    int players = 4;
    int width = 400;
    std::uint64_t seed = 1;
    bool oldReport = false;
    bool allPopulated = false;
    std::string base = "Game";
    // Fleets per player in the fleet dump; 0 writes none. Unset: defaultFleetsPerPlayer.
    std::optional<int> fleetsPerPlayer;
    // Also the game's own files of the turn: <base>.xy, and <base>.mN, <base>.hN of each
    // player whose report is written.
    bool turnFiles = false;
    int year = 2420;
};

// After parseArguments exactly one holds: `options` is set, `help` is true or `error` is not
// empty.
struct ParsedArguments {
    std::optional<Options> options;
    bool help = false;
    std::string error;
};

inline constexpr int kMaxPlayers = 16;

ParsedArguments parseArguments(int argc, const char* const* argv);
std::string usageText();

} // namespace halvorn
