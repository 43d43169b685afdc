#include "common/outcome.h"
#include "history/history_errors.h"
#include "history/turn_figures.h"
#include "history/turn_record.h"

#include <sqlite3.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "history_test_helpers.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

std::string OpenReason(const std::string& path, HistoryAccess access) {
    return OpenHistory(path, access).status().reason();
}

TEST(HistoryFailures, AMissingFolderIsNamed) {
    test::TemporaryFolder folder{"halvorn-history"};
    std::string missing = folder.file("missing");
    std::string path = missing + "/Game-history.sqlite";
    EXPECT_EQ(OpenReason(path, HistoryAccess::Record), "Could not open the turn history " + path +
                                                           ": the folder " + missing +
                                                           " does not exist");
    EXPECT_FALSE(fs::exists(missing));
}

#ifndef _WIN32
// Each case in a child process: as another user than root (so that file modes count) or on a
// small disk of its own.
class HistoryFailuresInChild : public ::testing::Test {
  protected:
    void SetUp() override {
        // Open to the other user: the folder's own mode is what a case sets.
        fs::permissions(folder.path(), fs::perms::all);
        path = folder.file("Game-history.sqlite");
    }
    std::string inChild(const ChildSetting& setting, const std::function<std::string()>& check) {
        std::string answer = InChild(setting, check);
        if (answer.rfind(ChildSkipped, 0) == 0)
            skipped = answer;
        return answer;
    }
    static ChildSetting asOtherUser() { return ChildSetting{true, "", ""}; }
    ChildSetting smallDisk(const std::string& options) const {
        return ChildSetting{false, folder.path().string(), options};
    }
    // The first recording's reason, and whether it left a file behind.
    std::function<std::string()> firstRecording() const {
        return [path = path] {
            std::string reason = OpenReason(path, HistoryAccess::Record);
            return reason +
                   (fs::exists(path) || fs::exists(path + "-journal") ? " (file left)" : "");
        };
    }

    test::TemporaryFolder folder{"halvorn-history"};
    std::string path;
    std::string skipped;
};

// The first recording fails for a cause the user can mend: the message says which, and no
// empty history stays behind.
TEST_F(HistoryFailuresInChild, TheFirstRecordingSaysWhyAndLeavesNoFile) {
    const std::string opening = "Could not open the turn history " + path + ": ";
    EXPECT_EQ(inChild(smallDisk("size=4k,nr_inodes=64"), firstRecording()),
              opening + "the disk is full");
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
    EXPECT_EQ(inChild(smallDisk("size=1m,nr_inodes=1"), firstRecording()),
              opening + "the disk of the folder " + folder.path().string() +
                  " can take no more files (it has no free inodes left)");
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    EXPECT_EQ(inChild(asOtherUser(), firstRecording()),
              opening + "there is no permission to create files in the folder " +
                  folder.path().string());
}

TEST_F(HistoryFailuresInChild, AnEmptyReadOnlyFileIsNamedAndKept) {
    WriteBytes(path, "");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(inChild(asOtherUser(), firstRecording()),
              "Could not open the turn history " + path +
                  ": the file is read-only, and recording a turn needs write access to it"
                  " (file left)");
    EXPECT_EQ(FileBytes(path), "");
}

