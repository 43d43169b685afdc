#pragma once

// The one entry point of halvorn-cli's picture module, a plain C function so that the program
// and the module share no C++ types. It runs the render command on its arguments (argv[0] is
// the first argument after "render", argv[argc] is null), writes to the process's standard
// output and error, and returns the exit status.
extern "C" {
__attribute__((visibility("default"))) int halvorn_render_main(int argc, const char* const* argv);
}

namespace halvorn::cli {

using RenderModuleEntry = decltype(&halvorn_render_main);
constexpr const char* RenderModuleEntryName = "halvorn_render_main";

} // namespace halvorn::cli
