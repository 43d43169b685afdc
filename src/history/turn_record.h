#pragma once

#include "history/history_file.h"
#include "model/outcome.h"
#include "model/state.h"

#include <cstdint>
#include <functional>
#include <optional>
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
    // The fleets of this turn; none when the game had no fleet dump or one that could not be
    // read, so a later turn's fleets do not all count as new.
    const FleetTable* fleets = nullptr;
};

// The highest and lowest years a turn can have: the game's years are 16-bit and positive.
constexpr int LowestTurnYear = 1;
constexpr int HighestTurnYear = 32767;

// The year of a turn as typed: a whole number from LowestTurnYear to HighestTurnYear, else none.
std::optional<int> ParseTurnYear(const std::string& text);
// The years a turn may have, for messages: "1 to 32767".
std::string TurnYearRange();
// "A turn needs its game year, a whole number from 1 to 32767".
std::string TurnYearRule();

// Whether a game so selected has a fleet table of its own: a fleet dump beside the map, or the
// own report a turn file (whose fleets it then is). Without one its empty table tells nothing.
bool SelectionHasFleets(const ProgramState& program);

// Whether the game so selected and loaded has its fleet table: the selection has one, and its
// fleet dump could be read as one when the game was loaded.
bool LoadedGameHasFleets(const ProgramState& program, const MainWindowState& window);

// The turn of a generated game as its tables stand now, named by `year`: the map file's name
// from MapFilePath, the program's race table and colours, the window's planets and own race.
TurnTables TurnTablesOf(const ProgramState& program, const MainWindowState& window, int year);

// The total of the planet scores of the planets whose owner is `raceName`.
double RaceScore(const PlanetTable& planets, const std::string& raceName);

// Whether a recording added a year to the history or replaced the turn it held of that year.
enum class Recorded { Added, Replaced };

// Records the turn, replacing a turn of the same year, in one transaction: a crash or a kill
// leaves either the previous turns or the previous turns and this one, never part of it. A
// damaged history is refused untouched. A history of an earlier layout gets the tables it
// lacks in the same transaction; its turns stay as they were. `beforeCommit` runs inside the
// transaction once every row is written (tests stop there). A failure's reason names the file.
Result<Recorded> RecordTurn(HistoryFile& file, const TurnTables& turn,
                            const std::function<void()>& beforeCommit = {});

// Whether the history holds a turn of `year`; the reason when it cannot tell.
Result<bool> HasTurn(HistoryFile& file, int year);

// Whether the turn of `year` holds `planets` as they are now, each recorded column cell for
// cell; false when the year is not recorded. The reason when the file cannot be read.
Result<bool> TurnUnchanged(HistoryFile& file, int year, const PlanetTable& planets);

// The year to record a loaded game under: the loaded year (0: none typed) unless the history
// holds it with other tables, that is the game's files changed since it was recorded; then,
// as without a loaded year, the year after the last one recorded. None without either.
std::optional<int> ProposeTurnYear(int loadedYear, const std::vector<int>& recordedYears,
                                   bool loadedYearUnchanged);

} // namespace halvorn