// A history whose last recording was killed is repaired on its next opening; without write
// access to the file or its folder it cannot be, and the message says so.
TEST_F(HistoryFailuresInChild, AnUnfinishedTurnNeedsWriteAccessToBeRepaired) {
    ThreeTurns game;
    ASSERT_EQ(RecordInto(path, game.turn(0), 2400), "");
    ASSERT_EQ(KillDuringRecording(path, game.turn(1), 2401), "");
    ASSERT_TRUE(fs::exists(path + "-journal"));
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms readOnlyFolder =
        readOnly | fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec;
    const std::string expected = "Could not open the turn history " + path +
                                 ": it holds a turn whose recording was cut short, and repairing "
                                 "it needs write access to the file and to its folder";
    auto reading = [path = path] { return OpenReason(path, HistoryAccess::Read); };
    // The file read-only, its folder open.
    fs::permissions(path, readOnly);
    fs::permissions(path + "-journal", readOnly);
    EXPECT_EQ(inChild(asOtherUser(), reading), expected);
    // The file open to all, its folder read-only.
    fs::permissions(path, fs::perms::all & ~fs::perms::others_exec & ~fs::perms::group_exec &
                              ~fs::perms::owner_exec);
    fs::permissions(folder.path(), readOnlyFolder);
    EXPECT_EQ(inChild(asOtherUser(), reading), expected);
    // With write access it is repaired: the turn of 2400 alone is there.
    fs::permissions(folder.path(), fs::perms::all);
    Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(path, HistoryAccess::Read);
    ASSERT_TRUE(opened.ok()) << opened.reason();
    EXPECT_EQ(ReadTurnSummaries(**opened).valueOr({}).size(), 1u);
    EXPECT_FALSE(fs::exists(path + "-journal"));
}

TEST(HistoryFailures, ADanglingLinkIsRefusedAndItsTargetNotMade) {
    test::TemporaryFolder folder{"halvorn-history"};
    std::string target = folder.file("elsewhere/Game-history.sqlite");
    fs::create_directory(folder.file("elsewhere"));
    std::string link = folder.file("Game-history.sqlite");
    fs::create_symlink(target, link);
    for (HistoryAccess access : {HistoryAccess::Record, HistoryAccess::Read})
        EXPECT_EQ(OpenReason(link, access), "Could not open the turn history " + link +
                                                ": it is a link to a file that does not exist");
    EXPECT_FALSE(fs::exists(target));
    // A link to a history is followed.
    ThreeTurns game;
    ASSERT_EQ(RecordInto(target, game.turn(0), 2400), "");
    EXPECT_EQ(RecordInto(link, game.turn(1), 2401), "");
}
#endif

TEST(HistoryFailures, ADamagedHistoryIsRefusedForRecordingAndLeftAlone) {
    test::TemporaryFolder folder{"halvorn-history"};
    std::string path = folder.file("Game-history.sqlite");
    ThreeTurns game;
    ASSERT_EQ(test::RecordThreeTurns(game, path), "");
    ASSERT_EQ(test::DamageFirstPlanetsPage(path), "");
    std::string before = FileBytes(path);
    std::string reason = RecordInto(path, game.turn(2), 2403);
    EXPECT_EQ(reason.rfind(
                  "Could not record the turn in " + path + ": it is a damaged turn history (", 0),
              0u)
        << reason;
    EXPECT_EQ(FileBytes(path), before);
}

TEST(HistoryFailures, TheCauseIsTheOneSqliteGaveNotALaterCallsWords) {
    // The words a later COMMIT leaves behind ("not an error") never stand for the cause.
    struct Case {
        SqliteFailure failure;
        const char* cause;
    };
    const Case cases[] = {
        {{SQLITE_FULL, "database or disk is full"}, "the disk is full"},
        {{SQLITE_READONLY, "attempt to write a readonly database"},
         "the file is read-only, and recording a turn needs write access to it"},
        {{SQLITE_READONLY_ROLLBACK, "attempt to write a readonly database"},
         "it holds a turn whose recording was cut short, and repairing it needs write access to "
         "the file and to its folder"},
        {{SQLITE_ERROR, "no such table: Planets"}, "no such table: Planets"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HistoryFailureText("h.sqlite", HistoryTask::Record, c.failure),
                  std::string("Could not record the turn in h.sqlite: ") + c.cause)
            << c.failure.words;
    EXPECT_EQ(HistoryFailureText("h.sqlite", HistoryTask::Read, {SQLITE_BUSY, "locked"}),
              "h.sqlite is in use by another program: try again when it has finished");
}

} // namespace
} // namespace halvorn
