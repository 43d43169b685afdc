#include "turnfiles/turn_cipher.h"

#include <array>

namespace halvorn {

namespace {

// The seeds: the odd primes 3..313, except that the place of 269 holds 279.
constexpr std::array<uint16_t, 64> SeedPrimes = {
    3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,  41,  43,  47,  53,  59,
    61,  67,  71,  73,  79,  83,  89,  97,  101, 103, 107, 109, 113, 127, 131, 137,
    139, 149, 151, 157, 163, 167, 173, 179, 181, 191, 193, 197, 199, 211, 223, 227,
    229, 233, 239, 241, 251, 257, 263, 279, 271, 277, 281, 283, 293, 307, 311, 313};

constexpr uint64_t FirstMultiplier = 40014;
constexpr uint64_t FirstModulus = 2147483563;
constexpr uint64_t SecondMultiplier = 40692;
constexpr uint64_t SecondModulus = 2147483399;

} // namespace

TurnCipher::TurnCipher(uint32_t gameId, int turn, int player, int salt, bool crippled) {
    unsigned first = salt & 31;
    unsigned second = (salt >> 5) & 31;
    if (salt & 0x400)
        first += 32;
    else
        second += 32;
    m_first = SeedPrimes[first];
    m_second = SeedPrimes[second];
    int warmUp = static_cast<int>((gameId & 3) + 1) * ((turn & 3) + 1) * ((player & 3) + 1) +
                 (crippled ? 1 : 0);
    for (int i = 0; i < warmUp; ++i)
        nextWord();
}

uint32_t TurnCipher::nextWord() {
    m_first = m_first * FirstMultiplier % FirstModulus;
    m_second = m_second * SecondMultiplier % SecondModulus;
    return static_cast<uint32_t>(m_first - m_second);
}

void TurnCipher::apply(std::string& block) {
    const std::size_t whole = block.size() / 4 * 4;
    for (std::size_t word = 0; word < whole; word += 4) {
        const uint32_t key = nextWord();
        for (std::size_t i = 0; i < 4; ++i)
            block[word + i] = static_cast<char>(static_cast<unsigned char>(block[word + i]) ^
                                                ((key >> (8 * i)) & 0xFF));
    }
    // The last word of a block whose size is not a multiple of 4 is padded with zeros.
    if (whole < block.size()) {
        const uint32_t key = nextWord();
        for (std::size_t i = whole; i < block.size(); ++i)
            block[i] = static_cast<char>(static_cast<unsigned char>(block[i]) ^
                                         ((key >> (8 * (i - whole))) & 0xFF));
    }
}

} // namespace halvorn
