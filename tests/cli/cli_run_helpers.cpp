#include "cli_run_helpers.h"

#include "cli_main.h"

#include <sstream>

namespace halvorn::cli {

CliRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CliRun r;
    r.status = RunCli(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

} // namespace halvorn::cli
