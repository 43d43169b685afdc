/*
 * Runs the batch tool for the tests and gathers status and outputs in a CliRun, either through
 * RunCli on string streams or, outside Windows, as a child process writing to files. Those files
 * are read only after the child has ended, and runs sharing a folder must not overlap.
 */
#include "cli_run_helpers.h"

#include "cli/cli_main.h"

#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace halvorn {

CliRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CliRun r;
    r.status = RunCli(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

#ifndef _WIN32

namespace {

namespace fs = std::filesystem;

std::string fileContent(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

CliRun RunProgram(const fs::path& program, const std::vector<std::string>& args,
                  const fs::path& folder, const fs::path& stdoutPath) {
    fs::path errPath = folder / "stderr.txt";
    fs::path runtime = folder / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    pid_t child = fork();
    if (child == 0) {
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        int out = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Status 126 marks a failed redirection and 127 a failed exec. _exit keeps the child from
        // running the parent's exit handlers.
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    CliRun finished;
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A device is not read back: /dev/full would yield zero bytes without end.
    if (fs::is_regular_file(stdoutPath))
        finished.out = fileContent(stdoutPath);
    finished.err = fileContent(errPath);
    std::error_code ec;
    fs::remove(errPath, ec);
    return finished;
}

#endif

} // namespace halvorn
