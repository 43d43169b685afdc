/*
 * Feeds each fuzzer input to FuzzMapFile as text; a broken invariant aborts.
 */
#include "fuzz_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return halvorn::fuzz::RunTarget(halvorn::fuzz::FuzzMapFile, data, size);
}
