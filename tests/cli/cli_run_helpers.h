#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace halvorn {

// What one run of the batch tool gave: its exit status (-1 when a process did not exit by
// itself) and both outputs.
struct CliRun {
    int status = 0;
    std::string out;
    std::string err;
};

// One run in this process, through RunCli.
CliRun run(const std::vector<std::string>& args);

#ifndef _WIN32
// One run of a built program in a process of its own, its standard output opened on
// `stdoutPath` (a new file, or a device such as /dev/full) and its standard error in a file of
// `folder`, where it also gets a private runtime folder (Qt would otherwise note on standard
// error that it has none).
CliRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::filesystem::path& folder, const std::filesystem::path& stdoutPath);
#endif

} // namespace halvorn
