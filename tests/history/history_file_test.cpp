#include "common/outcome.h"
#include "history/history_file.h"

#include <sqlite3.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "history_test_helpers.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

TEST(HistoryPathFor, ProposesTheBaseNameBesideTheMap) {
    struct Case {
        const char* map;
        const char* history;
    };
    const Case cases[] = {
        {"/games/Game.map", "/games/Game-history.sqlite"},
        {"/games/My Game.MAP", "/games/My Game-history.sqlite"},
        {"Game.map", "Game-history.sqlite"},
        {"/games/big.game.map", "/games/big.game-history.sqlite"},
        {"/games/Game", "/games/Game-history.sqlite"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HistoryPathFor(c.map), c.history) << c.map;
}

int64_t PragmaOf(const std::string& path, const char* pragma) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr);
    int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    // The statement goes first, because sqlite3_close refuses a connection that still has
    // unfinalized statements.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// Why the file cannot be opened for `access`, nullopt when it opens.
std::optional<std::string> OpenFailure(const std::string& path, HistoryAccess access) {
    return test::FailureOf(OpenHistory(path, access).status());
}

TEST(OpenHistory, ReadingAMissingFileCreatesNothing) {
    test::TemporaryFolder folder{"halvorn-history"};
    std::string path = folder.file("Game-history.sqlite");
    EXPECT_EQ(OpenFailure(path, HistoryAccess::Read), "There is no turn history at " + path);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path + "-journal"));
}

TEST(OpenHistory, RecordingCreatesAMarkedHistoryThatReadsBack) {
    test::TemporaryFolder folder{"halvorn-history"};
    std::string path = folder.file("Game-history.sqlite");
    {
        // The block destroys the HistoryFile before the same path is opened again, so the checks
        // below see what reached the file.
        Result<std::unique_ptr<HistoryFile>> opened = OpenHistory(path, HistoryAccess::Record);
        ASSERT_TRUE(opened.ok()) << opened.reason();
        EXPECT_EQ((*opened)->path(), path);
    }
    EXPECT_EQ(PragmaOf(path, "PRAGMA application_id"), HistoryApplicationId);
    EXPECT_EQ(PragmaOf(path, "SELECT Version FROM SchemaVersion"), HistorySchemaVersion);
    EXPECT_EQ(PragmaOf(path, "SELECT count(*) FROM Turns"), 0);
    EXPECT_EQ(OpenFailure(path, HistoryAccess::Read), std::nullopt);
    // Opening an existing history for recording again leaves its tables as they are.
    EXPECT_EQ(OpenFailure(path, HistoryAccess::Record), std::nullopt);
    // Still one row: a second opening for recording must not add the version again.
    EXPECT_EQ(PragmaOf(path, "SELECT count(*) FROM SchemaVersion"), 1);
}

// Files that are no turn history: each is refused for reading and for recording, with the
// same message, and left byte for byte as it was.
TEST(OpenHistory, RefusesFilesThatAreNoHistoryAndLeavesThemAlone) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    std::string binary;
    // A fixed pattern, so that a failure repeats: 0, 138, 25 and so on, with values from 0 to 250.
    // The first byte already differs from the S that starts a SQLite file, and 5000 bytes are more
    // than its 100-byte header, so this case is not refused for being short.
    for (int k = 0; k < 5000; ++k)
        binary += static_cast<char>((k * 7919) % 251);
    // The length 16 is given for the last case because its text ends in a zero byte, which a plain
    // literal would lose. Those 16 bytes are the mark at the start of a SQLite file, without the
    // rest of the header.
    const Case cases[] = {
        {"a map file", "#\tX\tY\tName\r\n1\t1013\t1018\tOrarum\r\n",
         " is not a turn history: it is not a database file"},
        {"ten bytes", "0123456789", " is not a turn history: it is not a database file"},
        {"binary bytes", binary, " is not a turn history: it is not a database file"},
        {"a truncated database header", std::string("SQLite format 3\0", 16),
         " is not a turn history: it is not a database file"},
    };
    for (const Case& c : cases) {
        for (HistoryAccess access : {HistoryAccess::Read, HistoryAccess::Record}) {
            // A new folder for each access, so that nothing the first opening did can influence
            // the second.
            test::TemporaryFolder folder{"halvorn-history"};
            std::string path = folder.file("Game-history.sqlite");
            WriteBytes(path, c.bytes);
            EXPECT_EQ(OpenFailure(path, access), path + c.message) << c.what;
            EXPECT_EQ(FileBytes(path), c.bytes) << c.what;
            EXPECT_FALSE(fs::exists(path + "-journal")) << c.what;
        }
    }
}

