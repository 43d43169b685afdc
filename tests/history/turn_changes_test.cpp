/*
 * Checks how two states of the planets are turned into a list of changes, first on planets built
 * by hand and then on a recorded sample game. `Planet` makes a row from a `Known` state,
 * `CompareTurns` gets an earlier and a later list, and the results are held against `Expected`
 * entries. The `RecordedChanges` suite records three turns once and reads the differences back
 * through `ReadTurnChanges`, so it also covers storing and loading. Its tests open the file for
 * reading and share it.
 */
#include "history/turn_changes.h"
#include "history/turn_record.h"
#include "history_test_helpers.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// An empty owner stands for an unowned planet. The population is text, as `Planet` stores it in a
// text cell, yet the comparison has to treat it as a number.
struct Known {
    const char* owner;
    const char* starbase;
    const char* population;
};

// A planet some report listed (report age set), or one nobody knew (`known` false).
PlanetRow Planet(int number, const Known& state, bool known = true) {
    PlanetRow planet;
    planet[col::Number] = Cell::int16(number);
    planet[col::Name] = Cell::text("Planet " + std::to_string(number));
    // An unknown planet keeps its number and name, so it can still be matched, but the given state
    // is dropped and the report age stays unset.
    if (!known)
        return planet;
    planet[col::Owner] = Cell::text(state.owner);
    planet[col::Starbase] = Cell::text(state.starbase);
    planet[col::Population] = Cell::text(state.population);
    planet[col::ReportAge] = Cell::int16(0);
    return planet;
}

// What `before` and `after` hold depends on the kind: owner names, starbase designs or population
// figures. `owner` is the later owner, except where the planet was lost; there it is the earlier
// one, also for the starbase that went with it.
struct Expected {
    ChangeKind kind;
    const char* owner;
    const char* before;
    const char* after;
};

