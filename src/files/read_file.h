#pragma once

#include "model/outcome.h"

#include <cstdint>
#include <filesystem>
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

} // namespace halvorn
