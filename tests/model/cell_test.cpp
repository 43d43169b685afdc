/*
 * Checks how cells and their number rules behave: reading a number from the start of a text,
 * rounding, writing a number as text, comparing, and storing texts of different lengths. Most
 * tests run tables of cases through one rule. Two others draw pseudo-random numbers and compare
 * the result with std::from_chars or snprintf, used as the reference. The storage tests share one
 * list of sample texts, so each runs on both sides of the length at which a text moves out of the
 * cell.
 */
#include "model/cell.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace halvorn {
namespace {

// Blanks and tabs before the number are skipped, and reading stops at the first character that
// cannot continue it: "1.2.3" gives 1.2, and "2e" gives 2 because no exponent digits follow. A
// text with no number at its start gives 0, as does "- 5", where a space parts the sign from the
// digit. The literal with \xB0 is split in two because C is a hex digit and would otherwise join
// the escape.
TEST(CellRules, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"45%", 45},
        {"-12%", -12},
        {"Unknown", 0},
        {"Uninhabited", 0},
        {"Remote", 0},
        {"", 0},
        {"   7.5g", 7.5},
        {"\t3", 3},
        {"-40\xB0"
         "C",
         -40},
        {"1.25g", 1.25},
        {".5", 0.5},
        {"+8", 8},
        {"12pt", 12},
        {"1e3", 1000},
        {"2e", 2},
        {"- 5", 0},
        {"97.92%", 97.92},
        {"1.2.3", 1.2},
        {"0", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

// Whole numbers of up to 15 digits are read on a shorter road; the value must be the one the
// general reading gives, on either side of that length and whatever follows the digits.
TEST(CellRules, WholeNumbersReadExactlyAtEveryLength) {
    struct Case {
        const char* text;
        double value;
        // Whether the whole text is a number, not just its start. Spaces around it and a closing
        // point are allowed (" 42 ", "5."), but an exponent is not: "7E2" is not plain, though Val
        // reads it as 700.
        bool plain;
    } cases[] = {
        {"999999999999999", 999999999999999.0, true},
        {"-999999999999999", -999999999999999.0, true},
        {"1234567890123456", 1234567890123456.0, true},
        {"12345678901234567890", 12345678901234567890.0, true},
        {"123456789012345.5", 123456789012345.5, true},
        {"007", 7, true},
        {" 42 ", 42, true},
        {"5.", 5, true},
        {"7E2", 700, false},
        {"3x", 3, false},
        {"+", 0, false},
        {"-", 0, false},
        {"+-5", 0, false},
        {"-+5", 0, false},
        {"12 3", 12, false},
    };
    for (const Case& c : cases) {
        // Compared exactly, since a last-bit difference between the two ways of reading is what
        // this test looks for; EXPECT_DOUBLE_EQ would let it pass.
        EXPECT_EQ(Val(c.text), c.value) << c.text;
        double value = -1;
        EXPECT_EQ(IsPlainNumber(c.text, &value), c.plain) << c.text;
        // The number handed back is checked only for plain texts; for the others the test expects
        // nothing of it.
        if (c.plain) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // Zero and minus zero compare equal, so the sign has to be looked at by itself.
    EXPECT_TRUE(std::signbit(Val("-0")));
}

// Short decimals are read on a shorter road too: the value must be the one the general reading
// of the same characters gives, for every length and point position and whatever follows.
TEST(CellRules, ShortDecimalsReadAsTheGeneralReadingReadsThem) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    const char* tails[] = {"", "g", "%", "mR", " ", ".5", "e3", "E-2", "7"};
    for (int n = 0; n < 20000; ++n) {
        std::string digits;
        int count = 1 + static_cast<int>(random() % 17);
        for (int d = 0; d < count; ++d)
            digits += static_cast<char>('0' + random() % 10);
        // The point may fall before the first digit, between two or after the last: the digits 123
        // become ".123", "1.23", "12.3" or "123.".
        std::size_t point = random() % (digits.size() + 1);
        std::string number =
            (random() % 3 == 0 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
        const std::string tail = tails[random() % std::size(tails)];
        const std::string text = number + tail;
        // The general reading takes the number and an exponent or more digits after it.
        bool goesOn = !tail.empty() && (tail[0] == 'e' || tail[0] == 'E' || tail[0] == '7');
        double expected = 0;
        std::from_chars(text.data(), text.data() + (goesOn ? text.size() : number.size()),
                        expected);
        EXPECT_EQ(Val(text), expected) << text;
    }
}

TEST(CellRules, RoundingIsHalvesToEven) {
    struct Case {
        double v;
        double nearest;
        // Int goes toward minus infinity, not toward zero: -2.5 gives -3 and -0.5 gives -1.
        double down;
    } cases[] = {{2.5, 2, 2}, {3.5, 4, 3},    {-2.5, -2, -3},
                 {0.5, 0, 0}, {1.4999, 1, 1}, {-0.5, -0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.v), c.nearest) << c.v;
        EXPECT_EQ(Int(c.v), c.down) << c.v;
    }
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CLng(3.5), 4);
}

// Values out of range stop at the nearest limit, 16 bits for CInt and 32 bits for CLng, instead of
// wrapping round. Infinity counts as too large, while NaN, which has no nearest limit, becomes 0.
TEST(CellRules, WholeNumberConversionsSaturateAndIgnoreNaN) {
    EXPECT_EQ(CInt(40000), 32767);
    EXPECT_EQ(CInt(-40000), -32768);
    EXPECT_EQ(CLng(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(CLng(-1e12), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(CLng(std::nan("")), 0);
    EXPECT_EQ(CInt(std::numeric_limits<double>::infinity()), 32767);
}

TEST(CellRules, DecimalRoundingLooksAtTheWrittenValue) {
    EXPECT_DOUBLE_EQ(RoundHalfEvenTo(1.237, 2), 1.24);
    EXPECT_DOUBLE_EQ(RoundHalfEvenTo(1.25, 2), 1.25);
    EXPECT_DOUBLE_EQ(RoundHalfEvenTo(1.235, 2), 1.24);
    // The double nearest to 1.225 lies slightly above it, so rounding the stored value would give
    // 1.23. Taken as written, it is an exact half and goes to the even digit, 1.22; in the same
    // way 1.235 goes to 1.24.
    EXPECT_DOUBLE_EQ(RoundHalfEvenTo(1.225, 2), 1.22);
    EXPECT_DOUBLE_EQ(RoundHalfEvenTo(1.0 / 3, 3), 0.333);
    EXPECT_DOUBLE_EQ(RoundHalfEvenTo(-0.0005, 3), -0.0);
}

// Str puts a space where the minus sign would stand, CStr does not. Minus zero loses its sign in
// the text.
TEST(CellRules, NumberTexts) {
    EXPECT_EQ(CStr(3), "3");
    EXPECT_EQ(Str(3), " 3");
    EXPECT_EQ(Str(-3), "-3");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(CStr(0.5), "0.5");
    EXPECT_EQ(CStr(3.5), "3.5");
    EXPECT_EQ(CStr(0.333), "0.333");
    EXPECT_EQ(CStr(1350000), "1350000");
    EXPECT_EQ(CStr(-0.0), "0");
}

TEST(CellRules, TrimRemovesSpacesOnly) {
    EXPECT_EQ(Trim("  Kent  "), "Kent");
    // Tabs stay, although Val skips a tab in front of a number.
    EXPECT_EQ(Trim("\tKent\t"), "\tKent\t");
    EXPECT_EQ(Trim("   "), "");
}

// The whole text must be the number, so a text can have a Val of 45 or 1000 and still not equal it
// ("45%", "1e3"). "Unknown" and the empty text read as 0 but do not equal 0, which keeps them
// apart from a real zero.
TEST(CellRules, TextEqualsANumberOnlyWhenItIsThatNumber) {
    struct Case {
        const char* text;
        double number;
        bool equal;
    } cases[] = {
        {"0", 0, true},
        {" -1 ", -1, true},
        {"-1", -1, true},
        {"1.50", 1.5, true},
        {"Uninhabited", 0, false},
        {"Unknown", 0, false},
        {"45%", 45, false},
        {"", 0, false},
        {"0x", 0, false},
        {"1e3", 1000, false},
        {"+2", 2, true},
        {"-", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cell::text(c.text).equals(c.number), c.equal) << c.text;
}

// A cell never filled differs here from one holding an empty text: it equals 0 as well as "".
TEST(CellRules, EmptyCellEqualsZeroAndTheEmptyText) {
    Cell empty;
    EXPECT_TRUE(empty.equals(0.0));
    EXPECT_TRUE(empty.equals(std::string_view("")));
    EXPECT_FALSE(empty.isSet());
    EXPECT_EQ(empty.Val(), 0);
    EXPECT_EQ(empty.Len(), 0u);
}

TEST(CellRules, NumberCellsHaveATextForm) {
    EXPECT_EQ(Cell::int16(0).Len(), 1u);
    // A number cell holding 0 is set, since its text form "0" has a character; an empty text is
    // not.
    EXPECT_TRUE(Cell::int16(0).isSet());
    EXPECT_EQ(Cell::dbl(2.25).textForm(), "2.25");
    EXPECT_TRUE(Cell::int32(5).equals(std::string_view("5")));
    EXPECT_EQ(Cell::int16(70000).number(), 32767);
    EXPECT_EQ(Cell::text("Current").Val(), 0);
    EXPECT_FALSE(Cell::text("").isSet());
    EXPECT_TRUE(Cell::text("None").equals(std::string_view("None")));
    EXPECT_FALSE(Cell::text("None").equals(std::string_view("none")));
}

// Texts up to 15 characters stay in the cell, longer ones in a block of their own: both must
// read back, copy, move and be replaced alike.
std::vector<std::string> textsOfEveryStorage() {
    // Covers a text with a byte above 127.
    std::string high = "-108";
    high += static_cast<char>(0xB0); // the game's degree sign
    high += "C";
    // The lengths 15 and 16 sit on either side of the storage limit. The text with a zero byte is
    // built with its length, 9, because a plain C string would end at "with".
    return {"",
            "0",
            high,
            "Starter Colony",   // 14
            "Fifteen chars!!",  // 15
            "Sixteen chars!!!", // 16
            std::string("with\0zero", 9),
            "      --- Queue is Empty ---",
            std::string(300, 'x')};
}

TEST(CellStorage, TextsReadBackWhateverTheirLength) {
    for (const std::string& text : textsOfEveryStorage()) {
        Cell cell = Cell::text(text);
        EXPECT_EQ(cell.kind(), Cell::Kind::Text) << text;
        EXPECT_EQ(cell.textValue(), text);
        EXPECT_EQ(cell.textForm(), text);
        EXPECT_EQ(cell.Len(), text.size());
        EXPECT_EQ(cell.isSet(), !text.empty());
        // number() does not read a text: it gives 0 even for one that starts with -108.
        EXPECT_EQ(cell.number(), 0);
        EXPECT_TRUE(cell.equals(std::string_view(text)));
    }
}

TEST(CellStorage, CopiesAndMovesKeepTheText) {
    for (const std::string& text : textsOfEveryStorage()) {
        Cell original = Cell::text(text);
        Cell copy(original);
        // Changing the original afterwards shows whether the copy shares its storage.
        original.setText("changed");
        EXPECT_EQ(copy.textValue(), text) << "a copy owns its text";
        Cell moved(std::move(copy));
        EXPECT_EQ(moved.textValue(), text);
        // Each text is assigned over each other one, so a cell goes from short to long, long to
        // short and long to long, and its old block has to be given up or replaced correctly.
        for (const std::string& before : textsOfEveryStorage()) {
            Cell assigned = Cell::text(before);
            assigned = moved;
            EXPECT_EQ(assigned.textValue(), text) << before;
            Cell moveAssigned = Cell::dbl(1.5);
            moveAssigned = Cell::text(before);
            moveAssigned = std::move(assigned);
            EXPECT_EQ(moveAssigned.textValue(), text) << before;
        }
        // Source and target are the same cell here; an assignment that dropped the old text before
        // copying would lose it.
        const Cell& same = moved;
        moved = same;
        EXPECT_EQ(moved.textValue(), text) << "assigned to itself";
    }
}

TEST(CellStorage, ReplacingATextWithPartOfItself) {
    for (const std::string& text : textsOfEveryStorage()) {
        Cell cell = Cell::text(text);
        cell.setText(cell.textValue());
        EXPECT_EQ(cell.textValue(), text);
        if (text.size() < 2)
            continue;
        // The new text lies inside the old one, so setText must not overwrite or free the old text
        // before it has read the new. Dropping one character from the 16-character sample also
        // takes it from its own block back into the cell.
        cell.setText(cell.textValue().substr(1));
        EXPECT_EQ(cell.textValue(), text.substr(1));
    }
}

TEST(CellStorage, TheTextFormAsAView) {
    const Cell cells[] = {Cell::text("Kent"), Cell::text(std::string(40, 'k')), Cell::dbl(2.25),
                          Cell::int16(-3), Cell()};
    for (const Cell& cell : cells) {
        // Declared before the view and kept as long, because the view of a number's text may point
        // into it. For a text cell the view points at the cell's own characters and this string is
        // left alone.
        std::string form = "untouched";
        std::string_view view = cell.textFormView(form);
        EXPECT_EQ(view, cell.textForm());
        if (cell.isText()) {
            EXPECT_EQ(view.data(), cell.textValue().data()) << "a text is not copied";
            EXPECT_EQ(form, "untouched");
        }
    }
}

TEST(CellStorage, EveryKindReplacesEveryOther) {
    for (const std::string& text : textsOfEveryStorage()) {
        Cell cell = Cell::text(text);
        cell.setNumber(Cell::Kind::Int32, 2.5);
        EXPECT_EQ(cell.kind(), Cell::Kind::Int32);
        // Storing into a whole-number kind rounds halves to even, so 2.5 becomes 2.
        EXPECT_EQ(cell.number(), 2);
        EXPECT_EQ(cell.textValue(), "");
        cell.setText(text);
        EXPECT_EQ(cell.textValue(), text);
        cell = Cell::dbl(-0.25);
        EXPECT_EQ(cell.kind(), Cell::Kind::Double);
        EXPECT_EQ(cell.textForm(), "-0.25");
        cell = Cell::text(text);
        cell = Cell();
        EXPECT_TRUE(cell.isEmpty());
        EXPECT_EQ(cell.textValue(), "");
    }
}

} // namespace
} // namespace halvorn

namespace halvorn {
namespace {

// Whole numbers take a shorter road than "%.15g"; the text must not change.
TEST(CStrText, WholeNumbersReadAsPrintfPrintsThem) {
    // The list straddles the 15-digit limit: 999999999999999 prints in full, while "%.15g" turns
    // 1e15 into "1e+15", and 1e15 + 2 as well, its last digit being rounded away.
    std::vector<double> values{1,
                               -1,
                               7,
                               10,
                               99,
                               100,
                               12345,
                               -65536,
                               2147483647,
                               -2147483648.0,
                               1e14,
                               999999999999999.0,
                               -999999999999999.0,
                               1e15,
                               1e15 + 2,
                               123456789012345.0,
                               1e16,
                               -1e15,
                               1e300,
                               0.5,
                               -2.25,
                               1.0 / 3};
    std::mt19937_64 random(15);
    for (int n = 0; n < 2000; ++n) {
        int digits = static_cast<int>(random() % 16);
        // Dividing by a power of ten from 0 to 15 spreads the lengths: without it nearly all the
        // numbers would have 14 or 15 digits. Small draws can floor to 0, which the loop below
        // skips.
        double v = static_cast<double>(random() % 1000000000000000ull) / std::pow(10.0, digits);
        values.push_back(std::floor(v));
        values.push_back(-std::floor(v));
    }
    for (double v : values) {
        // printf writes minus zero as "-0" where CStr gives "0", so the two are not comparable
        // there.
        if (v == 0)
            continue; // "0" also for -0, as tested above
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.15g", v);
        EXPECT_EQ(CStr(v), expected) << v;
    }
}

} // namespace
} // namespace halvorn
