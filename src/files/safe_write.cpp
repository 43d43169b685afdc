#include "files/safe_write.h"

#include "files/read_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <optional>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#endif

namespace halvorn {

namespace fs = std::filesystem;

namespace {

std::string errnoReason(int errnum) {
    return std::generic_category().message(errnum != 0 ? errnum : EIO);
}

// The file a save replaces or creates, links followed; `problem` says why it may not be
// written ("" when it may).
struct SaveTarget {
    fs::path path;
    std::string problem;
};

SaveTarget resolveTarget(const fs::path& given) {
    std::error_code ec;
    fs::file_status entry = fs::symlink_status(given, ec);
    if (entry.type() == fs::file_type::not_found)
        return {given, ""};
    if (ec)
        return {given, ec.message()};
    if (entry.type() != fs::file_type::symlink)
        return {given, NotRegularFileReason(entry.type())};
    fs::path resolved = fs::canonical(given, ec);
    if (ec == std::errc::no_such_file_or_directory)
        return {given, "it is a link to a file that does not exist"};
    if (ec)
        return {given, ec.message()};
    return {resolved, NotRegularFileReason(fs::status(resolved, ec).type())};
}

// What stands at the target now, without following a link: "" for nothing or a regular file.
std::string entryProblem(const fs::path& target) {
    std::error_code ec;
    fs::file_type type = fs::symlink_status(target, ec).type();
    return type == fs::file_type::not_found ? "" : NotRegularFileReason(type);
}

fs::path folderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

long long processId() {
#ifndef _WIN32
    return static_cast<long long>(::getpid());
#else
    return static_cast<long long>(::_getpid());
#endif
}

// A name beside the target that no other save uses: the process, the moment and a count.
fs::path temporaryPath(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return folderOf(target) / (TemporaryNamePrefix(target) + std::to_string(processId()) + "-" +
                               std::to_string(stamp) + "-" + std::to_string(counter++));
}

// `rest` is a temporary's name after the prefix, starting with the number of the process that
// made it. The temporary is stale when that process no longer runs.
bool isStale(std::string_view rest) {
    long long pid = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (error != std::errc() || end == rest.data() || pid <= 0 || pid == processId())
        return false;
#ifndef _WIN32
    if (static_cast<long long>(static_cast<pid_t>(pid)) != pid)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#else
    // A file that another process still writes cannot be removed there.
    return true;
#endif
}

void removeStaleTemporaries(const fs::path& target) {
    const std::string prefix = TemporaryNamePrefix(target);
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code entryError;
        if (name.rfind(prefix, 0) == 0 &&
            it->symlink_status(entryError).type() == fs::file_type::regular &&
            isStale(std::string_view(name).substr(prefix.size())))
            stale.push_back(it->path());
    }
    for (const fs::path& path : stale)
        fs::remove(path, ec);
}

// Renames the complete temporary over the target, unless something other than a regular file
// has taken the target's place meanwhile; the temporary never stays behind.
std::string moveIntoPlace(const fs::path& temp, const fs::path& target, const SaveCalls& calls) {
    std::string problem = entryProblem(target);
    std::error_code ec;
    if (problem.empty())
        calls.rename(temp, target, ec);
    if (ec)
        problem = ec.message();
    if (!problem.empty()) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return problem;
    }
    // The rename itself must reach the disk for the new content to stand under the name.
    calls.flushFolder(folderOf(target));
    return "";
}

