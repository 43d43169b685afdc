#pragma once

#include <cstdint>
#include <span>

namespace halvorn {

// The key stream that hides every block of a game file but the header, the footer and the
// universe's planet table. It is seeded from the header alone and runs on from block to block;
// XOR with it both hides and reveals, so the same object serves a writer.
class TurnCipher {
  public:
    // `salt` is the header's 11-bit salt; `crippled` its shareware flag.
    TurnCipher(uint32_t gameId, int turn, int player, int salt, bool crippled);

    uint32_t nextWord();
    // XORs the block's bytes with the next key words, one word per 4 bytes begun.
    void apply(std::span<char> block);

  private:
    uint64_t m_first = 0;
    uint64_t m_second = 0;
};

} // namespace halvorn
