#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "model/state.h"

namespace halvorn::cli {

// halvorn-cli tables: prints the generated tables as JSON (or the planet table as CSV).
int RunTablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The JSON document of the generated tables.
std::string TablesJson(const ProgramState& program, const MainWindowState& window);

} // namespace halvorn::cli
