/*
 * Writes a game folder into the system's temporary directory and takes a program state through
 * choosing, confirming and generating it. Loading calls selecting, and selecting calls writing, so
 * a caller needs just the last step it wants. A failed selection or generation leaves as an
 * exception.
 */
#include "bench_game.h"

#include "game_writer.h"
#include "generation/generate.h"
#include "generation/selection.h"
#include "options.h"

#include <filesystem>
#include <stdexcept>

namespace halvorn {

namespace fs = std::filesystem;

std::string BenchGameFolder(const BenchGameSpec& spec) {
    // The name carries every field of the spec, so different specs get different folders: the
    // default gives halvorn-bench-945-16-1600-populated.
    fs::path folder =
        fs::temp_directory_path() /
        ("halvorn-bench-" + std::to_string(spec.planets) + "-" + std::to_string(spec.players) +
         "-" + std::to_string(spec.width) + (spec.allPopulated ? "-populated" : ""));
    Options options;
    options.outDir = folder;
    options.planets = spec.planets;
    options.players = spec.players;
    options.width = spec.width;
    options.allPopulated = spec.allPopulated;
    writeGame(options);
    return folder.string();
}

void SelectBenchGame(ProgramState& program, const BenchGameSpec& spec) {
    FileDialogState dialog;
    // Both calls return an empty text on success, and a failed choice is never confirmed.
    if (!ChooseMapFile(program, dialog, BenchGameFolder(spec), "Game.map").empty() ||
        !ConfirmSelection(program, dialog).empty())
        throw std::runtime_error("the benchmark game could not be selected");
}

void LoadBenchGame(ProgramState& program, MainWindowState& window, const BenchGameSpec& spec) {
    SelectBenchGame(program, spec);
    GenerationResult result = GenerateUniverse(program, window);
    if (!result.ok)
        throw std::runtime_error(result.error);
}

} // namespace halvorn
