#pragma once

#include "model/state.h"

#include <string>

namespace halvorn {

// A generated game folder for benchmarks, made once per run in the temporary folder.
struct BenchGameSpec {
    int planets = 945;
    int players = 16;
    int width = 1600;
    bool allPopulated = true;
};

// The folder of the generated game (Game.map and its reports), made if missing.
std::string BenchGameFolder(const BenchGameSpec& spec = {});

// Chooses and confirms the game as the file dialog would; the state is ready to generate.
void SelectBenchGame(ProgramState& program, const BenchGameSpec& spec = {});

// Selects and generates the game.
void LoadBenchGame(ProgramState& program, MainWindowState& window, const BenchGameSpec& spec = {});

// The state of a selected and generated game.
struct BenchGame {
    ProgramState program;
    MainWindowState window;

    explicit BenchGame(const BenchGameSpec& spec = {}) { LoadBenchGame(program, window, spec); }
};

} // namespace halvorn
