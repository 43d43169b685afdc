/*
 * Checks how turn summaries become one line of points per race, for a chosen figure. `Race` and
 * `Turn` build small summaries by hand, for cases such as late arrivals and changing race numbers.
 * The last test records the sample game, reads its summaries back and compares the resulting lines
 * with the tables the turns were generated from. Race numbers can differ between turns, so the
 * tests match races by name throughout.
 */
#include "history/turn_figures.h"
#include "history/turn_record.h"
#include "history_test_helpers.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// The population is derived as 1000 times the planets, so 3 planets give 3000, and a line built
// from the wrong field shows at once in the expected points.
RecordedRace Race(int number, const std::string& name, double planets, Rgb colour,
                  double score = 0) {
    RecordedRace race;
    race.race = number;
    race.fields[field::RaceName] = Cell::text(name);
    race.fields[field::TotalPlanets] = Cell::int32(planets);
    race.fields[field::TotalPopulation] = Cell::dbl(planets * 1000);
    race.score = score;
    race.colour = colour;
    return race;
}

TurnSummary Turn(int year, const std::string& own, std::vector<RecordedRace> races) {
    TurnSummary turn;
    turn.year = year;
    turn.ownRaceName = own;
    turn.races = std::move(races);
    return turn;
}

TEST(BuildFigureSeries, OneLinePerRaceNameWithAPointForEachYearItWasRecorded) {
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, pink{255, 128, 128};
    // Race numbers change as first planets move; Bats come late, Ants die out, Cats change
    // colour, and the user plays Bats by the last turn.
    std::vector<TurnSummary> turns{
        Turn(2400, "Cats", {Race(1, "Cats", 3, red), Race(2, "Ants", 5, green)}),
        Turn(2402, "Cats",
             {Race(1, "Ants", 2, green), Race(2, "Cats", 4, red), Race(3, "Bats", 1, blue)}),
        Turn(2403, "Bats", {Race(1, "Bats", 2, blue), Race(2, "Cats", 6, pink)}),
    };
    // Lines stand in the order in which names first appear: Cats and Ants from 2400, then Bats
    // from 2402. A reader of the result must not take the position for a race number.
    std::vector<RaceSeries> series = BuildFigureSeries(turns, TurnFigure::Planets);
    ASSERT_EQ(series.size(), 3u);
    using Points = std::vector<std::pair<int, double>>;
    EXPECT_EQ(series[0].name, "Cats");
    // Cats had the numbers 1, 2 and 2, yet form a single line. The year 2401 was not recorded and
    // gets no point, neither zero nor an interpolated one.
    EXPECT_EQ(series[0].points, (Points{{2400, 3}, {2402, 4}, {2403, 6}}));
    // Both the colour and the own race mark follow the latest turn: red gives way to pink, and
    // Bats are marked although Cats were played in the first two turns.
    EXPECT_EQ(series[0].colour, pink);
    EXPECT_FALSE(series[0].ownRace);
    EXPECT_EQ(series[1].name, "Ants");
    // Ants are missing from 2403, so their line ends at 2402 instead of dropping to zero.
    EXPECT_EQ(series[1].points, (Points{{2400, 5}, {2402, 2}}));
    EXPECT_EQ(series[1].colour, green);
    EXPECT_EQ(series[2].name, "Bats");
    EXPECT_EQ(series[2].points, (Points{{2402, 1}, {2403, 2}}));
    EXPECT_TRUE(series[2].ownRace);
}

TEST(BuildFigureSeries, NoTurnsNoLines) {
    EXPECT_TRUE(BuildFigureSeries({}, TurnFigure::Score).empty());
}

