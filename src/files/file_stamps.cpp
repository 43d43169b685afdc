/*
 * Records each file's presence, size and last write time, then later stamps the same paths afresh
 * and compares, with the path kept in each stamp leading the second look back to its file.
 */
#include "files/file_stamps.h"

#include <system_error>

namespace halvorn {

namespace fs = std::filesystem;

namespace {

FileStamp stampOf(const std::string& path) {
    FileStamp stamp;
    stamp.path = path;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return stamp;
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec)
        return stamp;
    fs::file_time_type written = fs::last_write_time(path, ec);
    if (ec)
        return stamp;
    // Set only after both queries succeed, so a file that vanishes between them equals a missing
    // one.
    stamp.exists = true;
    stamp.size = size;
    stamp.written = written;
    return stamp;
}

} // namespace

std::vector<FileStamp> StampFiles(const std::vector<std::string>& paths) {
    std::vector<FileStamp> stamps;
    stamps.reserve(paths.size());
    for (const std::string& path : paths)
        stamps.push_back(stampOf(path));
    return stamps;
}

bool AnyFileChanged(const std::vector<FileStamp>& stamps) {
    for (const FileStamp& stamp : stamps)
        if (stampOf(stamp.path) != stamp)
            return true;
    return false;
}

} // namespace halvorn
