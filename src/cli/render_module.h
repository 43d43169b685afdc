#pragma once

// The one entry point of halvorn-cli's picture module, a plain C function so that the program
// and the module share no C++ types. It runs the render command on its arguments (argv[0] is
// the first argument after "render", argv[argc] is null), writes to the process's standard
// output and error, and returns the exit status.
//
// Beside it stands the version the module was built as ("0.1.0"): a module left behind by
// another version would draw by that version's rules and take options this one may not know,
// so the program runs only a module of its own version.
extern "C" {
__attribute__((visibility("default"))) int halvorn_render_main(int argc, const char* const* argv);
__attribute__((visibility("default"))) extern const char halvorn_render_version[];
}

namespace halvorn {

using RenderModuleEntry = decltype(&halvorn_render_main);
constexpr const char* RenderModuleEntryName = "halvorn_render_main";
constexpr const char* RenderModuleVersionName = "halvorn_render_version";

} // namespace halvorn
