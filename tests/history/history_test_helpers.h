#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "history/history_file.h"
#include "model/state.h"

namespace halvorn {

// A fresh folder below the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};

// Copies the sample game (made by the project's generator) into `folder`.
void CopySampleGame(const std::filesystem::path& folder);

// Sets field `field` (1-based, as the report header counts) of every report row about the
// planet `planetName` in every report file of the folder; the number of rows changed.
int SetReportField(const std::filesystem::path& folder, const std::string& planetName, int field,
                   const std::string& value);

// A generated game: its state after "Load Data" with player 1 as the user's race.
struct LoadedTurn {
    ProgramState program;
    MainWindowState window;
};
std::unique_ptr<LoadedTurn> LoadTurn(const std::filesystem::path& folder);

// Three turns of the sample game, each in a folder of its own: 2400 as generated; 2401 with
// Hyenus taken from the Humanoids by the Nucleotids; 2402 with a starbase on Solisum and the
// population of Kesenax doubled.
struct ThreeTurns {
    static constexpr int Years[3] = {2400, 2401, 2402};
    TempFolder folder;
    std::vector<std::unique_ptr<LoadedTurn>> turns;
    ThreeTurns();
    const LoadedTurn& turn(int k) const { return *turns[k]; }
};

// Records turn k of `game` under `year` into the history at `path`; "" on success.
std::string RecordInto(const std::string& path, const LoadedTurn& turn, int year);

// The bytes of a file ("" when it cannot be read).
std::string FileBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// A statement run directly on a SQLite file, bypassing the history layer; "" on success.
std::string RunSql(const std::string& path, const std::string& sql);

} // namespace halvorn
