#pragma once

#include "model/outcome.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace halvorn {

// The most a file read whole may hold; game files are far smaller.
constexpr std::uintmax_t MaxWholeFileBytes = std::uintmax_t{256} << 20;

// Why an entry of this kind is no file to read or replace, in words for a message such as
// "it is a named pipe, not a regular file"; "" for a regular file.
std::string NotRegularFileReason(std::filesystem::file_type type);

// Reads a whole regular file (or a file a link leads to) into memory. Anything else (a
// folder, named pipe, device or socket) is refused without being opened, as is a file larger
// than MaxWholeFileBytes.
Result<std::string> ReadWholeFile(const std::string& path);

// A whole file that another program may be writing while it is read.
struct SteadyRead {
    std::string bytes;
    // The file changed while it was first read, and was read again.
    bool readAgain = false;
};

// Reads the whole file as ReadWholeFile does; when its size or the time it was last written
// after the read differ from before it, the file is read again, once. A file that changes
// during the second read too is refused. `afterRead` is called after each read (0, then 1),
// before the file is looked at again; a test changes the file there.
Result<SteadyRead> ReadWholeFileSteady(const std::string& path,
                                       const std::function<void(int read)>& afterRead = {});

} // namespace halvorn
