#include "dumps/report_file.h"
#include "dumps/text_lines.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace halvorn {
namespace {

std::string textOf(const ReportRow& row, int k) {
    return row[k].textForm();
}

TEST(ReportRow, WorkedExampleEndingInPercent) {
    ReportRow row;
    for (int k = 1; k <= ReportFieldCount; ++k)
        row[k] = Cell::text("prev" + std::to_string(k));
    ASSERT_TRUE(SplitReportRow("Kent\tOrcs\t\t2\t\t45%", row));
    EXPECT_EQ(textOf(row, 1), "Kent");
    EXPECT_EQ(textOf(row, 2), "Orcs");
    EXPECT_EQ(textOf(row, 3), "None");
    EXPECT_EQ(textOf(row, 4), "2");
    EXPECT_EQ(textOf(row, 5), "Uninhabited");
    EXPECT_EQ(textOf(row, 6), "45%");
    for (int k = 7; k <= 14; ++k)
        EXPECT_EQ(textOf(row, k), "0") << k;
    for (int k = 15; k <= ReportFieldCount; ++k)
        EXPECT_EQ(textOf(row, k), "prev" + std::to_string(k)) << k;
}

TEST(ReportRow, EmptyFieldsAreSubstituted) {
    ReportRow row;
    std::string line;
    for (int k = 1; k <= ReportFieldCount; ++k)
        line += "\t";
    ASSERT_TRUE(SplitReportRow(line, row));
    EXPECT_EQ(textOf(row, 1), "Unknown");
    EXPECT_TRUE(row[2].isText());
    EXPECT_EQ(textOf(row, 2), "");
    EXPECT_EQ(textOf(row, 3), "None");
    EXPECT_EQ(textOf(row, 4), "Unknown");
    EXPECT_EQ(textOf(row, 5), "Uninhabited");
    EXPECT_EQ(textOf(row, 30), "Unknown");
    for (int k = 31; k <= ReportFieldCount; ++k) {
        EXPECT_TRUE(row[k].isNumber()) << k;
        EXPECT_TRUE(row[k].equals(0.0)) << k;
    }
}

TEST(ReportRow, TextAfterTheLastTabIsTheLastField) {
    // The game ends no row with a tab: what follows the last tab is one more field, unless the
    // row was extended for its trailing percentage.
    struct Case {
        const char* line;
        int field;
        const char* expected;
    } cases[] = {
        {"Kent\tOrcs\tStarbase", 3, "Starbase"},
        {"Kent\tOrcs\tStarbase", 4, "kept4"},
        {"Kent\tOrcs\t", 3, "kept3"},   // an empty last column is no field
        {"Kent\tOrcs\t\t2", 3, "None"}, // an empty field before it is still substituted
        {"Kent\tOrcs\t\t2", 4, "2"},
        {"Kent\t45%", 2, "45%"}, // extended: the percentage is field 2, then zeros
        {"Kent\t45%", 10, "0"},
        {"Kent\t45%", 11, "kept11"},
    };
    for (const Case& c : cases) {
        ReportRow row;
        for (int k = 1; k <= ReportFieldCount; ++k)
            row[k] = Cell::text("kept" + std::to_string(k));
        ASSERT_TRUE(SplitReportRow(c.line, row)) << c.line;
        EXPECT_EQ(textOf(row, c.field), c.expected) << c.line << " field " << c.field;
    }
}

TEST(ReportRow, OldReportRowsKeepTheirResources) {
    // A real old report row: 19 tabs, Resources standing after the last one.
    ReportRow row;
    ASSERT_TRUE(SplitReportRow("Eisenhower\tHumanoid\t\t0\t704200\t88%\t*\"   1Mines\t406\t392"
                               "\t0.0%\t6528\t6519\t5350\t316\t316\t316\t65\t65\t65\t1175",
                               row));
    EXPECT_EQ(textOf(row, 1), "Eisenhower");
    EXPECT_EQ(textOf(row, 7), "*\"   1Mines");
    EXPECT_EQ(textOf(row, 19), "65");
    EXPECT_EQ(textOf(row, 20), "1175");
    EXPECT_TRUE(row[21].isEmpty());
}

TEST(ReportRow, RowsWithoutTabsAreSkippedAndExtraFieldsIgnored) {
    ReportRow row;
    row[1] = Cell::text("before");
    EXPECT_FALSE(SplitReportRow("", row));
    EXPECT_FALSE(SplitReportRow("just a line, no tab", row));
    EXPECT_EQ(textOf(row, 1), "before");

    std::string wide;
    for (int k = 1; k <= 10000; ++k)
        wide += "f" + std::to_string(k) + "\t";
    ASSERT_TRUE(SplitReportRow(wide, row));
    EXPECT_EQ(textOf(row, 37), "f37");
    wide.pop_back(); // the last column after the 37th tab is ignored too
    ASSERT_TRUE(SplitReportRow(wide, row));
    EXPECT_EQ(textOf(row, 37), "f37");
}

TEST(ReportFile, EveryLineAfterTheFirstIsOneWholeRow) {
    // Commas and leading blanks belong to the row; CR LF and lone LF both end a line.
    std::string text = "Planet\tOwner\r\n"
                       "  Nova, Minor\tOrcs\t\r\n"
                       "\"Quoted\tElves\t\n"
                       "Last\t\t";
    std::vector<std::pair<std::string, std::string>> seen;
    ReportRow row;
    ReadReportRows(text, row,
                   [&](ReportRow& r) { seen.emplace_back(r[1].textForm(), r[2].textForm()); });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("  Nova, Minor"), std::string("Orcs")));
    EXPECT_EQ(seen[1], std::make_pair(std::string("\"Quoted"), std::string("Elves")));
    EXPECT_EQ(seen[2], std::make_pair(std::string("Last"), std::string("")));
    EXPECT_EQ(CountReportRows(text), 3u);
    EXPECT_EQ(CountReportRows(""), 0u);
    EXPECT_EQ(CountReportRows("header only\r\n"), 0u);
}

