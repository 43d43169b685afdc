#include "files/read_file.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace halvorn {

namespace {

std::string tooLarge() {
    return "it is larger than " + std::to_string(MaxWholeFileBytes >> 20) +
           " MB, too large to be read";
}

std::string errnoReason(int errnum) {
    return std::generic_category().message(errnum != 0 ? errnum : EIO);
}

#ifndef _WIN32

std::filesystem::file_type typeOfMode(mode_t mode) {
    using std::filesystem::file_type;
    if (S_ISREG(mode))
        return file_type::regular;
    if (S_ISDIR(mode))
        return file_type::directory;
    if (S_ISFIFO(mode))
        return file_type::fifo;
    if (S_ISCHR(mode))
        return file_type::character;
    if (S_ISBLK(mode))
        return file_type::block;
    return S_ISSOCK(mode) ? file_type::socket : file_type::unknown;
}

// Reads what the open file holds straight into the text, expecting `expected` bytes but
// taking what is there, stopping past MaxWholeFileBytes; "" in `reason` on success.
std::string readOpenFile(int fd, std::size_t expected, std::string& reason) {
    std::string content(expected + 1, '\0'); // one more, to see the end without a second call
    std::size_t used = 0;
    for (;;) {
        if (used == content.size())
            content.resize(content.size() * 2);
        const std::size_t room = content.size() - used;
        ssize_t got = ::read(fd, content.data() + used, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            reason = errnoReason(errno);
        if (got <= 0)
            break;
        used += static_cast<std::size_t>(got);
        if (used > MaxWholeFileBytes) {
            reason = tooLarge();
            break;
        }
        // A read that stops short of the room at the size the file had when it was opened
        // has met the file's end.
        if (used == expected && static_cast<std::size_t>(got) < room)
            break;
    }
    content.resize(used);
    return content;
}

// Whether the file changed while it was read: the open file's size or time of last write
// after the read differ from before it, or the bytes read from its size.
bool changedWhileRead(int fd, const struct stat& before, std::size_t bytesRead) {
    struct stat after {};
    if (::fstat(fd, &after) != 0)
        return true;
    return after.st_size != before.st_size || after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
           after.st_mtim.tv_nsec != before.st_mtim.tv_nsec ||
           static_cast<std::size_t>(after.st_size) != bytesRead;
}

// The entry may have been swapped between the check and the open: the open neither waits for
// a pipe's writer (O_NONBLOCK, which a regular file ignores) nor reads before the open file
// itself is known to be a regular one. `changed`, when given, tells whether the open file
// changed while it was read; `afterRead` runs before that is looked at.
std::optional<std::string> readRegularFile(const std::string& path, std::string& reason,
                                           bool* changed = nullptr,
                                           const std::function<void()>& afterRead = {}) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = errnoReason(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        reason = errnoReason(errno);
    else if (!S_ISREG(info.st_mode))
        reason = NotRegularFileReason(typeOfMode(info.st_mode));
    else if (static_cast<std::uintmax_t>(info.st_size) > MaxWholeFileBytes)
        reason = tooLarge();
    std::string content = reason.empty()
                              ? readOpenFile(fd, static_cast<std::size_t>(info.st_size), reason)
                              : std::string();
    if (reason.empty() && changed) {
        if (afterRead)
            afterRead();
        *changed = changedWhileRead(fd, info, content.size());
    }
    ::close(fd);
    if (!reason.empty())
        return std::nullopt;
    return content;
}

#else

// What tells that a file was written: its size and the time of its last write.
struct WriteStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const WriteStamp&) const = default;
};

std::optional<WriteStamp> writeStampOf(const std::string& path) {
    std::error_code sizeError;
    std::error_code timeError;
    WriteStamp stamp{std::filesystem::file_size(path, sizeError),
                     std::filesystem::last_write_time(path, timeError)};
    if (sizeError || timeError)
        return std::nullopt;
    return stamp;
}

std::optional<std::string> readPlainly(const std::string& path, std::string& reason);

// The file's stamps by its name before and after the read tell whether it changed meanwhile.
std::optional<std::string> readRegularFile(const std::string& path, std::string& reason,
                                           bool* changed = nullptr,
                                           const std::function<void()>& afterRead = {}) {
    std::optional<WriteStamp> before = changed ? writeStampOf(path) : std::nullopt;
    std::optional<std::string> content = readPlainly(path, reason);
    if (content && changed) {
        if (afterRead)
            afterRead();
        std::optional<WriteStamp> after = writeStampOf(path);
        *changed = !before || !after || !(*before == *after) || after->size != content->size();
    }
    return content;
}

std::optional<std::string> readPlainly(const std::string& path, std::string& reason) {
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > MaxWholeFileBytes && !ec) {
        reason = tooLarge();
        return std::nullopt;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        reason = errnoReason(errno);
        return std::nullopt;
    }
    std::string content;
    char chunk[65536];
    std::size_t got;
    while (content.size() <= MaxWholeFileBytes &&
           (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        content.append(chunk, got);
    if (content.size() > MaxWholeFileBytes)
        reason = tooLarge();
    else if (std::ferror(file.get()))
        reason = errnoReason(errno);
    if (!reason.empty())
        return std::nullopt;
    return content;
}

#endif

} // namespace

std::string NotRegularFileReason(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    switch (type) {
    case file_type::regular:
        return "";
    case file_type::directory:
        return "it is a folder, not a file";
    case file_type::fifo:
        return "it is a named pipe, not a regular file";
    case file_type::character:
    case file_type::block:
        return "it is a device, not a regular file";
    case file_type::socket:
        return "it is a socket, not a regular file";
    default:
        return "it is not a regular file";
    }
}

namespace {

// The check of what stands at the path, then the read of a regular file.
std::optional<std::string> readChecked(const std::string& path, std::string& reason, bool* changed,
                                       const std::function<void()>& afterRead) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    reason = ec ? ec.message() : NotRegularFileReason(status.type());
    if (!reason.empty())
        return std::nullopt;
    return readRegularFile(path, reason, changed, afterRead);
}

} // namespace

Result<std::string> ReadWholeFile(const std::string& path) {
    std::string reason;
    if (std::optional<std::string> content = readChecked(path, reason, nullptr, {}))
        return *std::move(content);
    return Failure{reason};
}

Result<SteadyRead> ReadWholeFileSteady(const std::string& path,
                                       const std::function<void(int read)>& afterRead) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string reason;
        bool changed = false;
        std::function<void()> hook;
        if (afterRead)
            hook = [&afterRead, attempt] { afterRead(attempt); };
        std::optional<std::string> content = readChecked(path, reason, &changed, hook);
        if (!content)
            return Failure{reason};
        if (!changed)
            return SteadyRead{*std::move(content), attempt > 0};
    }
    return Failure{"it changed while it was read, and again when it was read once more: the "
                   "game may still be writing it"};
}

} // namespace halvorn
