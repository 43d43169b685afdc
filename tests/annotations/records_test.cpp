/*
 * Checks the reading, writing and normalising of annotation records, comma-separated lines that
 * start with L, C or T. Small builders make records that are compared whole with what
 * ReadAnnotationRecords returns, while tables of cases give the exact text expected from
 * FormatAnnotationRecord and NormaliseAnnotations. The last tests join both directions: written
 * records must read back, unchanged or with blanks for characters the format cannot hold, and text
 * that was normalised once must stay the same when normalised again.
 */
#include "annotations/records.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

using Kind = AnnotationRecord::Kind;

// Radius, text and size stay as AnnotationRecord initialises them.
AnnotationRecord line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t colour) {
    AnnotationRecord r;
    r.kind = Kind::Line, r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2, r.colour = colour;
    return r;
}

// The centre goes into x1 and y1, the fields a line uses for its first end; x2 and y2 are left
// alone.
AnnotationRecord circle(int32_t x, int32_t y, int32_t radius, int16_t colour) {
    AnnotationRecord r;
    r.kind = Kind::Circle, r.x1 = x, r.y1 = y, r.radius = radius, r.colour = colour;
    return r;
}

// Size is a double, so a record can carry 12.6 although reading the same number from a file gives
// 13.
AnnotationRecord text(int32_t x, int32_t y, std::string s, double size) {
    AnnotationRecord r;
    r.kind = Kind::Text, r.x1 = x, r.y1 = y, r.text = std::move(s), r.size = size;
    return r;
}

TEST(AnnotationRecords, ReadsOneRecordOfEachKind) {
    std::vector<AnnotationRecord> records =
        ReadAnnotationRecords("L,120,340,560,300,2\r\nC,800,800,45,7\r\nT,95,610,Home,12\r\n");
    std::vector<AnnotationRecord> expected = {line(120, 340, 560, 300, 2), circle(800, 800, 45, 7),
                                              text(95, 610, "Home", 12)};
    EXPECT_EQ(records, expected);
}

