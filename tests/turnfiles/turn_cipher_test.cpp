#include "turnfiles/turn_cipher.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// Game 814469308, turn 92, player 0, salt 1553 (bit 10 set): seeds 233 and 61, one word of
// warm-up, then these words.
TEST(TurnCipher, GivesTheKnownKeyWordsAfterTheWarmUp) {
    TurnCipher cipher(814469308, 92, 0, 1553, false);
    EXPECT_EQ(cipher.nextWord(), 0x57bb62ceu);
    EXPECT_EQ(cipher.nextWord(), 0xaab86399u);
    EXPECT_EQ(cipher.nextWord(), 0x466b639bu);
}

TEST(TurnCipher, WarmsUpByGameTurnAndPlayerAndTheCrippledFlag) {
    // (gameid & 3) + 1 = 2, (turn & 3) + 1 = 2, (player & 3) + 1 = 3: twelve words, one more
    // when crippled.
    TurnCipher plain(814469309, 93, 2, 1553, false);
    TurnCipher crippled(814469309, 93, 2, 1553, true);
    TurnCipher reference(814469308, 92, 0, 1553, false); // one word of warm-up
    for (int i = 0; i < 11; ++i)
        reference.nextWord();
    uint32_t twelfth = reference.nextWord();
    EXPECT_EQ(plain.nextWord(), twelfth);
    EXPECT_EQ(crippled.nextWord(), reference.nextWord());
}

TEST(TurnCipher, SaltBitTenPicksWhichSeedComesFromTheUpperHalf) {
    // Salt 1553 - 1024 = 529: the same low bits, so the seeds swap halves and the stream differs.
    TurnCipher upperFirst(814469308, 92, 0, 1553, false);
    TurnCipher upperSecond(814469308, 92, 0, 529, false);
    EXPECT_NE(upperFirst.nextWord(), upperSecond.nextWord());
}

TEST(TurnCipher, ApplyingTwiceGivesTheBytesBackAndUsesOneWordPerFourBytesBegun) {
    const std::string original = "Humanoids";
    std::string block = original;
    TurnCipher hide(814469308, 92, 0, 1553, false);
    hide.apply(block);
    EXPECT_NE(block, original);
    // The first byte is XORed with the low byte of the first key word.
    EXPECT_EQ(static_cast<unsigned char>(block[0]), static_cast<unsigned char>('H' ^ 0xce));
    TurnCipher reveal(814469308, 92, 0, 1553, false);
    reveal.apply(block);
    EXPECT_EQ(block, original);
    // Nine bytes took three words; the fourth follows.
    TurnCipher counted(814469308, 92, 0, 1553, false);
    for (int i = 0; i < 3; ++i)
        counted.nextWord();
    EXPECT_EQ(hide.nextWord(), counted.nextWord());
}

} // namespace
} // namespace halvorn
