#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace halvorn {

// A fixed number of bytes, all 0 when made. The system hands out fresh memory already zeroed, so
// making a large one touches none of it: each page is first touched where a byte of it is
// written, which lets the threads filling a grid share that work.
class CellBytes {
  public:
    CellBytes() = default;
    explicit CellBytes(std::size_t count) : m_bytes(allocate(count)), m_size(count) {}
    CellBytes(const CellBytes& other) : CellBytes(other.m_size) {
        if (m_size > 0)
            std::memcpy(m_bytes.get(), other.m_bytes.get(), m_size);
    }
    CellBytes(CellBytes&& other) noexcept
        : m_bytes(std::move(other.m_bytes)), m_size(std::exchange(other.m_size, 0)) {}
    CellBytes& operator=(const CellBytes& other) {
        if (this != &other)
            *this = CellBytes(other);
        return *this;
    }
    CellBytes& operator=(CellBytes&& other) noexcept {
        if (this != &other) {
            m_bytes = std::move(other.m_bytes);
            m_size = std::exchange(other.m_size, 0);
        }
        return *this;
    }

    uint8_t& operator[](std::size_t i) { return m_bytes[i]; }
    uint8_t operator[](std::size_t i) const { return m_bytes[i]; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    uint8_t* data() { return m_bytes.get(); }
    const uint8_t* data() const { return m_bytes.get(); }
    const uint8_t* begin() const { return m_bytes.get(); }
    const uint8_t* end() const { return m_bytes.get() + m_size; }
    // Makes it `count` bytes, all 0, keeping the memory when the count stays.
    void reset(std::size_t count) {
        if (count == m_size)
            std::fill_n(m_bytes.get(), m_size, uint8_t{0});
        else
            *this = CellBytes(count);
    }
    friend bool operator==(const CellBytes& a, const CellBytes& b) {
        return a.m_size == b.m_size && std::equal(a.begin(), a.end(), b.begin());
    }

  private:
    struct Release {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };
    static uint8_t* allocate(std::size_t count) {
        if (count == 0)
            return nullptr;
        void* bytes = std::calloc(count, 1);
        if (bytes == nullptr)
            throw std::bad_alloc();
        return static_cast<uint8_t*>(bytes);
    }
    std::unique_ptr<uint8_t[], Release> m_bytes;
    std::size_t m_size = 0;
};

// The territory grid: for each cell (i, j), i the column along MapX and j the row along
// MapY, both 0..GridCount, the winning race (0 for nobody) and its strength (0..100).
struct BorderGrid {
    int32_t GridCount = -1; // -1: no grid computed
    CellBytes owner;
    CellBytes strength;

    int side() const { return GridCount + 1; }
    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(side()) +
               static_cast<std::size_t>(j);
    }
    int ownerAt(int i, int j) const { return owner[index(i, j)]; }
    int strengthAt(int i, int j) const { return strength[index(i, j)]; }
    void reset(int32_t gridCount) {
        GridCount = gridCount;
        std::size_t cells = gridCount >= 0 ? index(side(), 0) : 0;
        owner.reset(cells);
        strength.reset(cells);
    }
    friend bool operator==(const BorderGrid&, const BorderGrid&) = default;
};

} // namespace halvorn
