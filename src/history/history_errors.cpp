#include "history/history_errors.h"

#include <cerrno>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>
#ifndef _WIN32
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace halvorn {

namespace fs = std::filesystem;

namespace {

std::string opening(const std::string& path, HistoryTask task) {
    switch (task) {
    case HistoryTask::Open:
        return "Could not open the turn history " + path;
    case HistoryTask::Record:
        return "Could not record the turn in " + path;
    case HistoryTask::Read:
        return "Could not read the turn history " + path;
    }
    return path;
}

fs::path folderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// A recording killed before its end leaves its journal beside the file; the next opening
// rolls it back, which writes to the file and removes the journal.
bool holdsUnfinishedTurn(const std::string& path) {
    std::error_code ec;
    return fs::exists(path + "-journal", ec);
}

const char* const UnfinishedTurn = "it holds a turn whose recording was cut short, and repairing "
                                   "it needs write access to the file and to its folder";

// Why a file could not be opened or created where SQLite only says "unable to open database
// file": the folder is looked at, since SQLite's last system error is that of its last try.
std::string cantOpenCause(const std::string& path, const SqliteFailure& failure) {
    const fs::path folder = folderOf(path);
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return "the folder " + folder.string() + " does not exist";
#ifndef _WIN32
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), R_OK) != 0)
        return "there is no permission to read it";
    if (::access(folder.c_str(), W_OK) != 0) {
        if (errno == EROFS)
            return "the folder " + folder.string() + " is on a read-only disk";
        return "there is no permission to create files in the folder " + folder.string();
    }
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0 && disk.f_files > 0 && disk.f_favail == 0)
        return "the disk of the folder " + folder.string() +
               " can take no more files (it has no free inodes left)";
#endif
    return failure.words;
}

// The cause, to follow the opening words: in the program's words where it knows it.
std::string cause(const std::string& path, const SqliteFailure& failure) {
    const int primary = failure.code & 0xff;
    // Rolling the turn back writes to the file and removes the journal from the folder.
    if ((primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
         failure.code == SQLITE_IOERR_DELETE) &&
        holdsUnfinishedTurn(path))
        return UnfinishedTurn;
    if (failure.code == SQLITE_READONLY_ROLLBACK || failure.code == SQLITE_READONLY_RECOVERY)
        return UnfinishedTurn;
    if (failure.code == SQLITE_READONLY_DIRECTORY)
        return "there is no permission to create files in the folder " + folderOf(path).string();
    switch (primary) {
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_READONLY:
        return "the file is read-only, and recording a turn needs write access to it";
    case SQLITE_CANTOPEN:
        return cantOpenCause(path, failure);
    default:
        break;
    }
    return failure.words;
}

} // namespace

std::string HistoryFailureText(const std::string& path, HistoryTask task,
                               const SqliteFailure& failure) {
    switch (failure.code & 0xff) {
    case SQLITE_NOTADB:
        return path + " is not a turn history: it is not a database file";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return path + " is in use by another program: try again when it has finished";
    default:
        return opening(path, task) + ": " + cause(path, failure);
    }
}

Failure HistoryReadFailure(const HistoryFile& file) {
    return {HistoryFailureText(file.path(), HistoryTask::Read,
                               TakeFailure(file.db(), sqlite3_errcode(file.db())))};
}

} // namespace halvorn
