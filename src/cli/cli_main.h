#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace halvorn {

// Dispatches halvorn-cli's subcommands; returns the exit status. Output that cannot be
// written to `out` makes it fail with a message on `err`.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace halvorn
