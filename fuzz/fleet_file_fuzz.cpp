/*
 * Runs FuzzFleetFile on each libFuzzer input through RunTarget, which aborts on InvariantBroken.
 */
#include "fuzz_driver.h"
#include "testing/fleet_file_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return halvorn::fuzz::RunTarget(halvorn::fuzz::FuzzFleetFile, data, size);
}