TEST(AnnotationRecords, FormatsEachKindAsARecordLine) {
    struct Case {
        AnnotationRecord record;
        const char* expected;
    };
    // Whole sizes are written without a fraction. Quotes are put only around text with a comma or
    // leading blanks. A double quote, a CR and an LF each turn into one blank, so the CR LF in
    // "two\r\nlines\nhere" gives two blanks and the lone LF one. The lowest 32-bit value is
    // spelled -2147483647 - 1 because 2147483648 alone does not fit an int.
    const Case cases[] = {
        {line(120, 340, 560, 300, 2), "L,120,340,560,300,2\r\n"},
        {line(-5, 0, 2147483647, -2147483647 - 1, 1), "L,-5,0,2147483647,-2147483648,1\r\n"},
        {circle(800, 800, 45, 7), "C,800,800,45,7\r\n"},
        {text(95, 610, "Home", 12), "T,95,610,Home,12\r\n"},
        {text(95, 610, "Home", 12.6), "T,95,610,Home,12.6\r\n"},
        {text(1, 2, "Front line, north", 8), "T,1,2,\"Front line, north\",8\r\n"},
        {text(1, 2, "say \"hi\"", 8), "T,1,2,say  hi ,8\r\n"},
        {text(1, 2, "two\r\nlines\nhere", 8), "T,1,2,two  lines here,8\r\n"},
        {text(1, 2, "  indented", 8), "T,1,2,\"  indented\",8\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAnnotationRecord(c.record), c.expected);
}

TEST(AnnotationRecords, NormalisesWhatTheFileHolds) {
    struct Case {
        const char* name;
        const char* file;
        const char* buffer;
    };
    // A line end separates fields just as a comma does, so "L,1,2" and "3,4,5" on the next line
    // make one record. A field that does not fit drops the record begun and is itself tried as a
    // kind: in "C,1,2,3,L,9,8,7,6,5" the colour would be L, so the circle goes and the line is
    // kept. Halves round to the even neighbour (2.5 to 2, 3.5 to 4), and numbers too large stop at
    // the limit of their field, 70000 becoming 32767 for a 16-bit colour.
    const Case cases[] = {
        {"empty file", "", ""},
        {"fields X, 1 and 2 before a line", "X,1,2,L,120,340,560,300,2\r\n",
         "L,120,340,560,300,2\r\n"},
        {"junk lines between records", "X\r\n1\r\n2\r\nL,1,2,3,4,5\r\nnote\r\nC,1,2,3,4\r\n",
         "L,1,2,3,4,5\r\nC,1,2,3,4\r\n"},
        {"size read as a 16-bit integer", "T,95,610,Home,12.6\r\n", "T,95,610,Home,13\r\n"},
        {"blanks, tabs and plus signs", "  L, 120 ,+340,\t560, 300 ,2 \r\n",
         "L,120,340,560,300,2\r\n"},
        {"halves to even", "C,2.5,3.5,1.5,2\r\nT,0,0,a,8.5\r\n", "C,2,4,2,2\r\nT,0,0,a,8\r\n"},
        {"saturating numbers", "L,99999999999,-99999999999,0,0,70000\r\n",
         "L,2147483647,-2147483648,0,0,32767\r\n"},
        {"kinds are upper case", "l,1,2,3,4,5\r\nc,1,2,3,4\r\n", ""},
        {"lone line feeds", "L,1,2,3,4,5\nC,6,7,8,2\n", "L,1,2,3,4,5\r\nC,6,7,8,2\r\n"},
        {"two records on one line", "L,1,2,3,4,5,C,6,7,8,2", "L,1,2,3,4,5\r\nC,6,7,8,2\r\n"},
        {"a record across lines", "L,1,2\r\n3,4,5\r\n", "L,1,2,3,4,5\r\n"},
        {"trailing blank lines", "C,1,2,3,4\r\n\r\n \r\n", "C,1,2,3,4\r\n"},
        {"file ends inside a record", "C,1,2,3,4\r\nL,1,2,3", "C,1,2,3,4\r\n"},
        {"text record without its size", "C,1,2,3,4\r\nT,5,6,Base", "C,1,2,3,4\r\n"},
        {"record cut short by its line end", "L,1,2\r\nC,5,6,7,1\r\n", "C,5,6,7,1\r\n"},
        {"number field that is a word", "L,1,two,3,4,5\r\nT,1,2,Hi,9\r\n", "T,1,2,Hi,9\r\n"},
        {"size with a unit", "T,1,2,Hi,12pt\r\nC,1,1,1,1\r\n", "C,1,1,1,1\r\n"},
        {"empty number field", "L,,1,2,3,4\r\nC,1,1,1,1\r\n", "C,1,1,1,1\r\n"},
        {"exponent is not a plain number", "C,1e3,1,1,1\r\nC,2,2,2,2\r\n", "C,2,2,2,2\r\n"},
        {"bad field is the next kind", "C,1,2,3,L,9,8,7,6,5\r\n", "L,9,8,7,6,5\r\n"},
        {"quoted text with a comma", "T,1,2,\"a, b\",10\r\n", "T,1,2,\"a, b\",10\r\n"},
        {"empty text", "T,1,2,,10\r\n", "T,1,2,,10\r\n"},
        {"unquoted text keeps inner blanks", "T,1,2, Home  base ,10\r\n",
         "T,1,2,Home  base ,10\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormaliseAnnotations(c.file), c.buffer) << c.name;
}

TEST(AnnotationRecords, FormattedRecordsReadBackAsWritten) {
    // The sizes are whole because reading rounds them. The text "L" makes sure that a kind letter
    // standing in the text field does not start a new record, and the leading blanks survive
    // because such a text is written in quotes.
    std::vector<AnnotationRecord> records = {
        line(100, 200, 500, 299, 1),           circle(-40, 9999, 25, 7),
        text(95, 610, "Home, sweet home", 12), text(3, 4, "  lead blanks", 8),
        text(5, 6, "tab\tinside", 9),          text(7, 8, "L", 10),
    };
    EXPECT_EQ(ReadAnnotationRecords(FormatAnnotationRecords(records)), records);
}

TEST(AnnotationRecords, TextsThatCannotBeHeldReadBackWithBlanks) {
    // Two quotes become one blank each, and so do the CR and the LF, which gives the double blanks
    // below; the comma stays, since the text is written in quotes.
    std::vector<AnnotationRecord> written = {text(1, 2, "say \"hi\", then\r\ngo", 8)};
    std::vector<AnnotationRecord> expected = {text(1, 2, "say  hi , then  go", 8)};
    EXPECT_EQ(ReadAnnotationRecords(FormatAnnotationRecords(written)), expected);
}

TEST(AnnotationRecords, NormalisingTwiceChangesNothingMore) {
    // Awkward input: text after a closing quote, a quote never closed, blanks around quotes, two
    // numbers with no comma between them, a circle without its colour and a field too many. What
    // each becomes is not fixed here, only that a second pass leaves it as it is.
    const char* files[] = {
        "X,1,2,L,1,2,3,4,5\r\nT,1,2,\"a, b\" tail,12.6\r\n",
        "T,1,2,\"unclosed, quote\r\nC,1,2,3,4\r\n",
        "T,1,2,  \"quoted\" , 9\r\nL,1 2,3,4,5\r\n",
        "C,1,2,3\r\nT,5,6,x,7.5,extra\r\n",
    };
    for (const char* file : files) {
        std::string once = NormaliseAnnotations(file);
        EXPECT_EQ(NormaliseAnnotations(once), once) << file;
    }
}

} // namespace
} // namespace halvorn