TEST(CompareTurns, ListsEachKindOfChange) {
    struct Case {
        const char* what;
        Known was;
        Known is;
        std::vector<Expected> changes;
    };
    // The population limit is a fifth of the earlier figure, itself excluded: from 10000, 12000
    // and 8000 give no change while 12001 and 7999 do. From 0, a rise to 500 counts as growth.
    // Colonising and losing a planet bring no population entry of their own. "None" counts as no
    // starbase, just like an empty text. Where a planet has several changes, the owner comes
    // first, then the starbase, then the population.
    const Case cases[] = {
        {"colonised",
         {"", "", ""},
         {"Ants", "", "2500"},
         {{ChangeKind::Colonised, "Ants", "", "Ants"}}},
        {"lost", {"Ants", "", "2500"}, {"", "", ""}, {{ChangeKind::Lost, "Ants", "Ants", ""}}},
        {"taken",
         {"Ants", "", "2500"},
         {"Bats", "", "2500"},
         {{ChangeKind::Taken, "Bats", "Ants", "Bats"}}},
        {"owner in other letter case is another race",
         {"Ants", "", "2500"},
         {"ants", "", "2500"},
         {{ChangeKind::Taken, "ants", "Ants", "ants"}}},
        {"starbase built",
         {"Ants", "", "2500"},
         {"Ants", "Space Station", "2500"},
         {{ChangeKind::StarbaseBuilt, "Ants", "", "Space Station"}}},
        {"starbase after None",
         {"Ants", "None", "2500"},
         {"Ants", "Fort", "2500"},
         {{ChangeKind::StarbaseBuilt, "Ants", "None", "Fort"}}},
        {"starbase gone",
         {"Ants", "Fort", "2500"},
         {"Ants", "", "2500"},
         {{ChangeKind::StarbaseGone, "Ants", "Fort", ""}}},
        {"starbase gone with the planet",
         {"Ants", "Fort", "2500"},
         {"", "", ""},
         {{ChangeKind::Lost, "Ants", "Ants", ""}, {ChangeKind::StarbaseGone, "Ants", "Fort", ""}}},
        {"another starbase design is no change",
         {"Ants", "Fort", "2500"},
         {"Ants", "Citadel", "2500"},
         {}},
        {"grew by just over a fifth",
         {"Ants", "", "10000"},
         {"Ants", "", "12001"},
         {{ChangeKind::PopulationGrew, "Ants", "10000", "12001"}}},
        {"grew by a fifth exactly", {"Ants", "", "10000"}, {"Ants", "", "12000"}, {}},
        {"fell by just over a fifth",
         {"Ants", "", "10000"},
         {"Ants", "", "7999"},
         {{ChangeKind::PopulationFell, "Ants", "10000", "7999"}}},
        {"fell by a fifth exactly", {"Ants", "", "10000"}, {"Ants", "", "8000"}, {}},
        {"doubled and taken",
         {"Ants", "", "10000"},
         {"Bats", "Fort", "20000"},
         {{ChangeKind::Taken, "Bats", "Ants", "Bats"},
          {ChangeKind::StarbaseBuilt, "Bats", "", "Fort"},
          {ChangeKind::PopulationGrew, "Bats", "10000", "20000"}}},
        {"settled on an empty rock",
         {"Ants", "Fort", "0"},
         {"Ants", "Fort", "500"},
         {{ChangeKind::PopulationGrew, "Ants", "0", "500"}}},
        {"nothing changed", {"Ants", "Fort", "10000"}, {"Ants", "Fort", "10000"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<PlanetChange> changes = CompareTurns({Planet(7, c.was)}, {Planet(7, c.is)});
        // This has to stop the test on a mismatch, since the loop below uses the same index for
        // both lists.
        ASSERT_EQ(changes.size(), c.changes.size()) << c.what;
        for (std::size_t k = 0; k < changes.size(); ++k) {
            EXPECT_EQ(changes[k].number, 7) << c.what;
            EXPECT_EQ(changes[k].name, "Planet 7") << c.what;
            EXPECT_EQ(changes[k].kind, c.changes[k].kind) << c.what;
            EXPECT_EQ(changes[k].owner, c.changes[k].owner) << c.what;
            EXPECT_EQ(changes[k].before.textForm(), c.changes[k].before) << c.what;
            EXPECT_EQ(changes[k].after.textForm(), c.changes[k].after) << c.what;
        }
    }
}

TEST(CompareTurns, APlanetNobodyKnewTellsNothing) {
    Known owned{"Ants", "Fort", "10000"};
    // Taken at face value, the blank earlier row would make this planet look newly colonised; in
    // the reversed call below it would look lost, along with its starbase.
    EXPECT_TRUE(CompareTurns({Planet(1, owned, false)}, {Planet(1, owned)}).empty());
    EXPECT_TRUE(CompareTurns({Planet(1, owned)}, {Planet(1, owned, false)}).empty());
}

TEST(CompareTurns, MatchesPlanetsByNumberAndListsThemInNumberOrder) {
    Known empty{"", "", ""};
    Known ants{"Ants", "", "100"};
    // The earlier list is out of order on purpose. Planets 1 and 3 go from unowned to Ants, 2
    // stays the same, and 4 has no earlier row to compare with, so two changes remain, 1 before 3.
    std::vector<PlanetRow> earlier{Planet(3, empty), Planet(1, empty), Planet(2, ants)};
    std::vector<PlanetRow> later{Planet(1, ants), Planet(2, ants), Planet(3, ants),
                                 Planet(4, ants)};
    std::vector<PlanetChange> changes = CompareTurns(earlier, later);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].number, 1);
    EXPECT_EQ(changes[1].number, 3);
    EXPECT_EQ(changes[0].kind, ChangeKind::Colonised);
}

TEST(ChangeKindText, NamesEachKind) {
    const std::pair<ChangeKind, const char*> texts[] = {
        {ChangeKind::Colonised, "Colonised"},
        {ChangeKind::Lost, "Lost"},
        {ChangeKind::Taken, "Taken"},
        {ChangeKind::StarbaseBuilt, "Starbase built"},
        {ChangeKind::StarbaseGone, "Starbase gone"},
        {ChangeKind::PopulationGrew, "Population grew"},
        {ChangeKind::PopulationFell, "Population fell"},
    };
    // The function's result is compared as a C string, by its characters; a plain equality check
    // could compare pointers.
    for (const auto& [kind, text] : texts)
        EXPECT_STREQ(ChangeKindText(kind), text);
}

