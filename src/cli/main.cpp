#include <iostream>
#include <string>
#include <vector>

#include "cli_main.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return halvorn::cli::RunCli(args, std::cout, std::cerr);
}
