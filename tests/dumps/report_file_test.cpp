#include "dumps/report_file.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace halvorn {
namespace {

std::string textOf(const ReportRow& row, int k) { return row[k].textForm(); }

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

TEST(ReportRow, TextAfterTheLastTabIsNoField) {
    ReportRow row;
    row[3] = Cell::text("kept");
    ASSERT_TRUE(SplitReportRow("Kent\tOrcs\tdropped", row));
    EXPECT_EQ(textOf(row, 2), "Orcs");
    EXPECT_EQ(textOf(row, 3), "kept");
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
}

TEST(ReportFile, EveryLineAfterTheFirstIsOneWholeRow) {
    // Commas and leading blanks belong to the row; CR LF and lone LF both end a line.
    std::string text = "Planet\tOwner\r\n"
                       "  Nova, Minor\tOrcs\t\r\n"
                       "\"Quoted\tElves\t\n"
                       "Last\t\t";
    std::vector<std::pair<std::string, std::string>> seen;
    ReportRow row;
    ReadReportRows(text, row, [&](ReportRow& r) {
        seen.emplace_back(r[1].textForm(), r[2].textForm());
    });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("  Nova, Minor"), std::string("Orcs")));
    EXPECT_EQ(seen[1], std::make_pair(std::string("\"Quoted"), std::string("Elves")));
    EXPECT_EQ(seen[2], std::make_pair(std::string("Last"), std::string("")));
    EXPECT_EQ(CountReportRows(text), 3u);
    EXPECT_EQ(CountReportRows(""), 0u);
    EXPECT_EQ(CountReportRows("header only\r\n"), 0u);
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
