/*
 * Holds WriteFileSafely to a promise of all or nothing: after a save the target has its old
 * content or its new content whole, and no temporary is left beside it. The SafeWriteTest cases
 * run once for each TemporaryKind and cover permissions, links, refused targets and failed writes.
 * RecordingCalls stands in for the system calls of a save, to prove their order and to make a
 * flush fail. The cleanup tests kill a child process in the middle of a save and look at what it
 * and the next save leave in the folder. On Windows only the order, failed flush and name prefix
 * tests are built.
 */
#include "common/file_size_limit.h"
#include "common/outcome.h"
#include "common/sample_game.h"
#include "files/read_file.h"
#include "files/safe_write.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// The parameter says which kind of temporary the save uses. A test written with TEST_P thus has to
// hold for both kinds, including where the unnamed one is not possible and the save has to manage
// otherwise.
class SafeWriteTest : public ::testing::TestWithParam<TemporaryKind> {
  protected:
    test::TemporaryFolder temporary{"halvorn-safe-write"};
    fs::path folder = temporary.path();

    fs::path at(const std::string& name) const { return folder / name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(at(name), std::ios::binary) << bytes;
    }
    // Gives nullopt when the save succeeded and the reason when it failed, so one comparison
    // checks both the outcome and the wording.
    std::optional<std::string> save(const fs::path& path, std::string_view bytes) const {
        return test::FailureOf(WriteFileSafely(path.string(), bytes, GetParam()));
    }
    // A directory iterator gives entries in no fixed order, so the names are sorted before they
    // are compared. It does list names that begin with a dot, which is how a temporary left behind
    // would show.
    std::vector<std::string> names(const fs::path& where) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(where))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    std::vector<std::string> names() const { return names(folder); }
};

// An unreadable file gives a marker text, so a missing file shows up as a failed comparison with a
// clear message.
std::string contentOf(const fs::path& path) {
    return ReadWholeFile(path.string()).valueOr("<unreadable>");
}

#ifndef _WIN32

// Follows links, so for a link this gives the permissions of the file it leads to.
fs::perms permissionsOf(const fs::path& path) {
    return fs::status(path).permissions();
}

// The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask of
// 022 the result is 0666 & ~022 = 0644. The mask belongs to the whole process, so no other thread
// should create files between the two calls.
fs::perms newFilePermissions() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<fs::perms>(0666 & ~mask);
}

// What stands at a path, links not followed: its kind, where a link leads, what a folder holds.
std::string describeEntry(const fs::path& path) {
    // With an error code, a path where nothing stands gives a kind of its own instead of an
    // exception.
    std::error_code ec;
    fs::file_status status = fs::symlink_status(path, ec);
    std::string text = std::to_string(static_cast<int>(status.type()));
    if (status.type() == fs::file_type::symlink)
        text += " -> " + fs::read_symlink(path).string();
    if (status.type() == fs::file_type::directory)
        for (const auto& entry : fs::directory_iterator(path))
            text += " " + entry.path().filename().string() + "=" + contentOf(entry.path());
    return text;
}

TEST_P(SafeWriteTest, ANewFileGetsTheUsualPermissionsAndNothingElseIsLeft) {
    ASSERT_EQ(save(at("Game.HVN"), "C,1,2,3,4\r\n"), std::nullopt);
    EXPECT_EQ(contentOf(at("Game.HVN")), "C,1,2,3,4\r\n");
    EXPECT_EQ(permissionsOf(at("Game.HVN")), newFilePermissions());
    EXPECT_EQ(names(), std::vector<std::string>{"Game.HVN"});
}

