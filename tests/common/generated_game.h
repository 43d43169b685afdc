#pragma once

// Games written by the sample generator into a folder the test owns, then chosen and generated
// as the file dialog would: larger and more varied games than the committed samples, for the
// tests that compare a fast path with the plain one. Link halvorn_makegame.
#include "game_writer.h"
#include "generation/generate.h"
#include "generation/selection.h"
#include "model/state.h"
#include "options.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace halvorn::test {

struct GeneratedGameShape {
    int planets = 300;
    int players = 8;
    int width = 1000;
    uint64_t seed = 1;
    bool allPopulated = true;
};

inline std::string Describe(const GeneratedGameShape& shape) {
    return std::to_string(shape.planets) + " planets, " + std::to_string(shape.players) +
           " players, " + std::to_string(shape.width) + " ly, seed " + std::to_string(shape.seed);
}

// Writes the game into `folder` (which must be the test's own) and returns its map file.
inline std::string WriteGeneratedGame(const std::filesystem::path& folder,
                                      const GeneratedGameShape& shape) {
    Options options;
    options.outDir = folder;
    options.planets = shape.planets;
    options.players = shape.players;
    options.width = shape.width;
    options.seed = shape.seed;
    options.allPopulated = shape.allPopulated;
    writeGame(options);
    return (folder / "Game.map").string();
}

// Writes the game into `folder`, selects it with every report and generates it.
inline void LoadGeneratedGame(const std::filesystem::path& folder, const GeneratedGameShape& shape,
                              ProgramState& program, MainWindowState& window) {
    WriteGeneratedGame(folder, shape);
    FileDialogState dialog;
    if (!ChooseMapFile(program, dialog, folder.string(), "Game.map").empty() ||
        !ConfirmSelection(program, dialog).empty())
        throw std::runtime_error("the generated game could not be selected");
    GenerationResult result = GenerateUniverse(program, window);
    if (!result.ok)
        throw std::runtime_error(result.error);
}

// The generator's options of examples/sample-turn, written into `folder` with turn files of
// `year`.
inline Options SampleTurnOptions(const std::filesystem::path& folder, int year = 2420) {
    Options options;
    options.outDir = folder;
    options.oldReport = true;
    options.turnFiles = true;
    options.fleetsPerPlayer = 0;
    options.year = year;
    return options;
}

// The game writes player 1's next turn into `folder`: the turn and history files of the sample
// turn game at `year`.
inline void WriteSampleTurnOf(const std::filesystem::path& folder, int year) {
    namespace fs = std::filesystem;
    const fs::path made = folder / ".next-turn";
    writeGame(SampleTurnOptions(made, year));
    // Removed first: MinGW's copy_file refuses to overwrite even when told to.
    for (const char* name : {"Game.m1", "Game.h1"}) {
        fs::remove(folder / name);
        fs::copy_file(made / name, folder / name);
    }
    fs::remove_all(made);
}

} // namespace halvorn::test
