#include "history_test_helpers.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "generation/generate.h"
#include "generation/selection.h"
#include "history/turn_record.h"

namespace halvorn {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    static std::atomic<int> made{0};
    m_path = fs::temp_directory_path() /
             ("halvorn-history-test-" + std::to_string(getpid()) + "-" + std::to_string(++made));
    fs::remove_all(m_path);
    fs::create_directories(m_path);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

void CopySampleGame(const fs::path& folder) {
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(HALVORN_EXAMPLES_DIR "/sample"))
        fs::copy_file(entry.path(), folder / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

namespace {

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k)
        text += (k ? separator : "") + parts[k];
    return text;
}

bool isReport(const fs::path& file) {
    std::string extension = file.extension().string();
    return extension.size() >= 2 && extension[1] == 'p' && extension != ".map";
}

} // namespace

int SetReportField(const fs::path& folder, const std::string& planetName, int field,
                   const std::string& value) {
    int changed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!isReport(entry.path()))
            continue;
        std::vector<std::string> lines = split(FileBytes(entry.path().string()), "\r\n");
        for (std::string& line : lines) {
            std::vector<std::string> fields = split(line, "\t");
            if (fields.front() != planetName || static_cast<int>(fields.size()) < field)
                continue;
            fields[field - 1] = value;
            line = join(fields, "\t");
            ++changed;
        }
        WriteBytes(entry.path().string(), join(lines, "\r\n"));
    }
    return changed;
}

std::unique_ptr<LoadedTurn> LoadTurn(const fs::path& folder) {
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

ThreeTurns::ThreeTurns() {
    fs::path first = folder.path() / "2400";
    CopySampleGame(first);
    turns.push_back(LoadTurn(first));

    fs::path second = folder.path() / "2401";
    fs::copy(first, second);
    EXPECT_EQ(SetReportField(second, "Hyenus", 2, "Nucleotids"), 3);
    turns.push_back(LoadTurn(second));

    fs::path third = folder.path() / "2402";
    fs::copy(second, third);
    EXPECT_EQ(SetReportField(third, "Solisum", 3, "Space Station"), 4);
    // The population the second turn shows for Kesenax, doubled in every report.
    double population = 0;
    for (const PlanetRow& planet : turns[1]->window.planets)
        if (planet[col::Name].equals(std::string_view("Kesenax")))
            population = planet[col::Population].Val();
    EXPECT_GT(population, 0);
    EXPECT_EQ(SetReportField(third, "Kesenax", 5, CStr(2 * population)), 4);
    turns.push_back(LoadTurn(third));
}

std::string RecordInto(const std::string& path, const LoadedTurn& turn, int year) {
    HistoryOpenResult opened = OpenHistory(path, HistoryAccess::Record);
    if (!opened.file)
        return opened.error;
    std::optional<std::string> error =
        RecordTurn(*opened.file, TurnTablesOf(turn.program, turn.window, year));
    return error.value_or("");
}

std::string RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        error = sqlite3_errmsg(db);
    sqlite3_close(db);
    return error;
}

} // namespace halvorn
