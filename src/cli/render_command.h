#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace halvorn {

// halvorn-cli render: draws the map with the chosen overlays and writes it as BMP or PNG.
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace halvorn
