#pragma once

#include "model/state.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace halvorn {

// halvorn-cli tables: prints the generated tables as JSON (or the planet table as CSV).
int RunTablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The JSON document of the generated tables, written to `out` as it is made (nothing holds the
// whole document), and ended by a line end.
void WriteTablesJson(const ProgramState& program, const MainWindowState& window, std::ostream& out);
// The same document as a string.
std::string TablesJson(const ProgramState& program, const MainWindowState& window);

} // namespace halvorn