TEST(TurnFigureValue, ReadsEachFigureFromItsField) {
    RecordedRace race;
    const std::pair<TurnFigure, int> fields[] = {
        {TurnFigure::Planets, field::TotalPlanets},
        {TurnFigure::Population, field::TotalPopulation},
        {TurnFigure::Resources, field::TotalResources},
        {TurnFigure::Mines, field::TotalMines},
        {TurnFigure::Factories, field::TotalFactories},
        {TurnFigure::Territory, field::Territory},
    };
    // Giving each field a number made from its own index means that a figure read from a
    // neighbouring field cannot pass.
    for (const auto& [figure, f] : fields)
        race.fields[f] = Cell::dbl(100 + f);
    // The score is a member of the record and not one of its fields, so it is set and checked
    // apart from the loop.
    race.score = 77;
    for (const auto& [figure, f] : fields)
        EXPECT_EQ(TurnFigureValue(race, figure), 100 + f) << TurnFigureName(figure);
    EXPECT_EQ(TurnFigureValue(race, TurnFigure::Score), 77);
    std::vector<std::string> names;
    // Walking `TurnFigures` checks the names and their order together; a new or moved figure has
    // to be entered in the expected list as well.
    for (TurnFigure figure : TurnFigures)
        names.push_back(TurnFigureName(figure));
    EXPECT_EQ(names, (std::vector<std::string>{"Planets", "Population", "Resources", "Mines",
                                               "Factories", "Territory", "Score"}));
}

// The three recorded turns of the sample game: every race has a point in every year, and the
// points are the generated figures of that year.
TEST(BuildFigureSeries, FollowsTheRecordedTurns) {
    ThreeTurns game;
    std::string path = game.file("Game-history.sqlite");
    ASSERT_EQ(test::RecordThreeTurns(game, path), "");
    Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(path, HistoryAccess::Read);
    ASSERT_TRUE(opened.ok()) << opened.reason();
    Result<std::vector<TurnSummary>> read = ReadTurnSummaries(**opened);
    ASSERT_TRUE(read.ok()) << read.reason();
    const std::vector<TurnSummary>& turns = *read;
    const std::pair<TurnFigure, int> figures[] = {
        {TurnFigure::Planets, field::TotalPlanets},
        {TurnFigure::Population, field::TotalPopulation},
        {TurnFigure::Resources, field::TotalResources},
        {TurnFigure::Mines, field::TotalMines},
        {TurnFigure::Factories, field::TotalFactories},
        {TurnFigure::Territory, field::Territory},
    };
    const LoadedTurn& first = game.turn(0);
    for (const auto& [figure, f] : figures) {
        std::vector<RaceSeries> series = BuildFigureSeries(turns, figure);
        ASSERT_EQ(static_cast<int>(series.size()), first.window.RaceCount);
        // Lines follow first appearance, so line r - 1 belongs to race r of the first turn. The
        // numbers start at 1, the vector at 0.
        for (int r = 1; r <= first.window.RaceCount; ++r) {
            const RaceSeries& line = series[r - 1];
            EXPECT_EQ(line.name, first.program.races(field::RaceName, r).textForm());
            // The own race mark comes from the last turn, while this compares with the first, so
            // it relies on the sample's player keeping the same race.
            EXPECT_EQ(line.ownRace, line.name == first.window.OwnRaceName);
            // Colours go by race number, which a taken planet can shift: the last turn's.
            const LoadedTurn& last = game.turn(2);
            // The race is looked up by name in the last turn's tables to find the number its
            // colour is stored under.
            for (int q = 1; q <= last.window.RaceCount; ++q)
                if (last.program.races(field::RaceName, q).textForm() == line.name) {
                    EXPECT_EQ(line.colour, last.program.RaceColours[q]) << line.name;
                }
            ASSERT_EQ(line.points.size(), 3u) << line.name;
            for (int k = 0; k < 3; ++k) {
                const LoadedTurn& turn = game.turn(k);
                EXPECT_EQ(line.points[k].first, ThreeTurns::Years[k]);
                // The same race may have another number in a later turn.
                double expected = -1;
                for (int q = 1; q <= turn.window.RaceCount; ++q)
                    if (turn.program.races(field::RaceName, q).textForm() == line.name)
                        expected = turn.program.races(f, q).Val();
                EXPECT_EQ(line.points[k].second, expected)
                    << TurnFigureName(figure) << " " << line.name;
            }
        }
    }
    std::vector<RaceSeries> scores = BuildFigureSeries(turns, TurnFigure::Score);
    // Scores are not in the generated race tables, so they are worked out again from that turn's
    // planets.
    for (const RaceSeries& line : scores)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(line.points[k].second, RaceScore(game.turn(k).window.planets, line.name));
}

} // namespace
} // namespace halvorn
