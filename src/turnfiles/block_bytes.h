#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace halvorn {

// Reads the little-endian fields of one decrypted block. A read past the block's end gives 0
// and marks the reader overrun, so a parser reads on and checks once at the end.
class BlockBytes {
  public:
    explicit BlockBytes(std::string_view data) : m_data(data) {}

    uint8_t u8() { return static_cast<uint8_t>(field(1)); }
    uint16_t u16() { return static_cast<uint16_t>(field(2)); }
    int16_t s16() { return static_cast<int16_t>(u16()); }
    uint32_t u32() { return static_cast<uint32_t>(field(4)); }
    // A number of 0, 1, 2 or 4 bytes for the 2-bit length code 0, 1, 2 or 3.
    uint32_t varLength(unsigned code);
    // The next `count` bytes as they stand ("" and overrun when fewer remain).
    std::string_view take(std::size_t count);
    // One of the game's packed texts: a length byte, then that many bytes of 4-bit codes.
    std::string gameText();

    std::size_t offset() const { return m_pos; }
    std::size_t remaining() const { return m_overrun ? 0 : m_data.size() - m_pos; }
    bool overrun() const { return m_overrun; }
    // Whether the fields read so far took exactly the block's bytes.
    bool endsExactly() const { return !m_overrun && m_pos == m_data.size(); }

  private:
    // Inline, so that each fixed width compiles to a plain load.
    uint64_t field(std::size_t width) {
        if (m_overrun || m_data.size() - m_pos < width) {
            m_overrun = true;
            return 0;
        }
        uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value |= uint64_t{static_cast<unsigned char>(m_data[m_pos + i])} << (8 * i);
        m_pos += width;
        return value;
    }

    std::string_view m_data;
    std::size_t m_pos = 0;
    bool m_overrun = false;
};

// The game's packed text: 4-bit codes, the most common characters in one, the others in two,
// any byte in three, a control character read as '?'. Codes that end the last byte without
// completing a character are padding.
std::string DecodeGameText(std::string_view packed);

} // namespace halvorn