TEST_P(SafeWriteTest, AReplacedFileKeepsItsPermissions) {
    // These are the modes 0640, 0444 and 0770. The second has no write permission at all, yet the
    // save succeeds, because a rename needs rights on the folder and not on the file it replaces.
    const fs::perms modes[] = {
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
        fs::perms::owner_all | fs::perms::group_all,
    };
    for (fs::perms mode : modes) {
        write("Game.HVN", "old");
        fs::permissions(at("Game.HVN"), mode);
        ASSERT_EQ(save(at("Game.HVN"), "new"), std::nullopt);
        EXPECT_EQ(contentOf(at("Game.HVN")), "new");
        EXPECT_EQ(permissionsOf(at("Game.HVN")), mode) << static_cast<int>(mode);
        EXPECT_EQ(names(), std::vector<std::string>{"Game.HVN"});
        // Gives the owner write permission again. After 0444 an ordinary user could not open the
        // file in the next round or set it up afresh.
        fs::permissions(at("Game.HVN"), fs::perms::owner_all);
    }
}

TEST_P(SafeWriteTest, ALinkToARegularFileIsFollowedAndKept) {
    fs::create_directory(at("notes"));
    write("notes/kept.txt", "old");
    fs::permissions(at("notes/kept.txt"), fs::perms::owner_read | fs::perms::owner_write);
    struct Case {
        const char* link;
        fs::path leadsTo;
    };
    // Chain.HVN leads to Relative.HVN and from there to notes/kept.txt, so a save has to follow
    // more than one link to find the file it replaces.
    const Case cases[] = {
        {"Relative.HVN", "notes/kept.txt"},
        {"Absolute.HVN", at("notes/kept.txt")},
        {"Chain.HVN", "Relative.HVN"},
    };
    for (const Case& c : cases)
        fs::create_symlink(c.leadsTo, at(c.link));
    for (const Case& c : cases) {
        // The text differs for each link, so a save that wrote nothing would show the text of the
        // link before.
        std::string bytes = std::string("through ") + c.link;
        ASSERT_EQ(save(at(c.link), bytes), std::nullopt) << c.link;
        EXPECT_EQ(contentOf(at("notes/kept.txt")), bytes) << c.link;
        EXPECT_TRUE(fs::is_symlink(at(c.link))) << c.link;
        EXPECT_EQ(fs::read_symlink(at(c.link)), c.leadsTo) << c.link;
        EXPECT_EQ(permissionsOf(at("notes/kept.txt")),
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    // Both folders are looked at, since a temporary could be left beside the link as well as
    // beside the file it leads to.
    EXPECT_EQ(names(at("notes")), std::vector<std::string>{"kept.txt"});
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Absolute.HVN", "Chain.HVN", "Relative.HVN", "notes"}));
}

// As an administrator too: a device in the target's place was once replaced by a picture.
TEST_P(SafeWriteTest, AnythingButARegularFileIsRefusedAndLeftAsItWas) {
    ASSERT_EQ(mkfifo(at("Pipe.HVN").c_str(), 0644), 0);
    fs::create_directory(at("Folder.HVN"));
    write("Folder.HVN/inside.txt", "kept");
    fs::create_symlink("/dev/null", at("Null.HVN"));
    fs::create_symlink("Pipe.HVN", at("PipeLink.HVN"));
    fs::create_symlink("Folder.HVN", at("FolderLink.HVN"));
    fs::create_symlink("missing.txt", at("Dangling.HVN"));
    struct Case {
        fs::path path;
        std::string reason;
    };
    // The reason describes what stands at the end of the link. A dangling link is refused with
    // words of its own, and its missing target is not created.
    const Case cases[] = {
        {at("Pipe.HVN"), "it is a named pipe, not a regular file"},
        {at("PipeLink.HVN"), "it is a named pipe, not a regular file"},
        {at("Folder.HVN"), "it is a folder, not a file"},
        {at("FolderLink.HVN"), "it is a folder, not a file"},
        {at("Null.HVN"), "it is a device, not a regular file"},
        {"/dev/full", "it is a device, not a regular file"},
        {at("Dangling.HVN"), "it is a link to a file that does not exist"},
    };
    const std::vector<std::string> before = names();
    // The save for /dev/full would put its temporary into /dev, so that folder's names are
    // compared too.
    const std::vector<std::string> devices = names("/dev");
    for (const Case& c : cases) {
        // Taken before the save, so that a pipe replaced by a regular file, a link turned
        // elsewhere or a folder with other content would show as a different text.
        std::string was = describeEntry(c.path);
        std::optional<std::string> problem = save(c.path, "C,1,2,3,4\r\n");
        ASSERT_TRUE(problem.has_value()) << c.path;
        EXPECT_EQ(*problem, c.reason) << c.path;
        EXPECT_EQ(describeEntry(c.path), was) << c.path;
    }
    EXPECT_EQ(names(), before);
    EXPECT_EQ(names("/dev"), devices);
}

TEST_P(SafeWriteTest, AMissingFolderGivesTheSystemsReason) {
    // The missing folder is not created on the way; the save fails and leaves the parent empty.
    EXPECT_EQ(save(at("gone/Game.HVN"), "x"), std::generic_category().message(ENOENT));
    EXPECT_TRUE(names().empty());
}

// A file-size limit makes the write fail even for an administrator, as a full disk would.
TEST_P(SafeWriteTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporary) {
    write("Game.HVN", "L,1,2,3,4,5\r\n");
    std::optional<std::string> problem;
    {
        // The save wants 65536 bytes and the limit is 4096, so the write fails part-way. The limit
        // lives only in this block, and the result is declared outside it, so the checks and the
        // test's own output run without it.
        const test::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.set());
        problem = save(at("Game.HVN"), std::string(1 << 16, 'x'));
    }

    // Here the write comes back with an error, whereas killedSave below lets the same limit end
    // the process.
    EXPECT_EQ(problem, std::generic_category().message(EFBIG));
    EXPECT_EQ(contentOf(at("Game.HVN")), "L,1,2,3,4,5\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"Game.HVN"});
}

#endif

// Records each call a save makes, then makes it; the file flush can be made to fail.
class RecordingCalls : public SaveCalls {
  public:
    struct Call {
        std::string what;
        int fd = -1;
        fs::path path;       // the temporary renamed, or the folder flushed
        fs::path renamedTo;  // the rename's target
        std::string content; // what the temporary holds when it is renamed
    };
    // The overridden methods are const, so the list they add to has to be mutable.
    mutable std::vector<Call> calls;
    int flushFailure = 0; // the errno of a failed file flush; 0: it succeeds

    long long write(int fd, std::string_view bytes) const override {
        calls.push_back({"write", fd, {}, {}, ""});
        return SaveCalls::write(fd, bytes);
    }
    // A simulated failure looks to the caller like a real one: -1 with the reason in errno. errno
    // is set after the call is recorded, since adding to the list could change it.
    int flushFile(int fd) const override {
        calls.push_back({"flush file", fd, {}, {}, ""});
        if (flushFailure == 0)
            return SaveCalls::flushFile(fd);
        errno = flushFailure;
        return -1;
    }
    // The content is read before the real rename, because afterwards the temporary's name is gone.
    void rename(const fs::path& from, const fs::path& to, std::error_code& ec) const override {
        calls.push_back({"rename", -1, from, to, contentOf(from)});
        SaveCalls::rename(from, to, ec);
    }
    void flushFolder(const fs::path& folder) const override {
        calls.push_back({"flush folder", -1, folder, {}, ""});
        SaveCalls::flushFolder(folder);
    }
    std::vector<std::string> order() const {
        std::vector<std::string> whats;
        for (const Call& call : calls)
            whats.push_back(call.what);
        return whats;
    }
};

// A power cut at any moment leaves the old file or the new one whole: the content is on the disk
// before it takes the name, and the folder's new entry is flushed after.
TEST_P(SafeWriteTest, TheContentReachesTheDiskBeforeItTakesTheNameAndTheNameAfter) {
    write("Game.HVN", "old");
    RecordingCalls recorder;
    ASSERT_EQ(test::FailureOf(
                  WriteFileSafely(at("Game.HVN").string(), "C,1,2,3,4\r\n", GetParam(), recorder)),
              std::nullopt);
    // Stops the test if the order is wrong, because the checks below pick the calls by position.
    ASSERT_EQ(recorder.order(),
              (std::vector<std::string>{"write", "flush file", "rename", "flush folder"}));
    const std::vector<RecordingCalls::Call>& calls = recorder.calls;
    // The flush has to be for the descriptor that was written to; flushing another would leave the
    // new content unprotected.
    EXPECT_EQ(calls[1].fd, calls[0].fd);
    // The temporary lies in the target's own folder. A rename between two file systems would fail,
    // and within one it replaces the old file in a single step.
    EXPECT_EQ(calls[2].path.parent_path(), folder);
    // A result of 0 from rfind with start 0 means that the name begins with the prefix. This holds
    // for an unnamed temporary too, which must have been given such a name before it could be
    // renamed over the target.
    EXPECT_EQ(calls[2].path.filename().string().rfind(TemporaryNamePrefix(at("Game.HVN")), 0), 0u);
    EXPECT_EQ(calls[2].content, "C,1,2,3,4\r\n");
    EXPECT_EQ(calls[2].renamedTo, at("Game.HVN"));
    EXPECT_EQ(calls[3].path, folder);
    EXPECT_EQ(contentOf(at("Game.HVN")), "C,1,2,3,4\r\n");
}

TEST_P(SafeWriteTest, AFailedFlushRenamesNothingAndLeavesNoTemporary) {
    write("Game.HVN", "old");
    RecordingCalls recorder;
    recorder.flushFailure = EIO;
    EXPECT_EQ(
        test::FailureOf(WriteFileSafely(at("Game.HVN").string(), "new", GetParam(), recorder)),
        std::generic_category().message(EIO));
    // The list ends at the failed flush. A rename after it could give the name to content that
    // never reached the disk.
    EXPECT_EQ(recorder.order(), (std::vector<std::string>{"write", "flush file"}));
    EXPECT_EQ(contentOf(at("Game.HVN")), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"Game.HVN"});
}

INSTANTIATE_TEST_SUITE_P(BothTemporaries, SafeWriteTest,
                         ::testing::Values(TemporaryKind::UnnamedWherePossible,
                                           TemporaryKind::Named),
                         [](const auto& kind) {
                             // Makes the kind part of the test's name, so a failure tells at once
                             // which temporary was in use.
                             return kind.param == TemporaryKind::Named ? "Named" : "Unnamed";
                         });

#ifndef _WIN32

// A save killed part-way through writing, as the system kills a process that writes past its
// file-size limit. Returns the names the save's folder holds afterwards.
std::vector<std::string> killedSave(const fs::path& target, TemporaryKind temporary) {
    // The limit and the signal are set in a child, since they would otherwise hold for the test
    // program itself, which has to outlive the save.
    pid_t child = fork();
    if (child == 0) {
        // The signal's default action may write a core file; a limit of 0 prevents that and keeps
        // the folder's names to what the save left.
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        rlimit small{4096, 4096};
        // The child inherits the parent's signal settings. If the signal were ignored, the write
        // would fail with EFBIG and the save could tidy up after itself.
        std::signal(SIGXFSZ, SIG_DFL);
        setrlimit(RLIMIT_FSIZE, &small);
        // The system ends the process part-way through; a save that returns is a failure.
        static_cast<void>(WriteFileSafely(target.string(), std::string(1 << 16, 'x'), temporary));
        // Leaves without running the test program's exit handlers in the copy. The exit status is
        // then no signal, so the check in the parent fails.
        _exit(0);
    }
    int status = 0;
    // Waiting also clears the ended child away. Until then its process number would still be
    // taken, and the next save could not tell that the temporary is stale.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(target.parent_path()))
        found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

class TemporaryCleanupTest : public ::testing::Test {
  protected:
    test::TemporaryFolder temporary{"halvorn-leftovers"};
    fs::path folder = temporary.path();

    void SetUp() override { std::ofstream(folder / "Game.HVN", std::ios::binary) << "old"; }
};

TEST_F(TemporaryCleanupTest, AKilledSaveLeavesNothingWhereTheSystemAllowsIt) {
    // Asks the system directly for a file without a name in this folder. Where that fails, a save
    // has to use a named temporary, which a killed process can't remove, so the test is skipped.
    int probe = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "this file system has no files without a name";
    ::close(probe);
    EXPECT_EQ(killedSave(folder / "Game.HVN", TemporaryKind::UnnamedWherePossible),
              std::vector<std::string>{"Game.HVN"});
    EXPECT_EQ(contentOf(folder / "Game.HVN"), "old");
}

TEST_F(TemporaryCleanupTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
    // The save that is killed always uses a named temporary, while the one after it takes each
    // kind in turn: the tidying must not depend on what the new save itself uses.
    for (TemporaryKind next : {TemporaryKind::Named, TemporaryKind::UnnamedWherePossible}) {
        std::vector<std::string> left = killedSave(folder / "Game.HVN", TemporaryKind::Named);
        // The names are sorted and a dot comes before a capital letter, so the temporary is the
        // first of the two.
        ASSERT_EQ(left.size(), 2u) << "the killed save left its temporary";
        EXPECT_EQ(left[0].rfind(TemporaryNamePrefix("Game.HVN"), 0), 0u) << left[0];
        ASSERT_EQ(test::FailureOf(WriteFileSafely((folder / "Game.HVN").string(), "new", next)),
                  std::nullopt);
        EXPECT_EQ(contentOf(folder / "Game.HVN"), "new");
        std::vector<std::string> now;
        for (const auto& entry : fs::directory_iterator(folder))
            now.push_back(entry.path().filename().string());
        EXPECT_EQ(now, std::vector<std::string>{"Game.HVN"});
    }
}

TEST_F(TemporaryCleanupTest, OnlyStaleTemporariesOfTheSameFileAreRemoved) {
    // A child that ends at once and has been waited for gives the number of a process that no
    // longer runs.
    pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string prefix = TemporaryNamePrefix("Game.HVN");
    struct Case {
        std::string name;
        bool removed;
    };
    // The number after the prefix decides. If the ended child was 4711,
    // ".Game.HVN.halvorn-tmp-4711-1-0" goes, but the same ending behind the prefix of Other.HVN
    // stays, because a save tidies only for its own target.
    const Case cases[] = {
        {prefix + std::to_string(ended) + "-1-0", true},     // its process has ended
        {prefix + "1-1-0", false},                           // its process still runs
        {prefix + std::to_string(getpid()) + "-1-0", false}, // this process's own
        {prefix + "notes", false},                           // no process number
        {TemporaryNamePrefix("Other.HVN") + std::to_string(ended) + "-1-0", false},
        {"Game.HVN.halvorn-tmp-" + std::to_string(ended), false}, // not hidden
    };
    for (const Case& c : cases)
        std::ofstream(folder / c.name) << "left";
    // Leaves out the kind of temporary, so this runs with the default one.
    ASSERT_EQ(test::FailureOf(WriteFileSafely((folder / "Game.HVN").string(), "new")),
              std::nullopt);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
}

#endif

TEST(TemporaryNamePrefix, IsHiddenAndNamesTheTarget) {
    // The leading dot hides the file on Unix. Only the file name goes into the prefix, so the
    // folder "games" in the second check does not appear.
    EXPECT_EQ(TemporaryNamePrefix("Game.HVN"), ".Game.HVN.halvorn-tmp-");
    EXPECT_EQ(TemporaryNamePrefix(fs::path("games") / "Universe Map 2450.bmp"),
              ".Universe Map 2450.bmp.halvorn-tmp-");
}

} // namespace
} // namespace halvorn
