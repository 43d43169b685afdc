#pragma once

#include "model/outcome.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace halvorn {

// How the new content waits beside the target before it takes the target's place.
enum class TemporaryKind {
    // A file without a name where the system offers one (Linux), so that a save cut short
    // leaves nothing behind; a named temporary elsewhere.
    UnnamedWherePossible,
    // Always a named temporary, removed by a later save if the save is cut short.
    Named,
};

// The system calls that put a save on the disk. WriteFileSafely makes them in the order that
// keeps the previous file whole through a power cut: the content written into the temporary and
// flushed to the disk, the temporary renamed over the target, the folder flushed so that the
// rename stands. The defaults are the system's own; a test records the calls by overriding them.
class SaveCalls {
  public:
    virtual ~SaveCalls() = default;
    // As POSIX write: the bytes written, or -1 with errno set.
    virtual long long write(int fd, std::string_view bytes) const;
    // As POSIX fsync: 0, or -1 with errno set.
    virtual int flushFile(int fd) const;
    virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::error_code& ec) const;
    // Best effort: the rename has happened and stays whatever this gives. Nothing on Windows,
    // which has no such call for a folder.
    virtual void flushFolder(const std::filesystem::path& folder) const;
};

// The system's own calls.
const SaveCalls& SystemSaveCalls();

// Replaces the file at `path` with `bytes`, or creates it. Only a regular file is replaced:
// a folder, named pipe, device or socket in its place, or a link to one, is refused and left
// as it was. A link to a regular file is followed, so its target is replaced and the link
// stays. The content goes to a temporary file in the target's folder, which is renamed over
// the target only when complete, so a failed save leaves the previous file whole. A replaced
// file keeps its permissions; a new file gets the usual ones (0666 less the umask).
// Temporaries of earlier saves of the same target that were cut short are removed.
// On failure the reason is in words, without the path.
Status WriteFileSafely(const std::string& path, std::string_view bytes,
                       TemporaryKind temporary = TemporaryKind::UnnamedWherePossible,
                       const SaveCalls& calls = SystemSaveCalls());

// The start of the name of every temporary that a save of `target` makes beside it:
// "." + the target's file name + ".halvorn-tmp-".
std::string TemporaryNamePrefix(const std::filesystem::path& target);

} // namespace halvorn
