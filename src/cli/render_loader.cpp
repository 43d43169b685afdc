// The shipped halvorn-cli on Linux: the render command lives in the picture module, loaded only
// when it runs, so that the other commands start without mapping Qt.
#include "cli/game_selection.h"
#include "cli/render_entry.h"
#include "cli/render_module.h"
#include "halvorn_version.h"
#include "render_module_place.h"

#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace halvorn {

namespace {

namespace fs = std::filesystem;

// Beside the program in the build folder; else where the package installs it. Never the
// current folder or a search path, which would let another file stand in for it.
fs::path modulePath(const fs::path& programFolder) {
    fs::path beside = programFolder / RenderModuleFile;
    std::error_code ignored;
    if (fs::exists(beside, ignored))
        return beside;
    return (programFolder / RenderModuleFromProgram / RenderModuleFile).lexically_normal();
}

// The loader's last message, without the module's path that it starts with.
std::string loaderReason(const fs::path& module) {
    const char* message = dlerror();
    std::string reason = message ? message : "the loader gave no reason";
    std::string named = module.string() + ": ";
    if (reason.rfind(named, 0) == 0)
        reason.erase(0, named.size());
    return reason;
}

// The version text a module names, read no further than a version's length can reach; "" for
// anything that is no version text.
std::string moduleVersion(const char* named) {
    constexpr std::size_t Longest = 32;
    std::size_t length = strnlen(named, Longest);
    std::string version(named, length);
    bool readable =
        length > 0 && length < Longest &&
        version.find_first_not_of("0123456789.abcdefghijklmnopqrstuvwxyz+-~") == std::string::npos;
    return readable ? version : std::string();
}

// The module's entry point, or null with the reason in `problem`. The module stays loaded until
// the process ends: the picture code's static objects (Qt's application) end with it.
RenderModuleEntry loadEntry(std::string& problem) {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        problem = "render could not find this program's folder to load the picture module from: " +
                  error.message();
        return nullptr;
    }
    fs::path module = modulePath(program.parent_path());
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = handle ? dlsym(handle, RenderModuleEntryName) : nullptr;
    if (!entry) {
        problem = "render needs the picture module " + module.string() +
                  ", which could not be loaded: " + loaderReason(module);
        return nullptr;
    }
    const char* named = static_cast<const char*>(dlsym(handle, RenderModuleVersionName));
    std::string version = named ? moduleVersion(named) : std::string();
    if (version != HALVORN_VERSION_TEXT) {
        problem = "render needs the picture module " + module.string() + " of version " +
                  HALVORN_VERSION_TEXT + "; that file " +
                  (version.empty() ? std::string("names no version") : "is version " + version);
        return nullptr;
    }
    return reinterpret_cast<RenderModuleEntry>(entry);
}

} // namespace

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string problem;
    RenderModuleEntry entry = loadEntry(problem);
    if (!entry) {
        err << problem << "\n";
        return ExitUnreadable;
    }
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    // The module writes to the same standard streams (one C and one C++ library serve the
    // process): what this program wrote goes out first, and RunCli's closing flush reports a
    // failed write of the module's as it does for every command.
    out.flush();
    err.flush();
    return entry(static_cast<int>(args.size()), argv.data());
}

} // namespace halvorn
