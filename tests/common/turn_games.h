#pragma once

// Games whose files change between turns, for the turn history's tests: the sample game copied
// into a fresh folder per turn and edited as a next turn's dumps would differ.
#include "common/sample_game.h"
#include "generation/generate.h"
#include "generation/selection.h"
#include "history/sqlite_statement.h"
#include "history/turn_record.h"
#include "model/state.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvorn::test {

inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::vector<std::string> SplitText(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

inline std::string JoinText(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k)
        text += (k ? separator : "") + parts[k];
    return text;
}

// Sets field `field` (1-based, as the report header counts) of every report row about the
// planet `planetName` in every report file of the folder; the number of rows changed.
inline int SetReportField(const std::filesystem::path& folder, const std::string& planetName,
                          int field, const std::string& value) {
    int changed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string extension = entry.path().extension().string();
        if (extension.size() < 3 || extension[1] != 'p' || extension == ".map")
            continue;
        std::vector<std::string> lines = SplitText(FileBytes(entry.path()), "\r\n");
        for (std::string& line : lines) {
            std::vector<std::string> fields = SplitText(line, "\t");
            if (fields.front() != planetName || static_cast<int>(fields.size()) < field)
                continue;
            fields[field - 1] = value;
            line = JoinText(fields, "\t");
            ++changed;
        }
        WriteBytes(entry.path(), JoinText(lines, "\r\n"));
    }
    return changed;
}

// A generated game: its state after "Load Data" with player 1 as the user's race.
struct LoadedTurn {
    ProgramState program;
    MainWindowState window;
};

inline std::unique_ptr<LoadedTurn> LoadTurn(const std::filesystem::path& folder) {
    auto turn = std::make_unique<LoadedTurn>();
    FileDialogState dialog;
    if (!ChooseMapFile(turn->program, dialog, folder.string(), "Game.map").empty() ||
        !ConfirmSelection(turn->program, dialog).empty())
        throw std::runtime_error("the game in " + folder.string() + " could not be selected");
    GenerationResult result = GenerateUniverse(turn->program, turn->window);
    if (!result.ok)
        throw std::runtime_error(result.error);
    return turn;
}

inline double PopulationOf(const LoadedTurn& turn, std::string_view planet) {
    for (const PlanetRow& row : turn.window.planets)
        if (row[col::Name].equals(planet))
            return row[col::Population].Val();
    return -1;
}

// Three turns of the sample game, each in a folder of its own below `folder`: 2400 as
// generated; 2401 with Hyenus taken from the Humanoids by the Nucleotids; 2402 with a starbase
// on Solisum and the population of Kesenax doubled. Report rows are edited in every report, so
// the merge cannot prefer an unedited one.
struct ThreeTurns {
    static constexpr int Years[3] = {2400, 2401, 2402};
    TemporaryFolder folder{"halvorn-turns"};
    std::vector<std::unique_ptr<LoadedTurn>> turns;

    ThreeTurns() {
        namespace fs = std::filesystem;
        fs::path first = folder.path() / "2400";
        fs::create_directories(first);
        CopySample("sample", first);
        turns.push_back(LoadTurn(first));

        fs::path second = folder.path() / "2401";
        fs::copy(first, second);
        if (SetReportField(second, "Hyenus", 2, "Nucleotids") != 3)
            throw std::runtime_error("Hyenus is not in three reports");
        turns.push_back(LoadTurn(second));

        fs::path third = folder.path() / "2402";
        fs::copy(second, third);
        double population = PopulationOf(*turns[1], "Kesenax");
        if (SetReportField(third, "Solisum", 3, "Space Station") != 4 || population <= 0 ||
            SetReportField(third, "Kesenax", 5, CStr(2 * population)) != 4)
            throw std::runtime_error("Solisum or Kesenax is not in four reports");
        turns.push_back(LoadTurn(third));
    }
    const LoadedTurn& turn(int k) const { return *turns[k]; }
    std::string file(const std::string& name) const { return folder.file(name); }
};

// Records `turn` under `year` into the history at `path`; "" on success.
inline std::string RecordInto(const std::string& path, const LoadedTurn& turn, int year) {
    Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(path, HistoryAccess::Record);
    if (!opened)
        return opened.reason();
    return RecordTurn(**opened, TurnTablesOf(turn.program, turn.window, year)).status().reason();
}

// Overwrites the page holding the first planets of the first turn with other bytes: damage that
// recording a later year never reads. "" on success.
inline std::string DamageFirstPlanetsPage(const std::string& path) {
    int64_t pageSize = 0;
    int64_t root = 0;
    {
        Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(path, HistoryAccess::Read);
        if (!opened)
            return opened.reason();
        SqliteStatement size((*opened)->db(), "PRAGMA page_size");
        size.step();
        pageSize = size.columnInt(0);
        SqliteStatement page((*opened)->db(),
                             "SELECT rootpage FROM sqlite_master WHERE name = 'Planets'");
        page.step();
        root = page.columnInt(0);
    }
    std::string bytes = FileBytes(path);
    auto byte = [&bytes](int64_t k) {
        return static_cast<int64_t>(static_cast<unsigned char>(bytes[static_cast<std::size_t>(k)]));
    };
    // An interior page: its first cell starts with the number of its leftmost child page.
    int64_t start = (root - 1) * pageSize;
    if (root < 2 || (byte(start) != 0x02 && byte(start) != 0x05))
        return "the planets are on one page";
    int64_t cell = start + (byte(start + 12) << 8 | byte(start + 13));
    int64_t leaf = byte(cell) << 24 | byte(cell + 1) << 16 | byte(cell + 2) << 8 | byte(cell + 3);
    for (int64_t k = (leaf - 1) * pageSize + 8; k < leaf * pageSize; ++k)
        bytes[static_cast<std::size_t>(k)] = static_cast<char>(k * 7 % 251);
    WriteBytes(path, bytes);
    return "";
}

// Records all three turns into `path`; "" on success.
inline std::string RecordThreeTurns(const ThreeTurns& game, const std::string& path) {
    for (int k = 0; k < 3; ++k) {
        std::string error = RecordInto(path, game.turn(k), ThreeTurns::Years[k]);
        if (!error.empty())
            return error;
    }
    return "";
}

} // namespace halvorn::test
