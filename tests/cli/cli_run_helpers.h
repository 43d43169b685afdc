#pragma once

#include <string>
#include <vector>

namespace halvorn::cli {

// What one in-process run of the batch tool gave: its exit status and both outputs.
struct CliRun {
    int status = 0;
    std::string out;
    std::string err;
};

CliRun run(const std::vector<std::string>& args);

} // namespace halvorn::cli
