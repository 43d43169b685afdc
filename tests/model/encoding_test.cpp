#include "model/encoding.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(Encoding, Windows1252RoundTripsThroughUtf8) {
    struct Case {
        const char* windows1252;
        const char* utf8;
    } cases[] = {
        {"Kent", "Kent"},
        {"\xC6r\xF8", "\xC3\x86r\xC3\xB8"}, // Ærø
        {"-40\xB0"
         "C",
         "-40\xC2\xB0"
         "C"},                                                    // degree sign
        {"\x80 \x99 \x9F", "\xE2\x82\xAC \xE2\x84\xA2 \xC5\xB8"}, // euro, trade mark, Y diaeresis
        {"\x81", "\xC2\x81"}, // undefined byte kept as its control
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Windows1252ToUtf8(c.windows1252), c.utf8);
        EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.windows1252);
    }
}

TEST(Encoding, CharactersOutsideWindows1252AndMalformedUtf8) {
    EXPECT_EQ(Utf8ToWindows1252("\xE6\x98\x9F"), "?");     // a CJK character
    EXPECT_EQ(Utf8ToWindows1252("a\xC3"), "a\xC3");        // truncated sequence
    EXPECT_EQ(Utf8ToWindows1252("\xC3(x"), "\xC3(x");      // bad continuation
    EXPECT_EQ(Utf8ToWindows1252("\xF0\x9F\x9A\x80"), "?"); // rocket, four bytes
}

} // namespace
} // namespace halvorn
