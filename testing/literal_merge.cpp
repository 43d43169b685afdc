/*
 * Builds the planet table from the map file and the chosen reports, applying each report row to
 * the planets found by comparing names across the whole table. The map has to be read first, since
 * it creates the rows that the reports are then merged into. A file that cannot be read stops the
 * run at once, with its path in the error.
 */
#include "testing/literal_merge.h"

#include "dumps/map_file.h"
#include "files/read_file.h"
#include "model/cell.h"
#include "view/map_coordinates.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvorn {

namespace {

using RowMerge = void (*)(ReportRow&, MergeContext&);

// Collects the indexes of all planets with the row's name, in table order: if planets 2 and 5
// share it, matches is {2, 5}. With no match the list is empty and merge is still called, with a
// lookup that knows no planet.
void mergeScanned(ReportRow& row, MergeContext& ctx, RowMerge merge) {
    const std::string name = Trim(row[1].textForm());
    std::vector<int> matches;
    for (int j = 0; j < static_cast<int>(ctx.planets.size()); ++j)
        if (Trim(ctx.planets[j][col::Name].textForm()) == name)
            matches.push_back(j);
    // A lookup that knows only the planets the scan found.
    const PlanetNameTable found(ctx.planets, std::move(matches));
    // Everything but the lookup comes from ctx, so the age set for the current file reaches the
    // merge.
    MergeContext scanned{ctx.planets, found, ctx.OwnRaceName, ctx.ReportFormat, ctx.fileAge};
    merge(row, scanned);
}

bool readGameFile(const std::string& path, std::string& text, GenerationResult& result) {
    Result<std::string> read = ReadWholeFile(path);
    if (!read) {
        result.error = "Could not read " + path + ": " + read.reason();
        return false;
    }
    text = std::move(*read);
    return true;
}

// Drops earlier rows and makes one per map planet. The sizes must be set already, as Y is flipped
// against MapExtent: with an extent of 2400, a planet at 1250, 1100 is stored as 250, 1300.
void fillMapColumns(const MapFile& map, const ViewState& sizes, PlanetTable& planets) {
    planets.assign(map.planets.size(), PlanetRow{});
    for (std::size_t i = 0; i < map.planets.size(); ++i) {
        planets[i][col::Number] = Cell::int16(map.planets[i].number);
        planets[i][col::MapX] = Cell::int32(static_cast<double>(map.planets[i].x) - 1000);
        planets[i][col::MapY] =
            Cell::int32(static_cast<double>(sizes.MapExtent) - map.planets[i].y);
        planets[i][col::Name] = Cell::text(map.planets[i].name);
    }
}

bool mergeReport(const std::string& path, RowMerge merge, MergeContext& ctx, ReportRow& row,
                 GenerationResult& result) {
    std::string text;
    if (!readGameFile(path, text, result))
        return false;
    ReadReportRows(text, row, [&ctx, merge](ReportRow& r) { mergeScanned(r, ctx, merge); });
    return true;
}

} // namespace

void MergeOwnRowLiteral(ReportRow& row, MergeContext& ctx) {
    mergeScanned(row, ctx, MergeOwnRow);
}

void MergeOtherRowLiteral(ReportRow& row, MergeContext& ctx) {
    mergeScanned(row, ctx, MergeOtherRow);
}

GenerationResult ReadGameTablesLiteral(const ProgramState& program, GeneratedUniverse& out) {
    GenerationResult result;
    std::string mapText;
    if (!readGameFile(program.MapFilePath, mapText, result))
        return result;
    const MapFile map = ReadMapFile(mapText);
    SetUniverseSize(out.sizes, map.lastX, map.largestCoordinate);
    fillMapColumns(map, out.sizes, out.planets);
    // Each row finds its planets by the scan; this context's own lookup knows none.
    const PlanetNameTable none(out.planets, {});
    MergeContext ctx{out.planets, none, out.OwnRaceName, program.ReportFormat, 0};
    ReportRow row; // persists from row to row and from file to file
    const int own = program.OwnRace;
    // The range is tested before own is used to index PlayerFiles.
    if (own < 1 || own > MaxPlayers || program.PlayerFiles[own].path.empty()) {
        result.error = "No report file has been chosen for your race";
        return result;
    }
    ctx.fileAge = FileAge(program.GameYear, program.PlayerFiles[own].year);
    if (!mergeReport(program.PlayerFiles[own].path, MergeOwnRow, ctx, row, result))
        return result;
    // The format is part of the loop condition, so in any other format no report but the own one
    // is read.
    for (int p = 1; p <= MaxPlayers && program.ReportFormat == FormatPerPlayer; ++p) {
        const PlayerFile& file = program.PlayerFiles[p];
        if (p == own || Val(file.selected) != 1)
            continue;
        ctx.fileAge = FileAge(program.GameYear, file.year);
        if (!mergeReport(file.path, MergeOtherRow, ctx, row, result))
            return result;
    }
    result.ok = true;
    return result;
}

} // namespace halvorn
