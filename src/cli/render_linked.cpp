/*
 * Passes the arguments and both streams straight to RunRenderCommand and returns its status.
 */
#include "cli/render_command.h"
#include "cli/render_entry.h"

namespace halvorn {

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunRenderCommand(args, out, err);
}

} // namespace halvorn
