#pragma once

#include "history/history_file.h"
#include "model/outcome.h"
#include "model/state.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorn {

// The tables of one generated turn, as a turn history keeps them. Nothing is copied: the
// tables must outlive the recording.
struct TurnTables {
    int year = 0;            // the game year that names the turn, 1 or more
    std::string mapFile;     // the map file's name, without its folder
    std::string ownRaceName; // game text
    int16_t reportFormat = 0;
    const PlanetTable* planets = nullptr;
    const RaceTable* races = nullptr; // as generated, before any range edit
    int32_t raceCount = 0;
    const RaceColourTable* colours = nullptr; // the race colours of this turn
};

// The highest and lowest years a turn can have: the game's years are 16-bit and positive.
constexpr int LowestTurnYear = 1;
constexpr int HighestTurnYear = 32767;

// The turn of a generated game as its tables stand now, named by `year`: the map file's name
// from MapFilePath, the program's race table and colours, the window's planets and own race.
TurnTables TurnTablesOf(const ProgramState& program, const MainWindowState& window, int year);

// The total of the planet scores of the planets whose owner is `raceName`.
double RaceScore(const PlanetTable& planets, const std::string& raceName);

// Records the turn, replacing a turn of the same year, in one transaction: a crash or a kill
// leaves either the previous turns or the previous turns and this one, never part of it.
// `beforeCommit` runs inside the transaction once every row is written (tests stop there).
// A failure's reason names the file.
Status RecordTurn(HistoryFile& file, const TurnTables& turn,
                  const std::function<void()>& beforeCommit = {});

// Whether the history holds a turn of `year`; the reason when it cannot tell.
Result<bool> HasTurn(HistoryFile& file, int year);

} // namespace halvorn
