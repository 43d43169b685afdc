#pragma once

#include <cstdint>
#include <iterator>

namespace halvorn {

// splitmix64 with an unbiased integer range: plain 64-bit arithmetic only, so one seed gives
// the same game with every compiler and standard library.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n). Draws below 2^64 mod n are thrown away so every value is equally likely.
    int below(int n) {
        const auto span = static_cast<std::uint64_t>(n);
        const std::uint64_t rejected = (0 - span) % span;
        std::uint64_t r = next();
        while (r < rejected) {
            r = next();
        }
        return static_cast<int>(r % span);
    }

    // Uniform in [lo, hi], both included.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

    bool chance(int percent) { return below(100) < percent; }

    template <class Container> const auto& pick(const Container& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(std::size(items))))];
    }

  private:
    std::uint64_t state_;
};

} // namespace halvorn
