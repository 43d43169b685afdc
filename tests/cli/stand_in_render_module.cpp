// A picture module from another build of the batch tool, for the test that the program runs
// only a module of its own version. It names STAND_IN_VERSION as its version, or none at all.
#include "cli/render_module.h"

#include <cstdio>

#ifdef STAND_IN_VERSION
const char halvorn_render_version[] = STAND_IN_VERSION;
#endif

int halvorn_render_main(int, const char* const*) {
    std::fputs("the stand-in module ran\n", stdout);
    return 0;
}
