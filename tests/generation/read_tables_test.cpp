/*
 * Checks the planet table that ReadGameTables builds against a slow reference built from the same
 * files. Each case writes a generated game to a temporary folder, chooses and confirms it as the
 * file dialog would, and sets the years. The resulting ProgramState then goes to both readers,
 * ReadGameTables and ReadPlainly, and Difference names the first cell in which the two tables
 * disagree. The own race's name and the map extent must agree too.
 */
#include "common/generated_game.h"
#include "common/sample_game.h"
#include "dumps/map_file.h"
#include "dumps/merge.h"
#include "dumps/report_file.h"
#include "dumps/text_lines.h"
#include "files/read_file.h"
#include "generation/generate.h"
#include "testing/literal_merge.h"
#include "view/map_coordinates.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace halvorn {
namespace {

// The planet table read the plain way: each row split whole into the buffer and compared with
// every planet of the table in turn.
struct PlainTables {
    PlanetTable planets;
    std::string OwnRaceName;
    ViewState sizes;
};

// A failed ASSERT leaves this function only, so after an unreadable report ReadPlainly carries on
// with the next one; the test is marked failed all the same.
void mergeFilePlainly(const std::string& path, bool own, MergeContext& ctx, ReportRow& row) {
    Result<std::string> text = ReadWholeFile(path);
    ASSERT_TRUE(text.ok()) << path << ": " << text.reason();
    LineReader lines(*text);
    // The first line is the column header and must not be merged as a planet; the test for the end
    // lets an empty file through.
    if (!lines.atEnd())
        lines.readLine();
    while (!lines.atEnd()) {
        // A row that SplitReportRow refuses is skipped without ending the file. The one row buffer
        // is reused for all lines and files.
        if (!SplitReportRow(lines.readLine(), row))
            continue;
        if (own)
            MergeOwnRowLiteral(row, ctx);
        else
            MergeOtherRowLiteral(row, ctx);
    }
}

// Order matters here: the map fills number, position and name of every planet first, then the own
// report is merged, then the other reports by rising player number.
PlainTables ReadPlainly(const ProgramState& program) {
    PlainTables out;
    MapFile map = ReadMapFile(ReadWholeFile(program.MapFilePath).valueOr(""));
    // The size must be set before the loop below, because MapY is measured back from MapExtent.
    SetUniverseSize(out.sizes, map.lastX, map.largestCoordinate);
    out.planets.resize(map.planets.size());
    for (std::size_t i = 0; i < map.planets.size(); ++i) {
        out.planets[i][col::Number] = Cell::int16(map.planets[i].number);
        // Map coordinates start at 1000, so a planet at x 1100 gets MapX 100.
        out.planets[i][col::MapX] = Cell::int32(map.planets[i].x - 1000.0);
        out.planets[i][col::MapY] = Cell::int32(out.sizes.MapExtent - double(map.planets[i].y));
        out.planets[i][col::Name] = Cell::text(map.planets[i].name);
    }
    // The literal merge compares with every planet; this context's own lookup knows none.
    const PlanetNameTable none(out.planets, {});
    MergeContext ctx{out.planets, none, out.OwnRaceName, program.ReportFormat, 0};
    ReportRow row;
    int own = program.OwnRace;
    // The age belongs to the file about to be merged, so it is set anew before each call of
    // mergeFilePlainly.
    ctx.fileAge = FileAge(program.GameYear, program.PlayerFiles[own].year);
    mergeFilePlainly(program.PlayerFiles[own].path, true, ctx, row);
    // Other players' reports exist only in the per-player format; with any other format the loop
    // ends before its first pass. The own report is skipped because it is already merged, and so
    // is a report that is not ticked.
    for (int p = 1; p <= MaxPlayers && program.ReportFormat == FormatPerPlayer; ++p) {
        if (p == own || Val(program.PlayerFiles[p].selected) != 1)
            continue;
        ctx.fileAge = FileAge(program.GameYear, program.PlayerFiles[p].year);
        mergeFilePlainly(program.PlayerFiles[p].path, false, ctx, row);
    }
    return out;
}

// "" when every cell has the same kind, text and number, else the first difference.
std::string Difference(const PlanetTable& fast, const PlanetTable& plain) {
    // The sizes are compared first because the loop below indexes both tables by the plain one's
    // size.
    if (fast.size() != plain.size())
        return "planet count " + std::to_string(fast.size()) + " vs " +
               std::to_string(plain.size());
    // Columns count from 1, planets from 0; the message adds 1 to the planet so that both read as
    // counted from 1.
    for (std::size_t i = 0; i < plain.size(); ++i)
        for (int c = 1; c <= col::Count; ++c) {
            const Cell& a = fast[i][c];
            const Cell& b = plain[i][c];
            if (a.kind() != b.kind() || a.textValue() != b.textValue() ||
                a.number() != b.number()) {
                std::ostringstream out;
                out << "planet " << i + 1 << " column " << col::name(c) << ": '" << a.textForm()
                    << "' vs '" << b.textForm() << "'";
                return out.str();
            }
        }
    return "";
}

struct ReadCase {
    test::GeneratedGameShape game;
    int gameYear;
    int oldReportYears; // the year typed for player 2, this many years before the game's
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
    return out << test::Describe(c.game) << ", year " << c.gameYear;
}

class ReadTablesOnGeneratedGames : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTablesOnGeneratedGames, SameTableAsRowsMergedOneByOneAgainstEveryPlanet) {
    const ReadCase& c = GetParam();
    test::TemporaryFolder folder;
    test::WriteGeneratedGame(folder.path(), c.game);
    ProgramState program;
    FileDialogState dialog;
    ASSERT_TRUE(ChooseMapFile(program, dialog, folder.path().string(), "Game.map").empty());
    ASSERT_TRUE(ConfirmSelection(program, dialog).empty());
    // The years go straight into the program after the confirm, not through the dialog's boxes.
    // For year 2450 with 3 old years, player 2's report gets "2447" and the others "2450".
    program.GameYear = static_cast<int16_t>(c.gameYear);
    for (int p = 1; p <= MaxPlayers; ++p)
        if (!program.PlayerFiles[p].path.empty())
            program.PlayerFiles[p].year =
                std::to_string(c.gameYear - (p == 2 ? c.oldReportYears : 0));
    GeneratedUniverse fast;
    ASSERT_TRUE(ReadGameTables(program, fast).ok);
    PlainTables plain = ReadPlainly(program);
    EXPECT_EQ(Difference(fast.planets, plain.planets), "");
    EXPECT_EQ(fast.OwnRaceName, plain.OwnRaceName);
    EXPECT_EQ(fast.sizes.MapExtent, plain.sizes.MapExtent);
}

// The cases run from 30 to 2000 planets. The one with game year 0 gives its reports the year "0"
// as well.
INSTANTIATE_TEST_SUITE_P(GeneratedGames, ReadTablesOnGeneratedGames,
                         testing::Values(ReadCase{{30, 4, 400, 1}, 2420, 0},
                                         ReadCase{{300, 8, 1000, 4, false}, 2450, 3},
                                         ReadCase{{945, 16, 1600, 2}, 2430, 1},
                                         ReadCase{{945, 16, 1600, 8, false}, 0, 0},
                                         ReadCase{{2000, 16, 3000, 6}, 2500, 7}));

} // namespace
} // namespace halvorn
