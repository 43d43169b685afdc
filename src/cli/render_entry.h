#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace halvorn {

// The render command as this build of halvorn-cli reaches it: linked in (render_linked.cpp), or
// loaded from the picture module when the command runs (render_loader.cpp). Returns the exit
// status.
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace halvorn