TEST(OpenHistory, RefusesAnotherProgramsDatabase) {
    for (HistoryAccess access : {HistoryAccess::Read, HistoryAccess::Record}) {
        test::TemporaryFolder folder{"halvorn-history"};
        std::string path = folder.file("notes.sqlite");
        // RunSql does not create files, so an empty one is put there first; SQLite takes zero
        // bytes as an empty database, which the script then fills.
        WriteBytes(path, "");
        ASSERT_EQ(RunSql(path, "CREATE TABLE Notes (Text TEXT); INSERT INTO Notes VALUES ('x');"),
                  "");
        std::string before = FileBytes(path);
        EXPECT_EQ(OpenFailure(path, access),
                  path + " is not a turn history: it is a database of another program");
        EXPECT_EQ(FileBytes(path), before);
    }
}

TEST(OpenHistory, RefusesAHistoryOfANewerVersion) {
    for (HistoryAccess access : {HistoryAccess::Read, HistoryAccess::Record}) {
        test::TemporaryFolder folder{"halvorn-history"};
        std::string path = folder.file("Game-history.sqlite");
        ASSERT_EQ(OpenFailure(path, HistoryAccess::Record), std::nullopt);
        // Only the version of a real history is raised, so nothing else can be the ground for the
        // refusal. One more than the constant stays too new when the constant grows.
        const std::string newer = std::to_string(HistorySchemaVersion + 1);
        ASSERT_EQ(RunSql(path, "UPDATE SchemaVersion SET Version = " + newer), "");
        std::string before = FileBytes(path);
        EXPECT_EQ(OpenFailure(path, access), path + " is a turn history of a newer version (" +
                                                 newer + ") than this program reads (" +
                                                 std::to_string(HistorySchemaVersion) + ")");
        EXPECT_EQ(FileBytes(path), before);
    }
}

TEST(OpenHistory, RefusesAHistoryWithoutItsVersion) {
    test::TemporaryFolder folder{"halvorn-history"};
    std::string path = folder.file("Game-history.sqlite");
    ASSERT_EQ(OpenFailure(path, HistoryAccess::Record), std::nullopt);
    // The table stays and only its row goes. The file still bears the history's application id, so
    // it is called damaged and not a database of another program.
    ASSERT_EQ(RunSql(path, "DELETE FROM SchemaVersion"), "");
    EXPECT_EQ(OpenFailure(path, HistoryAccess::Record),
              path + " is a damaged turn history: its version is missing");
}

TEST(OpenHistory, AnEmptyFileHoldsNoTurnsAndTakesTheTablesWhenRecording) {
    test::TemporaryFolder folder{"halvorn-history"};
    std::string path = folder.file("Game-history.sqlite");
    WriteBytes(path, "");
    // Reading has to come first: it must leave the zero bytes alone, so that the recording below
    // still meets an empty file and has to make the tables itself.
    EXPECT_EQ(OpenFailure(path, HistoryAccess::Read), path + " holds no recorded turns");
    EXPECT_EQ(FileBytes(path), "");
    EXPECT_EQ(OpenFailure(path, HistoryAccess::Record), std::nullopt);
    EXPECT_EQ(PragmaOf(path, "PRAGMA application_id"), HistoryApplicationId);
}

#ifndef _WIN32
TEST(OpenHistory, RefusesWhatIsNotARegularFileWithoutOpeningIt) {
    test::TemporaryFolder folder{"halvorn-history"};
    std::string pipe = folder.file("pipe-history.sqlite");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string dir = folder.file("folder-history.sqlite");
    fs::create_directory(dir);
    for (HistoryAccess access : {HistoryAccess::Read, HistoryAccess::Record}) {
        // A named pipe opened for reading would wait for a writer for ever.
        EXPECT_EQ(OpenFailure(pipe, access), "Could not open the turn history " + pipe +
                                                 ": it is a named pipe, not a regular file");
        EXPECT_EQ(OpenFailure(dir, access),
                  "Could not open the turn history " + dir + ": it is a folder, not a file");
    }
    // The pipe was not replaced by a file, and no database or journal was made inside the folder.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_empty(dir));
}
#endif

TEST(OpenHistory, AFailedCreationLeavesNoFile) {
    test::TemporaryFolder folder{"halvorn-history"};
    std::string path = folder.file("missing/Game-history.sqlite");
    std::optional<std::string> failed = OpenFailure(path, HistoryAccess::Record);
    ASSERT_TRUE(failed.has_value());
    // Only the beginning is compared, up to the cause. With position 0, rfind can match at the
    // start alone, so a result of 0 means that the message begins this way.
    EXPECT_EQ(failed->rfind("Could not open the turn history " + path + ": ", 0), 0u) << *failed;
    EXPECT_FALSE(fs::exists(folder.file("missing")));
}

} // namespace
} // namespace halvorn
