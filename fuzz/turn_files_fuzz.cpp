/*
 * Passes each libFuzzer input to FuzzTurnFiles as an uncopied view, without a terminating null.
 */
#include "fuzz_driver.h"
#include "testing/turn_files_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return halvorn::fuzz::RunTarget(halvorn::fuzz::FuzzTurnFiles, data, size);
}