// Every field of every row, as a split of the row on its own gives them.
std::vector<std::vector<std::string>> fieldsOfEachRow(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    ReportRow row;
    LineReader lines(text);
    lines.readLine();
    while (!lines.atEnd()) {
        if (!SplitReportRow(lines.readLine(), row))
            continue;
        rows.emplace_back();
        for (int k = 1; k <= ReportFieldCount; ++k)
            rows.back().push_back(row[k].textForm());
    }
    return rows;
}

// Waiting fields are taken by reading a little past their end while the text goes on; rows at
// the very end of a text held in a block of exactly its size must still read right.
TEST(ReportFile, FieldsTakenFromTheTextEqualTheSplitFields) {
    const std::string tails[] = {"",
                                 "\r\n",
                                 "x\ty",
                                 "x\ty\r\n",
                                 "1\t2%",
                                 "1\t2%\r\n",
                                 "\t\t\t\t",
                                 "Long name here\tab",
                                 "a\tb\tc",
                                 "a\tb\tc\n",
                                 "abcdefghijklmnopq\tr"};
    std::string rows = "Header\tOwner\r\n";
    for (int n = 0; n < 40; ++n) {
        for (int k = 1; k <= 38; ++k)
            rows +=
                std::string(static_cast<std::size_t>((n * 7 + k * 3) % 19), 'a' + k % 26) + "\t";
        rows += "end\r\n";
    }
    for (const std::string& tail : tails) {
        const std::string text = rows + tail;
        auto exact = std::make_unique<char[]>(text.size());
        std::copy(text.begin(), text.end(), exact.get());
        std::vector<std::vector<std::string>> taken;
        ReportRow row;
        ReadReportRows(std::string_view(exact.get(), text.size()), row, [&](ReportRow& r) {
            taken.emplace_back();
            for (int k = 1; k <= ReportFieldCount; ++k)
                taken.back().push_back(r[k].textForm());
        });
        exact.reset(); // the row keeps its own copies of what still waited
        EXPECT_EQ(taken, fieldsOfEachRow(text)) << tail;
        ASSERT_FALSE(taken.empty());
        for (int k = 1; k <= ReportFieldCount; ++k)
            EXPECT_EQ(row[k].textForm(), taken.back()[static_cast<std::size_t>(k - 1)]) << tail;
    }
}

// A report the game is still writing is cut anywhere: inside a field, after a tab, or after
// a whole row but before its line end.
TEST(ReportFile, ACutLastLineIsTold) {
    const std::string header = "Planet Name\tOwner\tStarbase Type\tReport Age\r\n";
    const std::string percentHeader = "A\tB\tC\tD\tE\tF\tG\tH\tI\tJ\tK\tL\r\n";
    const struct {
        std::string text;
        bool cut;
    } cases[] = {
        {"", false},
        {header, false},
        {header + "Alpha\tElves\tNone\t0\r\n", false},
        {header + "Alpha\tElves\tNone\t0\n", false},
        {header + "Alpha\tElves\tNone\t0\r\n\r\n", false},
        {header + "Alpha\tElves\tNone\t0\tmore\r\n", false},
        {percentHeader + "a\tb\t49%\r\n", false},
        {header + "Alpha\tElves\tNone\t0", true},
        {header + "Alpha\tElves\tNone\t0\r", true},
        {header + "Alpha\tElves\tNo", true},
        {header + "Alpha\tElves\t\r\n", true},
        {header + "Alpha\tElves\tNone\t0\r\nBeta\tEl\r\n", true},
        {percentHeader + "a\t49%\r\n", true},
        {"Planet Na", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportEndsInsideLine(c.text), c.cut) << c.text;
}

TEST(ReportFile, BinaryJunkNeitherCrashesNorHangs) {
    std::string junk;
    for (int i = 0; i < 200000; ++i)
        junk.push_back(static_cast<char>((i * 7919) % 256));
    ReportRow row;
    int rows = 0;
    ReadReportRows(junk, row, [&](ReportRow&) { ++rows; });
    EXPECT_GT(rows, 0);
}

} // namespace
} // namespace halvorn
