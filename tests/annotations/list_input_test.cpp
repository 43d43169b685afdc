/*
 * Checks ListInputReader, which takes fields off a text one after another, as text or as number,
 * and moves its position past each. The caller decides how to read each field, and that choice
 * also decides where the field ends.
 */
#include "annotations/list_input.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

// Reads one field per letter of `kinds`: 't' a text field, 'n' a numeric field as written.
std::vector<std::string> readFields(std::string_view text, std::string_view kinds) {
    ListInputReader reader(text);
    std::vector<std::string> fields;
    for (char kind : kinds)
        fields.emplace_back(kind == 't' ? std::string(reader.textField())
                                        : std::string(reader.numericFieldText()));
    // The closing marker makes every case check as well that nothing was left over or lost.
    fields.emplace_back(reader.atEnd() ? "<end>" : "<more>");
    return fields;
}

TEST(ListInputReader, SplitsFieldsAsTheListInputConventionDoes) {
    struct Case {
        const char* text;
        const char* kinds;
        std::vector<std::string> expected; // the fields, then whether the text is used up
    };
    // Text fields drop leading blanks but keep trailing ones; quoted ones ignore what follows up
    // to the comma. Numeric fields end at a blank too, so "1 2" is two fields, yet blanks before a
    // comma add no empty field. An unclosed quote stops at the line's end, and trailing blank
    // lines count as the end.
    const Case cases[] = {
        {"a,b\r\nc", "ttt", {"a", "b", "c", "<end>"}},
        {"a,b\nc\r\n", "ttt", {"a", "b", "c", "<end>"}},
        {"ab\rcd", "tt", {"ab", "cd", "<end>"}},
        {" \tabc def  ,x", "tt", {"abc def  ", "x", "<end>"}},
        {"No commas here", "t", {"No commas here", "<end>"}},
        {"\"a,b\" junk,c", "tt", {"a,b", "c", "<end>"}},
        {"  \"quoted\"\r\nnext", "tt", {"quoted", "next", "<end>"}},
        {"\"unclosed, on its line\r\nnext", "tt", {"unclosed, on its line", "next", "<end>"}},
        {"x\r\n\r\ny", "ttt", {"x", "", "y", "<end>"}},
        {",,z", "ttt", {"", "", "z", "<end>"}},
        {"1 2\t3,4\r\n", "nnnn", {"1", "2", "3", "4", "<end>"}},
        {" 5  , 6 \r\n7", "nnn", {"5", "6", "7", "<end>"}},
        {"12pt,x", "nt", {"12pt", "x", "<end>"}},
        {"Home town,12", "tn", {"Home town", "12", "<end>"}},
        {"a,b", "t", {"a", "<more>"}},
        {"last\r\n\r\n \t\r\n", "t", {"last", "<end>"}},
        {"", "", {"<end>"}},
        {" \r\n", "", {"<end>"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readFields(c.text, c.kinds), c.expected) << "text: " << c.text;
}

TEST(ListInputReader, NumberFieldReadsTheLeadingNumber) {
    ListInputReader reader("12pt,-3.5 x,abc");
    // Leading digits are enough, so "12pt" gives 12. The blank after -3.5 ends that field and
    // leaves "x" as one of its own.
    EXPECT_EQ(reader.numberField(), 12);
    EXPECT_EQ(reader.numberField(), -3.5);
    EXPECT_EQ(reader.numberField(), 0); // "x": no number
    EXPECT_EQ(reader.numberField(), 0); // "abc"
    EXPECT_TRUE(reader.atEnd());
}

TEST(ListInputReader, ACopyRemembersThePosition) {
    ListInputReader reader("L,bad,3");
    EXPECT_EQ(reader.textField(), "L");
    ListInputReader mark = reader;
    EXPECT_EQ(reader.numericFieldText(), "bad");
    // Assigning the copy back rewinds the reader, so the field just read as a number can be read
    // again as text.
    reader = mark;
    EXPECT_EQ(reader.textField(), "bad");
    EXPECT_EQ(reader.numberField(), 3);
}

} // namespace
} // namespace halvorn
