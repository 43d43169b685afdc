/*
 * Hands the arguments and streams straight to RunRenderCommand and returns its status.
 */
#include "render_command.h"
#include "render_entry.h"

namespace halvorn::cli {

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunRenderCommand(args, out, err);
}

} // namespace halvorn::cli
