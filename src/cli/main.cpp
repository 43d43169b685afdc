#include "cli/cli_main.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // Standard output carries the exact bytes: CSV lines end in CR LF already, and a PNG on
    // standard output must not gain a CR before every LF byte.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    return halvorn::RunCli(args, std::cout, std::cerr);
}
