/*
 * Compares the exact text of two exports: the planet table as comma-separated UTF-8 with a header,
 * and rows of strings as tab-separated text. Both double embedded quotes and quote a field that
 * would otherwise break its row, but they differ in separator and line ending. The CSV tests build
 * the header from the column names and cut it off by its length to reach the planet's row.
 */
#include "model/cell.h"
#include "model/table_text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

// Columns count from 1 up to and including col::Count. The comma goes before a name once the line
// has content, so leaving out a column leaves no doubled comma.
std::string headerLine() {
    std::string line;
    for (int c = 1; c <= col::Count; ++c)
        if (c != col::Unused26)
            line += (line.empty() ? "" : ",") + std::string(col::name(c));
    return line + "\r\n";
}

TEST(PlanetTableCsv, NamesEveryColumnButTheUnusedOneInTheHeader) {
    std::string csv = PlanetTableCsv({});
    EXPECT_EQ(csv, headerLine());
    // The expected header comes from col::name too, so a changed name would alter both sides; this
    // literal start pins the first names.
    EXPECT_EQ(csv.substr(0, 19), "Number,MapX,MapY,Na");
    EXPECT_EQ(csv.find(",,"), std::string::npos);
}

TEST(PlanetTableCsv, WritesOneRowPerPlanetInUtf8WithQuotesWhereNeeded) {
    struct Case {
        Cell name;
        const char* field;
    };
    const Case cases[] = {
        {Cell::text("Alpha"), "Alpha"},
        {Cell::text("Beta, Gamma"), "\"Beta, Gamma\""},
        {Cell::text("Say \"hi\""), "\"Say \"\"hi\"\"\""},
        {Cell::text("Two\r\nLines"), "\"Two\r\nLines\""},
        {Cell::text("Caf\xe9"), "Caf\xc3\xa9"},
        {Cell(), ""},
    };
    for (const Case& c : cases) {
        PlanetRow planet;
        planet[col::Number] = Cell::int16(7);
        planet[col::Name] = c.name;
        planet[col::Hab] = Cell::dbl(-12.5);
        std::string csv = PlanetTableCsv({planet});
        std::string row = csv.substr(headerLine().size());
        // MapX and MapY are unset in this planet and give empty fields, hence the three commas
        // before the name.
        std::string expectedStart = std::string("7,,,") + c.field + ",";
        EXPECT_EQ(row.substr(0, expectedStart.size()), expectedStart) << c.field;
        EXPECT_NE(row.find(",-12.5,"), std::string::npos) << row;
        EXPECT_EQ(row.substr(row.size() - 2), "\r\n");
        // 37 columns: 36 separators outside the quoted name.
        std::string unquoted = row;
        // The name begins at index 4, after "7,,,". Replacing the quoted field by "x" keeps a
        // comma inside it from being counted: "Beta, Gamma" would otherwise bring the total to 37.
        if (c.field[0] == '"')
            unquoted.replace(4, std::string(c.field).size(), "x");
        EXPECT_EQ(std::count(unquoted.begin(), unquoted.end(), ','), 36) << c.field;
    }
}

// A tab, a quote or a line break in a cell calls for quotes; a comma does not. Rows end in "\n"
// alone, and no rows give an empty text.
TEST(TabSeparatedText, JoinsCellsWithTabsAndQuotesCellsThatWouldBreakTheRow) {
    struct Case {
        std::vector<std::vector<std::string>> rows;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"#", "Name"}, {"1", "Alpha"}}, "#\tName\n1\tAlpha\n"},
        {{{"a", "", "c"}}, "a\t\tc\n"},
        {{{"tab\there", "x"}}, "\"tab\there\"\tx\n"},
        {{{"say \"so\""}}, "\"say \"\"so\"\"\"\n"},
        {{{"two\nlines", "comma, stays"}}, "\"two\nlines\"\tcomma, stays\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TabSeparatedText(c.rows), c.text) << c.text;
}

} // namespace
} // namespace halvorn
