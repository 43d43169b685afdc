#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace halvorn {

// What a game file looked like when it was read: whether it was there, its size and the time
// it was last written. A game that writes a new turn changes at least one of them.
struct FileStamp {
    std::string path;
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamps of the files now (a file that cannot be looked at counts as missing).
std::vector<FileStamp> StampFiles(const std::vector<std::string>& paths);

// True when any of the files was written, replaced, removed or created since it was stamped.
bool AnyFileChanged(const std::vector<FileStamp>& stamps);

} // namespace halvorn
