#pragma once

#include "testing/fuzz_bodies.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace halvorn::fuzz {

// One libFuzzer input handed to a target's body as text. A broken invariant is reported and
// aborts, so libFuzzer keeps the input as a crash.
inline int RunTarget(void (*body)(std::string_view), const uint8_t* data, size_t size) {
    try {
        body(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const InvariantBroken& broken) {
        std::fprintf(stderr, "invariant broken: %s\n", broken.what());
        std::abort();
    }
    return 0;
}

} // namespace halvorn::fuzz
