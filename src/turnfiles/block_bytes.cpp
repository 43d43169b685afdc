#include "turnfiles/block_bytes.h"

#include <array>

namespace halvorn {

namespace {

// The characters of one 4-bit code (0..A), and of the two-code groups led by B..E.
constexpr std::string_view OneCodeCharacters = " aehilnorst";
constexpr std::array<std::string_view, 4> TwoCodeCharacters = {
    "ABCDEFGHIJKLMNOP", "QRSTUVWXYZ012345", "6789bcdfgjkmpquv", "wxyz+-,!.?:;'*%$"};

unsigned codeAt(std::string_view packed, std::size_t index) {
    auto byte = static_cast<unsigned char>(packed[index / 2]);
    return index % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

} // namespace

uint32_t BlockBytes::varLength(unsigned code) {
    static constexpr std::array<std::size_t, 4> Widths = {0, 1, 2, 4};
    return static_cast<uint32_t>(field(Widths[code & 3]));
}

std::string_view BlockBytes::take(std::size_t count) {
    if (m_overrun || m_data.size() - m_pos < count) {
        m_overrun = true;
        return {};
    }
    std::string_view part = m_data.substr(m_pos, count);
    m_pos += count;
    return part;
}

std::string BlockBytes::gameText() {
    std::size_t length = u8();
    return DecodeGameText(take(length));
}

std::string DecodeGameText(std::string_view packed) {
    std::string text;
    const std::size_t codes = packed.size() * 2;
    std::size_t i = 0;
    while (i < codes) {
        unsigned lead = codeAt(packed, i);
        if (lead <= 0xA) {
            text += OneCodeCharacters[lead];
            i += 1;
        } else if (lead <= 0xE) {
            if (i + 1 >= codes)
                break;
            text += TwoCodeCharacters[lead - 0xB][codeAt(packed, i + 1)];
            i += 2;
        } else {
            if (i + 2 >= codes)
                break;
            const auto byte = static_cast<char>(codeAt(packed, i + 2) << 4 | codeAt(packed, i + 1));
            // A tab or line break in a name would split the dump's rows and columns: control
            // characters, which no name typed in the game holds, become '?'.
            text += static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F ? '?' : byte;
            i += 3;
        }
    }
    return text;
}

} // namespace halvorn
