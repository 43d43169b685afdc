#include "testing/game_file_writer.h"
#include "turnfiles/block_bytes.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values)
        out += static_cast<char>(value);
    return out;
}

TEST(GameText, DecodesOneTwoAndThreeCodeCharacters) {
    struct Case {
        std::string packed;
        std::string text;
    };
    const Case cases[] = {
        // D (B3) e (2) f (D7) a (1) u (DE) l (5) t (A)
        {bytes({0xb3, 0x2d, 0x71, 0xde, 0x5a}), "Default"},
        // a trailing F nibble is padding
        {bytes({0x12, 0x3f}), "aeh"},
        // F then the low and the high nibble of the byte: '&' = 0x26, 0xE9
        {bytes({0xf6, 0x2f, 0x9e}), "&\xe9"},
        // a tab, line feed, carriage return, NUL or DEL would break a dump's row: '?'
        {bytes({0xf9, 0x0f}), "?"},
        {bytes({0xfa, 0x01}), "?a"},
        {bytes({0xfd, 0x0f}), "?"},
        {bytes({0xf0, 0x0f}), "?"},
        {bytes({0xff, 0x7f}), "?"},
        // a two-code lead without its second code is padding too
        {bytes({0x1b}), "a"},
        // digits and punctuation from the C and E groups
        {bytes({0xcb, 0xca, 0xcf, 0xec}), "105'"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeGameText(c.packed), c.text) << c.text;
}

TEST(GameText, EncodingAndDecodingGiveTheTextBack) {
    for (std::string text : {"Humanoid", "Tiger's Tail", "LGM 4", "Smaugarian Peeping Tom",
                             "555-1212", "caf\xe9 & <b>", "x"}) {
        std::string packed = test::EncodeGameText(text);
        ASSERT_EQ(static_cast<unsigned char>(packed[0]), packed.size() - 1);
        BlockBytes reader(packed);
        EXPECT_EQ(reader.gameText(), text);
        EXPECT_TRUE(reader.endsExactly());
    }
}

TEST(BlockBytes, ReadsLittleEndianFieldsAndVariableLengthNumbers) {
    const std::string data = bytes(
        {0x34, 0x12, 0xfe, 0xff, 0x78, 0x56, 0x34, 0x12, 0x07, 0xaa, 0xbb, 0x01, 0x02, 0x03, 0x04});
    BlockBytes reader(data);
    EXPECT_EQ(reader.u16(), 0x1234);
    EXPECT_EQ(reader.s16(), -2);
    EXPECT_EQ(reader.u32(), 0x12345678u);
    EXPECT_EQ(reader.varLength(0), 0u); // code 0: no bytes
    EXPECT_EQ(reader.varLength(1), 7u);
    EXPECT_EQ(reader.varLength(2), 0xbbaau);
    EXPECT_EQ(reader.varLength(3), 0x04030201u);
    EXPECT_TRUE(reader.endsExactly());
}

TEST(BlockBytes, AReadPastTheEndGivesZeroAndMarksTheReaderOverrun) {
    const std::string data = bytes({0x01, 0x02, 0x03});
    BlockBytes reader(data);
    EXPECT_EQ(reader.u16(), 0x0201);
    EXPECT_FALSE(reader.overrun());
    EXPECT_EQ(reader.u16(), 0);
    EXPECT_TRUE(reader.overrun());
    EXPECT_EQ(reader.u8(), 0); // stays overrun, even though one byte was left
    EXPECT_FALSE(reader.endsExactly());
    const std::string cutText = bytes({0x05, 0x12});
    BlockBytes text(cutText);
    EXPECT_EQ(text.gameText(), "");
    EXPECT_TRUE(text.overrun());
}

TEST(BlockBytes, EndsExactlyOnlyWhenEveryByteWasTaken) {
    const std::string data = bytes({0x01, 0x02});
    BlockBytes reader(data);
    reader.u8();
    EXPECT_FALSE(reader.endsExactly());
    EXPECT_EQ(reader.remaining(), 1u);
    reader.u8();
    EXPECT_TRUE(reader.endsExactly());
}

} // namespace
} // namespace halvorn
