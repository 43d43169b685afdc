#include "turnfiles/turn_cipher.h"

#include <algorithm>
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

// x * multiplier modulo a modulus just below 2^31, for x below the modulus and a multiplier
// below 2^16: 2^31 is the modulus plus (2^31 - modulus), so the product's bits above 31 fold
// down times that, and the sum is below twice the modulus. Cheaper than the division.
constexpr uint64_t mulMod(uint64_t x, uint64_t multiplier, uint64_t modulus) {
    const uint64_t product = x * multiplier;
    const uint64_t folded =
        (product & 0x7FFFFFFF) + (product >> 31) * ((uint64_t{1} << 31) - modulus);
    return folded >= modulus ? folded - modulus : folded;
}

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
    m_first = mulMod(m_first, FirstMultiplier, FirstModulus);
    m_second = mulMod(m_second, SecondMultiplier, SecondModulus);
    return static_cast<uint32_t>(m_first - m_second);
}

void TurnCipher::apply(std::span<char> block) {
    // The last word of a block whose size is not a multiple of 4 is padded with zeros.
    for (std::size_t word = 0; word < block.size(); word += 4) {
        const uint32_t key = nextWord();
        const std::size_t bytes = std::min<std::size_t>(4, block.size() - word);
        for (std::size_t i = 0; i < bytes; ++i)
            block[word + i] ^= static_cast<char>(key >> (8 * i));
    }
}

} // namespace halvorn
