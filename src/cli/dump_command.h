#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace halvorn {

// halvorn-cli dump: writes the planet or fleet dump the game would write for a player's turn
// file, byte for byte, to standard output.
int RunDumpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace halvorn