// The sample game's turns: exactly the edits made between them show.
class RecordedChanges : public ::testing::Test {
  protected:
    // Recording happens once for the suite, before any fixture object exists, which is why `game`
    // and `path` are static. A test that altered the file would affect the others.
    static void SetUpTestSuite() {
        game = new ThreeTurns;
        path = game->file("Game-history.sqlite");
        ASSERT_EQ(test::RecordThreeTurns(*game, path), "");
    }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    // Opens the file anew for each call and closes it on return. A failed open is passed on with
    // its own reason, so callers handle one kind of result for both steps.
    Result<std::vector<PlanetChange>> changes(int from, int to) {
        Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(path, HistoryAccess::Read);
        if (!opened)
            return Failure{opened.reason()};
        return ReadTurnChanges(**opened, from, to);
    }
    static ThreeTurns* game;
    static std::string path;
};
ThreeTurns* RecordedChanges::game = nullptr;
std::string RecordedChanges::path;

TEST_F(RecordedChanges, TheTakenPlanet) {
    Result<std::vector<PlanetChange>> read = changes(2400, 2401);
    ASSERT_TRUE(read.ok()) << read.reason();
    const std::vector<PlanetChange>& found = *read;
    // Indexing the first element below is valid just when this holds, hence the assertion that
    // ends the test.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "Hyenus");
    EXPECT_EQ(found[0].kind, ChangeKind::Taken);
    EXPECT_EQ(found[0].before.textForm(), "Humanoids");
    EXPECT_EQ(found[0].after.textForm(), "Nucleotids");
}

TEST_F(RecordedChanges, TheNewStarbaseAndTheDoubledPopulation) {
    Result<std::vector<PlanetChange>> read = changes(2401, 2402);
    ASSERT_TRUE(read.ok()) << read.reason();
    const std::vector<PlanetChange>& found = *read;
    ASSERT_EQ(found.size(), 2u);
    std::vector<std::string> seen;
    for (const PlanetChange& change : found)
        seen.push_back(change.name + ": " + ChangeKindText(change.kind));
    // Changes come in planet number order; sorting by text frees the expected list from the
    // numbers these planets have in the sample.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Kesenax: Population grew", "Solisum: Starbase built"}));
    for (const PlanetChange& change : found)
        if (change.kind == ChangeKind::PopulationGrew) {
            // `turn(1)` is the second turn, the year 2401, so it supplies the figure before the
            // doubling.
            EXPECT_EQ(change.before.Val(), test::PopulationOf(game->turn(1), "Kesenax"));
            EXPECT_EQ(change.after.Val(), 2 * test::PopulationOf(game->turn(1), "Kesenax"));
            EXPECT_EQ(change.owner, "Rabbitoids");
        } else {
            EXPECT_EQ(change.after.textForm(), "Space Station");
            EXPECT_EQ(change.owner, "Insectoids");
        }
}

TEST_F(RecordedChanges, AcrossTwoTurnsAllThreeShowAndBackwardsTheyReverse) {
    // A failed read becomes an empty list here and so fails the count of 3.
    EXPECT_EQ(changes(2400, 2402).valueOr({}).size(), 3u);
    Result<std::vector<PlanetChange>> back = changes(2402, 2400);
    ASSERT_TRUE(back.ok()) << back.reason();
    std::vector<ChangeKind> kinds;
    for (const PlanetChange& change : *back)
        kinds.push_back(change.kind);
    // Sorts by the order of the enumerators, so the expected list must be written in that order
    // too. Backwards, a taken planet is still taken, the built starbase is gone, and the doubled
    // population falls by half, well over a fifth.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<ChangeKind>{ChangeKind::Taken, ChangeKind::StarbaseGone,
                                              ChangeKind::PopulationFell}));
}

// The first year asked for that is not recorded is the one named.
TEST_F(RecordedChanges, AYearNotRecordedIsNamed) {
    struct Case {
        int from;
        int to;
        int named;
    };
    // The recorded years are 2400 to 2402, so the cases miss the end, the start and both; with
    // both missing, the start is the one named.
    const Case cases[] = {{2400, 2405, 2405}, {2399, 2401, 2399}, {2399, 2405, 2399}};
    for (const Case& c : cases) {
        Result<std::vector<PlanetChange>> read = changes(c.from, c.to);
        EXPECT_FALSE(read.ok()) << c.from << " to " << c.to;
        EXPECT_EQ(read.reason(), path + " holds no turn of the year " + std::to_string(c.named))
            << c.from << " to " << c.to;
    }
}

} // namespace
} // namespace halvorn
