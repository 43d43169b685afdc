/*
 * Gives the history tests what they cannot get through the history layer: SQL run straight on a
 * file, checks run in a child process with another user or disk, and a recording killed halfway.
 * Both child helpers fork and report through a pipe, since nothing the child changes in its memory
 * reaches the parent. The parent closes its own writing end before it reads, and reaps the child
 * before it returns.
 */
#include "history_test_helpers.h"

#include <sqlite3.h>
#ifndef _WIN32
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace halvorn {

// Opens without the create flag, so a missing file is an error. The message is copied before the
// close because it belongs to the connection, which SQLite normally hands out even when opening
// fails.
std::string RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        error = sqlite3_errmsg(db);
    sqlite3_close(db);
    return error;
}

#ifndef _WIN32
namespace {

// The user "nobody" on Linux.
constexpr uid_t UnprivilegedUser = 65534;

// Makes the child's setting; the reason when it cannot be made.
std::string enterSetting(const ChildSetting& setting) {
    // The disk comes before the change of user, since mounting needs root's rights. Making the
    // mounts private first keeps the new one from spreading to the parent's view.
    if (!setting.diskFolder.empty()) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", setting.diskFolder.c_str(), "tmpfs", 0, setting.diskOptions.c_str()) !=
                0)
            return "cannot mount a small disk here";
        if (chmod(setting.diskFolder.c_str(), 0777) != 0)
            return "cannot open the small disk to all";
    }
    // The group changes first: after setuid the process may no longer change it. A test not run as
    // root needs no change, as file modes already count for it.
    if (setting.unprivileged && geteuid() == 0 &&
        (setgid(UnprivilegedUser) != 0 || setuid(UnprivilegedUser) != 0))
        return "cannot run as another user";
    return "";
}

std::string readAll(int fd) {
    std::string text;
    char buffer[512];
    // Ends when read gives 0, which happens only once no process holds the writing end open.
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

} // namespace

std::string InChild(const ChildSetting& setting, const std::function<std::string()>& check) {
    int channel[2];
    if (pipe(channel) != 0)
        return ChildSkipped + "no pipe";
    pid_t child = fork();
    if (child < 0)
        return ChildSkipped + "no fork";
    if (child == 0) {
        close(channel[0]);
        std::string problem = enterSetting(setting);
        std::string answer = problem.empty() ? check() : ChildSkipped + problem;
        ssize_t written = write(channel[1], answer.data(), answer.size());
        // _exit runs no destructors or exit handlers, so the child cannot remove the temporary
        // folders that the parent still uses.
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    close(channel[1]);
    // Read before waiting: a child whose answer overfills the pipe would block in write and never
    // end.
    std::string answer = readAll(channel[0]);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return answer;
}

std::string KillDuringRecording(const std::string& path, const LoadedTurn& turn, int year) {
    int ready[2];
    if (pipe(ready) != 0)
        return "no pipe";
    pid_t child = fork();
    if (child < 0)
        return "no fork";
    if (child == 0) {
        close(ready[0]);
        Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(path, HistoryAccess::Record);
        if (!opened)
            _exit(3);
        // A cache of one page writes the new rows into the file before the commit, so the
        // journal is needed to put the file back.
        if (sqlite3_exec((*opened)->db(), "PRAGMA cache_size = 1", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            _exit(6);
        // Stops before committing, where the parent kills it: the call never returns.
        static_cast<void>(RecordTurn(**opened, TurnTablesOf(turn.program, turn.window, year), [&] {
            char byte = 1;
            if (write(ready[1], &byte, 1) != 1)
                _exit(4);
            for (;;)
                pause();
        }));
        _exit(5);
    }
    close(ready[1]);
    char byte = 0;
    // The byte arrives only from the callback. If the child exits earlier, its writing end closes
    // and read gives 0.
    bool stopped = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    // SIGKILL cannot be caught, so no rollback runs and the journal stays. The child is not yet
    // reaped, so its number cannot belong to another process.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return stopped && WIFSIGNALED(status) ? "" : "the recording did not stop before its end";
}
#endif

} // namespace halvorn