// Writes all of `bytes`; the errno of a failure, 0 on success.
int writeAll(int fd, std::string_view bytes, const SaveCalls& calls) {
    while (!bytes.empty()) {
        long long put = calls.write(fd, bytes);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return put < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

#ifndef _WIN32

// Gives the new file the content, and the owner and mode of the file it replaces, and puts it
// on the disk before it takes the target's place. Returns the errno of a failure, 0 on success.
int fillTemporary(int fd, std::string_view bytes, const struct stat* previous,
                  const SaveCalls& calls) {
    if (previous) {
        // Only an administrator may hand a file to its owner; anyone else owns what it writes.
        [[maybe_unused]] int owned = ::fchown(fd, previous->st_uid, previous->st_gid);
        if (::fchmod(fd, previous->st_mode & 07777) != 0)
            return errno;
    }
    if (int error = writeAll(fd, bytes, calls))
        return error;
    return calls.flushFile(fd) == 0 ? 0 : errno;
}

#ifdef O_TMPFILE
// A file without a name leaves nothing behind if the program dies before it is complete; it
// gets a name only to be renamed over the target. nullopt when the folder's file system (or
// a missing /proc) cannot do this, so that a named temporary is used instead.
std::optional<std::string> saveUnnamed(const fs::path& target, std::string_view bytes,
                                       const struct stat* previous, const SaveCalls& calls) {
    int fd = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return std::nullopt;
    int error = fillTemporary(fd, bytes, previous, calls);
    fs::path temp = temporaryPath(target);
    std::string openFile = "/proc/self/fd/" + std::to_string(fd);
    if (error == 0 &&
        ::linkat(AT_FDCWD, openFile.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0)
        error = errno;
    ::close(fd); // fsync has reported any failure to write
    if (error == ENOENT)
        return std::nullopt;
    if (error != 0)
        return errnoReason(error);
    return moveIntoPlace(temp, target, calls);
}
#endif

std::string saveNamed(const fs::path& target, std::string_view bytes, const struct stat* previous,
                      const SaveCalls& calls) {
    fs::path temp = temporaryPath(target);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errnoReason(errno);
    int error = fillTemporary(fd, bytes, previous, calls);
    ::close(fd); // fsync has reported any failure to write
    if (error != 0) {
        ::unlink(temp.c_str());
        return errnoReason(error);
    }
    return moveIntoPlace(temp, target, calls);
}

std::string writeAndReplace(const fs::path& target, std::string_view bytes, TemporaryKind temporary,
                            const SaveCalls& calls) {
    struct stat previous {};
    const struct stat* kept = ::stat(target.c_str(), &previous) == 0 ? &previous : nullptr;
#ifdef O_TMPFILE
    if (temporary == TemporaryKind::UnnamedWherePossible)
        if (std::optional<std::string> problem = saveUnnamed(target, bytes, kept, calls))
            return *problem;
#else
    (void)temporary;
#endif
    return saveNamed(target, bytes, kept, calls);
}

#else

std::string writeAndReplace(const fs::path& target, std::string_view bytes, TemporaryKind,
                            const SaveCalls& calls) {
    fs::path temp = temporaryPath(target);
    int fd =
        ::_wopen(temp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return errnoReason(errno);
    int error = writeAll(fd, bytes, calls);
    if (error == 0 && calls.flushFile(fd) != 0)
        error = errno;
    ::_close(fd);
    if (error != 0) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return errnoReason(error);
    }
    std::error_code ec;
    fs::file_status previous = fs::status(target, ec);
    if (!ec && fs::is_regular_file(previous))
        fs::permissions(temp, previous.permissions(), ec);
    return moveIntoPlace(temp, target, calls);
}

#endif

} // namespace

long long SaveCalls::write(int fd, std::string_view bytes) const {
#ifndef _WIN32
    return ::write(fd, bytes.data(), bytes.size());
#else
    // One call writes at most INT_MAX bytes; writeAll writes the rest.
    return ::_write(fd, bytes.data(),
                    static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX)));
#endif
}

int SaveCalls::flushFile(int fd) const {
#ifndef _WIN32
    return ::fsync(fd);
#else
    return ::_commit(fd);
#endif
}

void SaveCalls::rename(const fs::path& from, const fs::path& to, std::error_code& ec) const {
    fs::rename(from, to, ec);
}

void SaveCalls::flushFolder([[maybe_unused]] const fs::path& folder) const {
#ifndef _WIN32
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

const SaveCalls& SystemSaveCalls() {
    static const SaveCalls system;
    return system;
}

std::string TemporaryNamePrefix(const fs::path& target) {
    return "." + target.filename().string() + ".halvorn-tmp-";
}

Status WriteFileSafely(const std::string& path, std::string_view bytes, TemporaryKind temporary,
                       const SaveCalls& calls) {
    SaveTarget target = resolveTarget(path);
    if (!target.problem.empty())
        return Failure{target.problem};
    removeStaleTemporaries(target.path);
    std::string problem = writeAndReplace(target.path, bytes, temporary, calls);
    if (problem.empty())
        return {};
    return Failure{problem};
}

} // namespace halvorn
