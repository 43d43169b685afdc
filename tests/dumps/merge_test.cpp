/*
 * Merges tab-separated report rows into a planet table and checks the cells that result. A test
 * names the planets and gives a row's fields by position; a Merger joins them into a line, splits
 * that into its row buffer and merges the buffer into the planets whose name matches. Buffer,
 * planets and the user's race live on between calls on the same Merger, so the order of rows
 * matters. Two later tests hold the name table against a plain scan of the planets, which serves
 * as the reference.
 */
#include "dumps/merge.h"
#include "model/cell.h"
#include "testing/literal_merge.h"

#include <gtest/gtest.h>
#include <numeric>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace halvorn {
namespace {

PlanetTable planetsNamed(const std::vector<std::string>& names) {
    PlanetTable planets(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        planets[i][col::Name] = Cell::text(names[i]);
    return planets;
}

// A report row line: the given fields 1..n, each ended by a tab.
std::string rowLine(const std::vector<std::string>& fields) {
    std::string line;
    // The tab after the last field counts: SplitReportRow takes an empty field only where a tab
    // ends it, so without the closing tab an empty field 37 would leave the buffer's old value
    // standing.
    for (const std::string& f : fields)
        line += f + "\t";
    return line;
}

// Fields 1..37 with the given values at their positions, empty elsewhere.
std::vector<std::string> fullRow(std::initializer_list<std::pair<int, std::string>> values) {
    std::vector<std::string> fields(ReportFieldCount);
    // Positions count from 1 and are not checked here: a k outside 1..ReportFieldCount would write
    // outside the vector.
    for (const auto& [k, v] : values)
        fields[k - 1] = v;
    return fields;
}

// Holds what a merge reads and writes. Members are initialised in the order declared: planets
// before names, which is built from it, and ctx after the three members it is given.
struct Merger {
    PlanetTable planets;
    PlanetNameTable names;
    std::string ownRace;
    // Kept between calls: a field the next split does not reach keeps its old cell, and the merges
    // change cells here too.
    ReportRow row;
    // Works on the members above, not on copies, so a test may set ownRace or a planet's age after
    // construction and the merge sees it. own and other overwrite fileAge on each call, so a value
    // set here directly would be lost.
    MergeContext ctx{planets, names, ownRace, FormatPerPlayer, 0};
    // Merge by comparing every row with every planet instead of through the name table.
    bool literal = false;

    explicit Merger(const std::vector<std::string>& planetNames)
        : planets(planetsNamed(planetNames)), names(planets) {}
    void own(const std::vector<std::string>& fields, double fileAge = 0) {
        ctx.fileAge = fileAge;
        // ASSERT_TRUE returns from this function only: a failed split fails the test and skips the
        // merge, but the calling test runs on.
        ASSERT_TRUE(SplitReportRow(rowLine(fields), row));
        literal ? MergeOwnRowLiteral(row, ctx) : MergeOwnRow(row, ctx);
    }
    void other(const std::vector<std::string>& fields, double fileAge = 0) {
        ctx.fileAge = fileAge;
        ASSERT_TRUE(SplitReportRow(rowLine(fields), row));
        literal ? MergeOtherRowLiteral(row, ctx) : MergeOtherRow(row, ctx);
    }
    const PlanetRow& operator[](int i) const { return planets[i]; }
};

TEST(Merge, SphereOfInfluenceCases) {
    struct Case {
        const char* owner;
        const char* starbase;
        const char* population;
        const char* defence;
        bool ownReport;
        // A stated "0" beside a known starbase type becomes a figure for that type, such as 500000
        // for a Space Dock. An empty field is different: the split turns it into "Uninhabited",
        // which merges as 0 and gives no sphere even with a Space Station and defences.
        double population_after;
        double soi;
    } cases[] = {
        {"", "Space Station", "0", "97.92%", true, 1000000, 100},
        {"", "Space Station", "0", "", true, 1000000, 80},
        {"", "Space Station", "", "97.92%", true, 0, 0},
        {"", "", "50000", "", true, 50000, 5},
        {"Orcs", "Fort Knox", "2000000", "97.92%", true, 2000000, 100},
        {"Elves", "", "0", "", true, 0, 5},
        {"Orcs", "", "0", "", false, 0, 0},
        {"Orcs", "Death Star", "0", "50%", false, 3000000, 100},
        {"Orcs", "Space Dock", "0", "50%", false, 500000, 45},
        {"Orcs", "Orbital Fort", "0", "", false, 250000, 20},
        {"Orcs", "", "123456", "0%", false, 123456, 6},
        // The radius is cut, not rounded: 39 * 0.9734 is 37.96.
        {"", "Space Station", "395000", "84.89%", true, 395000, 37},
        // Without a starbase the weight starts at 0.7.
        {"", "", "1000000", "97.92%", true, 1000000, 70},
    };
    for (const Case& c : cases) {
        Merger m({"Kent"});
        // No case has Humans as owner; an other row naming the user's race would be skipped and
        // leave nothing to compare.
        m.ownRace = "Humans";
        auto fields = fullRow({{1, "Kent"},
                               {2, c.owner},
                               {3, c.starbase},
                               {4, "0"},
                               {5, c.population},
                               {7, "Queue"},
                               {10, c.defence}});
        c.ownReport ? m.own(fields) : m.other(fields);
        EXPECT_EQ(m[0][col::Population].Val(), c.population_after) << c.population;
        EXPECT_EQ(m[0][col::SOI].Val(), c.soi) << c.starbase << " " << c.population;
    }
}

TEST(Merge, OwnRowFillsEveryColumn) {
    Merger m({"Home", "Other"});
    m.own(fullRow({{1, " Home "},
                   {2, "Humans"},
                   {3, "Starter Colony"},
                   {4, "3"},
                   {5, "130000"},
                   {6, "45%"},
                   {7, "Factories"},
                   {8, "25"},
                   {9, "30"},
                   {10, "45%"},
                   {11, "100"},
                   {12, "200"},
                   {13, "300"},
                   {14, "-1"},
                   {15, "2"},
                   {16, "-1"},
                   {17, "40"},
                   {18, "80"},
                   {19, "120"},
                   {20, "95"},
                   {21, "1.25g"},
                   {22, "-40\xB0"
                        "C"},
                   {23, "50mR"},
                   {24, "1.00g"},
                   {25, "0\xB0"
                        "C"},
                   {26, "40mR"},
                   {27, "62%"},
                   {29, "150"},
                   {30, "75"},
                   {34, "-1"}}),
          2);
    const PlanetRow& p = m[0];
    // The user's race was empty before; the merge took it from field 2 of the row.
    EXPECT_EQ(m.ownRace, "Humans");
    EXPECT_EQ(p[col::InOwnReport].number(), 1);
    // The row's own age 3 plus the file's age 2.
    EXPECT_EQ(p[col::ReportAge].Val(), 5);
    EXPECT_EQ(p[col::AgeText].textForm(), " 5 years old");
    // Percentages are stored as plain numbers, while fields such as Resources keep their text.
    EXPECT_EQ(p[col::Hab].number(), 45);
    EXPECT_EQ(p[col::Resources].textForm(), "95");
    // "-1" in a mining rate field stands for remote mining, and other values such as "2" are
    // passed on as they are.
    EXPECT_EQ(p[col::IronMR].textForm(), "Remote");
    EXPECT_EQ(p[col::BoraMR].textForm(), "2");
    EXPECT_EQ(p[col::GermMR].textForm(), "Remote");
    EXPECT_EQ(p[col::GermMC].textForm(), "120");
    // The literal is split after \xB0 because a hex escape takes in all hex digits that follow,
    // and C is one.
    EXPECT_EQ(p[col::Temp].textForm(), "-40\xB0"
                                       "C");
    EXPECT_EQ(p[col::TerraValue].number(), 62);
    // "-1" in field 34 becomes the number 10000, so an unlimited range still compares as a large
    // one.
    EXPECT_EQ(p[col::GateRange].number(), 10000);
    EXPECT_EQ(p[col::ScanRange].number(), 150);
    EXPECT_EQ(p[col::ScanRange2].number(), 75);
    EXPECT_FALSE(m[1][col::Owner].isSet());
    // The buffer persists with the merge's changes: resources taken, age turned to text.
    EXPECT_EQ(m.row[20].textForm(), "Unknown");
    EXPECT_EQ(m.row[4].textForm(), " 5 years old");
}

TEST(Merge, OldReportFormatTakesNoEnvironment) {
    Merger m({"Home"});
    m.ctx.ReportFormat = FormatOldReport;
    // Fields 21 and 34 are filled, and in the per-player format would reach Grav and GateRange;
    // here they must be left out.
    m.own(fullRow({{1, "Home"}, {2, "Humans"}, {4, "0"}, {5, "1000"}, {21, "1.25g"}, {34, "5"}}));
    EXPECT_EQ(m[0][col::AgeText].textForm(), "Current");
    EXPECT_FALSE(m[0][col::Grav].isSet());
    EXPECT_FALSE(m[0][col::GateRange].isSet());
    EXPECT_FALSE(m[0][col::TerraValue].isSet());
}

// The age compared is the row's plus the file's. With 2 + 2 = 4 the row beats a stored 5 but
// neither 4 nor 3, so a tie keeps what is stored. Age 0 is the exception: it wins over a stored 0.
TEST(Merge, OtherRowsWinWhenCurrentOrMoreRecent) {
    struct Case {
        double storedAge;
        const char* rowAge;
        double fileAge;
        bool wins;
    } cases[] = {
        {5, "2", 2, true}, {4, "2", 2, false}, {3, "2", 2, false},
        {0, "0", 0, true}, {1, "1", 0, false}, {2, "1", 0, true},
    };
    for (const Case& c : cases) {
        Merger m({"Kent"});
        m.ownRace = "Humans";
        // Planted directly in the table, so the stored age does not depend on an earlier merge.
        m.planets[0][col::ReportAge] = Cell::dbl(c.storedAge);
        m.planets[0][col::Owner] = Cell::text("Before");
        m.other(fullRow({{1, "Kent"}, {2, "After"}, {4, c.rowAge}, {7, "x"}}), c.fileAge);
        EXPECT_EQ(m[0][col::Owner].textForm(), c.wins ? "After" : "Before")
            << c.storedAge << " vs " << c.rowAge << "+" << c.fileAge;
    }
}

TEST(Merge, RowsNamingTheUsersRaceAreIgnored) {
    Merger m({"Kent"});
    m.ownRace = "Humans";
    m.other(fullRow({{1, "Kent"}, {2, "Humans"}, {4, "0"}, {5, "5000"}}));
    EXPECT_FALSE(m[0][col::Owner].isSet());
    EXPECT_FALSE(m[0][col::ReportAge].isSet());
    // While no own race is known, unowned rows are skipped too.
    m.ownRace = "";
    // The skipped first row left the planet untouched, so an unset ReportAge proves this second
    // skip as well.
    m.other(fullRow({{1, "Kent"}, {2, ""}, {4, "0"}}));
    EXPECT_FALSE(m[0][col::ReportAge].isSet());
}

TEST(Merge, UnknownField7KeepsTheEconomyButNotTheEnvironment) {
    Merger m({"Kent"});
    m.ownRace = "Humans";
    m.other(fullRow({{1, "Kent"},
                     {2, "Orcs"},
                     {4, "3"},
                     {7, "Queue"},
                     {8, "10"},
                     {20, "40"},
                     {21, "1.00g"},
                     {34, "100"}}));
    // Newer than the stored row (age 1 against 3), so it wins, but its field 7 is empty. Owner,
    // age, gravity and gate range are replaced, while Mines stay 10 and Resources 40 instead of
    // becoming 99 and 77.
    m.other(fullRow(
        {{1, "Kent"}, {2, "Elves"}, {4, "1"}, {8, "99"}, {20, "77"}, {21, "2.00g"}, {34, "250"}}));
    const PlanetRow& p = m[0];
    EXPECT_EQ(p[col::Owner].textForm(), "Elves");
    EXPECT_EQ(p[col::ReportAge].Val(), 1);
    EXPECT_EQ(p[col::Mines].textForm(), "10");
    EXPECT_EQ(p[col::Resources].textForm(), "40");
    EXPECT_EQ(p[col::Grav].textForm(), "2.00g");
    EXPECT_EQ(p[col::GateRange].number(), 250);
    EXPECT_FALSE(p[col::Hab].isSet());
}

// A merge alters the row buffer, turning the age to text and taking the resources. The second
// planet of the same name must still get the values as read: age 1 + 1 = 2 and resources 50, not
// what the first one left behind.
TEST(Merge, RepeatedNamesEachReceiveTheRowAsRead) {
    Merger m({"Twin", "Solo", " Twin"});
    m.own(fullRow({{1, "Twin"},
                   {2, "Humans"},
                   {3, "Space Dock"},
                   {4, "1"},
                   {5, "0"},
                   {14, "-1"},
                   {20, "50"}}),
          1);
    for (int i : {0, 2}) {
        EXPECT_EQ(m[i][col::ReportAge].Val(), 2) << i;
        EXPECT_EQ(m[i][col::AgeText].textForm(), " 2 years old") << i;
        EXPECT_EQ(m[i][col::Population].Val(), 500000) << i;
        EXPECT_EQ(m[i][col::IronMR].textForm(), "Remote") << i;
        EXPECT_EQ(m[i][col::Resources].textForm(), "50") << i;
    }
    EXPECT_FALSE(m[1][col::Owner].isSet());
}

// The name table must give exactly what comparing every row with every planet gives.
TEST(Merge, IndexedMergeEqualsComparingEveryPlanet) {
    // A fixed seed gives the same rows on each run, so a failure can be repeated.
    std::mt19937 rng(42);
    std::vector<std::string> names;
    // 60 planets share the names P0 to P49, so P0 to P9 occur twice, some with a leading blank.
    // Rows ask for P0 to P54, and the last five match no planet.
    for (int i = 0; i < 60; ++i)
        names.push_back((i % 7 == 0 ? " " : "") + std::string("P") + std::to_string(i % 50));
    const std::vector<std::string> owners{"", "Humans", "Orcs", "Elves"};
    const std::vector<std::string> starbases{"", "Space Dock", "Death Star", "Fort"};
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < 400; ++r) {
        auto pick = [&](int n) { return static_cast<int>(rng() % n); };
        rows.push_back(fullRow({{1, "P" + std::to_string(pick(55))},
                                {2, owners[pick(4)]},
                                {3, starbases[pick(4)]},
                                {4, std::to_string(pick(4))},
                                {5, pick(3) ? std::to_string(pick(3) * 60000) : ""},
                                {7, pick(2) ? "Queue" : ""},
                                {14, pick(2) ? "-1" : "3"},
                                {20, std::to_string(pick(3))}}));
    }
    auto run = [&](bool everyPlanet) {
        // Both runs start from a fresh table and buffer, as state left by one would spoil the
        // comparison.
        Merger m(names);
        m.literal = everyPlanet;
        for (std::size_t r = 0; r < rows.size(); ++r)
            r < 100 ? m.own(rows[r]) : m.other(rows[r], static_cast<double>(r % 3));
        return m.planets;
    };
    const PlanetTable literal = run(true);
    const PlanetTable merged = run(false);
    for (std::size_t i = 0; i < names.size(); ++i)
        for (int c = 1; c <= col::Count; ++c) {
            EXPECT_EQ(merged[i][c].textForm(), literal[i][c].textForm()) << i << "," << c;
            // Text alone is not enough: the number 7 and the text "7" have the same text form.
            EXPECT_EQ(merged[i][c].kind(), literal[i][c].kind()) << i << "," << c;
        }
}

// The name table finds what comparing every planet's name finds: names trimmed of blanks, repeated,
// empty, longer than a cell holds inline, numbers, and enough of them to collide.
TEST(Merge, NameTableFindsWhatTheIndexFinds) {
    std::vector<std::string> names{"Twin",  "Solo",
                                   " Twin", "Twin  ",
                                   "",      "   ",
                                   "7",     "A name far longer than a cell holds",
                                   "Kent",  "A name far longer than a cell holds "};
    for (int i = 0; i < 3000; ++i)
        names.push_back("P" + std::to_string(i % 2000));
    PlanetTable planets = planetsNamed(names);
    planets.push_back(PlanetRow());
    planets.back()[col::Name] = Cell::int16(7); // a name that is a number, as "7" is
    planets.push_back(PlanetRow());             // and one that is empty
    // Built after the last push_back, so that the two appended planets are in it.
    const PlanetNameTable table(planets);
    // Every planet whose trimmed text form is the name, in planet order.
    auto scanned = [&planets](const std::string& name, const std::vector<int>& among) {
        std::vector<int> found;
        for (int j : among)
            if (Trim(planets[j][col::Name].textForm()) == name)
                found.push_back(j);
        return found;
    };
    std::vector<int> every(planets.size());
    std::iota(every.begin(), every.end(), 0);
    // Every third planet, from 0. "Twin" is at 0, 2 and 3, so the full table must give all three
    // and the partial one 0 and 3.
    std::vector<int> someOfThem;
    for (int j = 0; j < static_cast<int>(planets.size()); j += 3)
        someOfThem.push_back(j);
    const PlanetNameTable some(planets, someOfThem);
    // Near misses: a prefix, another letter case, one past the last number. The lone blank must
    // find nothing, as planets' names are trimmed but the name asked for is not.
    std::vector<std::string> asked{"Missing", "Twi", "twin", "P2000", "P", " ", "7", ""};
    for (const PlanetRow& planet : planets)
        asked.push_back(Trim(planet[col::Name].textForm()));
    for (const std::string& name : asked) {
        std::span<const int> named = table.planetsNamed(name);
        // Comparing whole vectors checks the order too: planets must come in ascending order.
        EXPECT_EQ(std::vector<int>(named.begin(), named.end()), scanned(name, every))
            << "'" << name << "'";
        named = some.planetsNamed(name);
        EXPECT_EQ(std::vector<int>(named.begin(), named.end()), scanned(name, someOfThem))
            << "'" << name << "' among some";
    }
    EXPECT_TRUE(PlanetNameTable(PlanetTable()).planetsNamed("").empty());
    // An empty list of planets means none, not all.
    EXPECT_TRUE(PlanetNameTable(planets, {}).planetsNamed("Twin").empty());
}

TEST(Merge, FileAgeIsGameYearLessReportYear) {
    EXPECT_EQ(FileAge(2420, "2418"), 2);
    EXPECT_EQ(FileAge(2420, "2420"), 0);
    // With no game year and an empty report year the age is 0.
    EXPECT_EQ(FileAge(0, ""), 0);
}

} // namespace
} // namespace halvorn
