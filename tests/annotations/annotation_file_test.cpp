/*
 * Checks loading and saving of annotation files against real files in a temporary folder.
 * LoadAnnotations finds the file whatever its letter case, reports it as read, missing or
 * unreadable, and turns its text into a normalised buffer; SaveAnnotations writes a buffer back by
 * the same name matching. Most save tests then look at the folder as well as the file, because a
 * save must neither leave other files behind nor harm what was there. Links, pipes, permissions
 * and size limits are tested outside Windows only.
 */
#include "annotations/annotation_file.h"
#include "common/file_size_limit.h"
#include "common/outcome.h"
#include "common/sample_game.h"
#include "files/file_names.h"
#include "files/read_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifndef _WIN32
#include "files/safe_write.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace halvorn {
namespace {

namespace fs = std::filesystem;

using test::TemporaryFolder;

// The names of the entries in the folder, sorted.
std::vector<std::string> namesIn(const TemporaryFolder& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        found.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so sorting is needed before comparing.
    std::sort(found.begin(), found.end());
    return found;
}

void writeFile(const std::string& path, std::string_view bytes) {
    // Binary mode keeps line ends as given on Windows too. The stream closes on return, so the
    // bytes are in the file before the tested code opens it.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string readFile(const std::string& path) {
    return ReadWholeFile(path).valueOr("<none>");
}

// A game without annotations is an ordinary case: the state says Missing, but there is no reason
// text to show.
TEST(LoadAnnotations, NoFileGivesAnEmptyBuffer) {
    TemporaryFolder folder{"halvorn-annotations"};
    AnnotationLoad load = LoadAnnotations(folder.file("Game.HVN"));
    EXPECT_EQ(load.state, AnnotationFileState::Missing);
    EXPECT_EQ(load.reason, "");
    EXPECT_EQ(load.buffer, "");
    EXPECT_TRUE(load.records.empty());
}

TEST(LoadAnnotations, BufferIsTheFileNormalised) {
    TemporaryFolder folder{"halvorn-annotations"};
    // The stray X,1,2 before the L is dropped, the space and the plus sign go, 12.6 is rounded to
    // 13, and a bare LF becomes CR LF.
    writeFile(folder.file("Game.HVN"), "X,1,2,L, 120,340,560,+300,2\nT,95,610,Home,12.6\r\n");
    AnnotationLoad load = LoadAnnotations(folder.file("Game.HVN"));
    EXPECT_EQ(load.state, AnnotationFileState::Read);
    EXPECT_EQ(load.buffer, "L,120,340,560,300,2\r\nT,95,610,Home,13\r\n");
    // The records must be the ones the normalised buffer gives, not a separate reading of the raw
    // file.
    EXPECT_EQ(load.records, ReadAnnotationRecords(load.buffer));
}

// A folder of the name is there but is no file to read: "unreadable", with the reason, and
// never "missing".
TEST(LoadAnnotations, AFolderOfTheNameIsUnreadableNotMissing) {
    TemporaryFolder folder{"halvorn-annotations"};
    fs::create_directory(folder.file("Game.HVN"));
    // Asked for in lower case, yet the reason below names the folder as it is spelt on disk.
    AnnotationLoad load = LoadAnnotations(folder.file("game.hvn"));
    EXPECT_EQ(load.state, AnnotationFileState::Unreadable);
    EXPECT_EQ(load.reason,
              "Could not read " + folder.file("Game.HVN") + ": it is a folder, not a file");
    EXPECT_EQ(load.buffer, "");
}

#ifndef _WIN32
// A regular file wins over another entry whose name differs only in letter case.
TEST(ReadAnnotationFile, ARegularFileOfTheNameComesBeforeAFolder) {
    TemporaryFolder folder{"halvorn-annotations"};
    // In byte order GAME.HVN comes before game.hvn, so taking simply the first match would pick
    // the folder.
    fs::create_directory(folder.file("GAME.HVN"));
    writeFile(folder.file("game.hvn"), "C,1,2,3,4\r\n");
    AnnotationFileText file = ReadAnnotationFile(folder.file("Game.HVN"));
    EXPECT_EQ(file.state, AnnotationFileState::Read);
    EXPECT_EQ(file.text, "C,1,2,3,4\r\n");
}
#endif

// Clearing all annotations is a valid save. The file stays, with no bytes in it, and loads as Read
// rather than Missing.
TEST(SaveAnnotations, EmptyBufferSavesAnEmptyFileThatLoadsEmpty) {
    TemporaryFolder folder{"halvorn-annotations"};
    writeFile(folder.file("Game.HVN"), "L,1,2,3,4,5\r\n");
    EXPECT_EQ(test::FailureOf(SaveAnnotations(folder.file("Game.HVN"), "")), std::nullopt);
    EXPECT_EQ(readFile(folder.file("Game.HVN")), "");
    AnnotationLoad load = LoadAnnotations(folder.file("Game.HVN"));
    EXPECT_EQ(load.state, AnnotationFileState::Read);
    EXPECT_EQ(load.buffer, "");
}

TEST(SaveAnnotations, LoadSaveLoadKeepsTheBuffer) {
    TemporaryFolder folder{"halvorn-annotations"};
    const std::string path = folder.file("Game.HVN");
    // The first load drops the junk line and the C record that is one number short. Quotes inside
    // a text become spaces, so a "b" turns into a, two spaces, b and a space, while the text with
    // a comma keeps its enclosing quotes. After that a save and a second load must change nothing.
    writeFile(path, "junk\r\nL,1,2,3,4,5\r\nT,1,2,\"Front, north\",9\r\nT,3,4,a \"b\",8\r\n"
                    "C,1,2,3\r\n");
    std::string first = LoadAnnotations(path).buffer;
    ASSERT_EQ(test::FailureOf(SaveAnnotations(path, first)), std::nullopt);
    EXPECT_EQ(readFile(path), first);
    EXPECT_EQ(LoadAnnotations(path).buffer, first);
    EXPECT_EQ(first, "L,1,2,3,4,5\r\nT,1,2,\"Front, north\",9\r\nT,3,4,a  b ,8\r\n");
}

// The first save creates the file and the second replaces it; a temporary left by either would
// show up in the list of names.
TEST(SaveAnnotations, LeavesNoOtherFileBehind) {
    TemporaryFolder folder{"halvorn-annotations"};
    ASSERT_EQ(test::FailureOf(SaveAnnotations(folder.file("Game.HVN"), "C,1,2,3,4\r\n")),
              std::nullopt);
    ASSERT_EQ(test::FailureOf(SaveAnnotations(folder.file("Game.HVN"), "C,5,6,7,1\r\n")),
              std::nullopt);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"Game.HVN"});
    EXPECT_EQ(readFile(folder.file("Game.HVN")), "C,5,6,7,1\r\n");
}

TEST(SaveAnnotations, NameIsMatchedWithoutRegardToCase) {
    TemporaryFolder folder{"halvorn-annotations"};
    writeFile(folder.file("game.hvn"), "C,1,2,3,4\r\n");
    EXPECT_EQ(LoadAnnotations(folder.file("Game.HVN")).buffer, "C,1,2,3,4\r\n");
    // The save must go to the file already there under its own spelling. Creating Game.HVN beside
    // it would leave two files on a system that tells the cases apart, and a later load could pick
    // the old one.
    ASSERT_EQ(test::FailureOf(SaveAnnotations(folder.file("Game.HVN"), "L,1,2,3,4,5\r\n")),
              std::nullopt);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"game.hvn"});
    EXPECT_EQ(readFile(folder.file("game.hvn")), "L,1,2,3,4,5\r\n");
}

#ifndef _WIN32
TEST(SaveAnnotations, SavesThroughALinkAndKeepsIt) {
    TemporaryFolder folder{"halvorn-annotations"};
    writeFile(folder.file("notes.txt"), "old");
    // The link's target is relative, so it has to be resolved from the link's folder. Putting a
    // new file in place of the link itself would leave notes.txt with the old text.
    fs::create_symlink("notes.txt", folder.file("Game.HVN"));
    ASSERT_EQ(test::FailureOf(SaveAnnotations(folder.file("Game.HVN"), "C,1,2,3,4\r\n")),
              std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder.file("Game.HVN")));
    EXPECT_EQ(readFile(folder.file("notes.txt")), "C,1,2,3,4\r\n");
}

TEST(SaveAnnotations, KeepsThePermissionsOfTheFileItReplaces) {
    TemporaryFolder folder{"halvorn-annotations"};
    writeFile(folder.file("Game.HVN"), "old");
    // Read and write for the owner, read for the group. The replacement has to take these over, or
    // a save could open the file to others or shut the group out.
    const fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(folder.file("Game.HVN"), perms);
    ASSERT_EQ(test::FailureOf(SaveAnnotations(folder.file("Game.HVN"), "new")), std::nullopt);
    EXPECT_EQ(fs::status(folder.file("Game.HVN")).permissions(), perms);
}

// What is no regular file is neither read nor replaced: a named pipe would hang the load, a
// device would be overwritten by an administrator's save.
TEST(SaveAnnotations, WhatIsNoRegularFileIsRefusedAndKept) {
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"Pipe.HVN", "it is a named pipe, not a regular file"},
        {"Zero.HVN", "it is a device, not a regular file"},
        {"Full.HVN", "it is a device, not a regular file"},
    };
    TemporaryFolder folder{"halvorn-annotations"};
    // Nothing ever writes to this pipe, so a plain open for reading would wait without end.
    ASSERT_EQ(mkfifo(folder.file("Pipe.HVN").c_str(), 0644), 0);
    // The devices are reached through links. As saves follow links, the kind of file must be
    // judged by the target and not by the link.
    fs::create_symlink("/dev/zero", folder.file("Zero.HVN"));
    fs::create_symlink("/dev/full", folder.file("Full.HVN"));
    for (const Case& c : cases) {
        // symlink_status looks at the entry itself, so a link replaced by a regular file would be
        // noticed even if its content looked right.
        fs::file_type was = fs::symlink_status(folder.file(c.name)).type();
        AnnotationFileText read = ReadAnnotationFile(folder.file(c.name));
        EXPECT_EQ(read.state, AnnotationFileState::Unreadable) << c.name;
        EXPECT_EQ(read.reason, "Could not read " + folder.file(c.name) + ": " + c.reason);
        std::optional<std::string> error =
            test::FailureOf(SaveAnnotations(folder.file(c.name), "C,1,2,3,4\r\n"));
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_EQ(*error, "Could not save to " + folder.file(c.name) + ": " + c.reason);
        EXPECT_EQ(fs::symlink_status(folder.file(c.name)).type(), was) << c.name;
    }
    // A refused save must not leave a temporary file either.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"Full.HVN", "Pipe.HVN", "Zero.HVN"}));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// A save that was killed part-way left its temporary beside the game.
TEST(SaveAnnotations, RemovesWhatACutShortSaveLeft) {
    TemporaryFolder folder{"halvorn-annotations"};
    writeFile(folder.file("Game.HVN"), "L,1,2,3,4,5\r\n");
    // The child ends at once and is waited for, so its number belongs to a process that no longer
    // runs. _exit skips the exit handlers and buffered output that the child has copied from the
    // test program.
    pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    // The temporary's name carries the process number after the prefix, which ties the leftover to
    // the ended child.
    std::string left = TemporaryNamePrefix("Game.HVN") + std::to_string(ended) + "-12345-0";
    writeFile(folder.file(left), "L,1,2");
    ASSERT_EQ(test::FailureOf(SaveAnnotations(folder.file("Game.HVN"), "C,1,2,3,4\r\n")),
              std::nullopt);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"Game.HVN"});
    EXPECT_EQ(readFile(folder.file("Game.HVN")), "C,1,2,3,4\r\n");
}
#endif

TEST(SaveAnnotations, MissingFolderGivesTheMessage) {
    TemporaryFolder folder{"halvorn-annotations"};
    // The folder "gone" does not exist and a save does not create it: the system's own message for
    // ENOENT follows the path, and the outer folder stays empty.
    const std::string path = folder.file("gone/Game.HVN");
    std::optional<std::string> error = test::FailureOf(SaveAnnotations(path, "C,1,2,3,4\r\n"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "Could not save to " + path + ": " + std::generic_category().message(ENOENT));
    EXPECT_TRUE(namesIn(folder).empty());
}

TEST(SaveAnnotations, AFolderInTheWayStaysWholeAndNothingIsLeft) {
    TemporaryFolder folder{"halvorn-annotations"};
    fs::create_directory(folder.file("Game.HVN"));
    // With a file inside, the test can tell that the folder was neither replaced nor emptied.
    writeFile(folder.file("Game.HVN/keep.txt"), "kept");
    std::optional<std::string> error =
        test::FailureOf(SaveAnnotations(folder.file("Game.HVN"), "C,1,2,3,4\r\n"));
    ASSERT_TRUE(error.has_value());
    // Only the start of the message is compared, which leaves the reason after the colon open.
    EXPECT_EQ(error->rfind("Could not save to " + folder.file("Game.HVN") + ": ", 0), 0u) << *error;
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"Game.HVN"});
    EXPECT_EQ(readFile(folder.file("Game.HVN/keep.txt")), "kept");
}

#ifndef _WIN32
// A file-size limit makes the write fail even for an administrator, as a full disk would.
TEST(SaveAnnotations, AFailedWriteLeavesTheOldFileWhole) {
    TemporaryFolder folder{"halvorn-annotations"};
    const std::string path = folder.file("Game.HVN");
    const std::string old = "L,1,2,3,4,5\r\n";
    writeFile(path, old);
    // 65536 bytes against a limit of 4096, so the whole text cannot be written.
    const std::string big(1 << 16, 'x');

    std::optional<std::string> error;
    {
        // The limit object lives in this block only, so the checks below, and any output they
        // make, come after its end.
        const test::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.set());
        error = test::FailureOf(SaveAnnotations(path, big));
    }

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "Could not save to " + path + ": " + std::generic_category().message(EFBIG));
    // The old text can survive only if the new one is written elsewhere first and put in place
    // once complete; the failed attempt must also be cleared away.
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"Game.HVN"});
}
#endif

TEST(FindFileIgnoringCase, FindsTheFileAsItIsSpelt) {
    TemporaryFolder folder{"halvorn-annotations"};
    writeFile(folder.file("game.hvn"), "");
    writeFile(folder.file("Other.HVN"), "");
#ifndef _WIN32
    // Two names that differ only in letter case are two files here; on Windows they are one.
    writeFile(folder.file("Other.hvn"), "");
#endif
    fs::create_directory(folder.file("Dir.HVN"));
    struct Case {
        const char* asked;
        const char* found; // "" for none
    };
    // An exact spelling wins over any other match. Otherwise byte order decides: capital H comes
    // before small h, so OTHER.HVN finds Other.HVN. Folders are never found, and the names one
    // letter short or long show that the whole name has to match.
    const Case cases[] = {
        {"game.hvn", "game.hvn"},
        {"Game.HVN", "game.hvn"},
        {"GAME.hvn", "game.hvn"},
#ifndef _WIN32
        {"Other.hvn", "Other.hvn"}, // as spelt when it exists
        {"OTHER.HVN", "Other.HVN"}, // else the first in byte order
#else
        {"Other.hvn", "Other.HVN"}, // spelt as the folder spells it
        {"OTHER.HVN", "Other.HVN"},
#endif
        {"Dir.HVN", ""},
        {"dir.hvn", ""},
        {"Game.HV", ""},
        {"xgame.hvn", ""},
    };
    for (const Case& c : cases) {
        // The empty string stands for no match and must not be joined to the folder's path.
        std::string expected = *c.found ? folder.file(c.found) : "";
        EXPECT_EQ(FindFileIgnoringCase(folder.file(c.asked)), expected) << c.asked;
    }
    // A folder that does not exist gives the same empty answer as a file that is not there.
    EXPECT_EQ(FindFileIgnoringCase(folder.file("nofolder/game.hvn")), "");
}

#ifdef _WIN32
// A save writes its bytes as they are: CR LF stays CR LF, never CR CR LF.
TEST(SaveAnnotations, WritesCrLfLinesByteForByteOnWindows) {
    TemporaryFolder folder{"halvorn-annotations"};
    const std::string buffer = "L,120,340,560,300,2\r\nC,800,800,45,7\r\nT,95,610,Home,12\r\n";
    ASSERT_EQ(test::FailureOf(SaveAnnotations(folder.file("Game.HVN"), buffer)), std::nullopt);
    EXPECT_EQ(readFile(folder.file("Game.HVN")), buffer);
    AnnotationLoad load = LoadAnnotations(folder.file("game.hvn"));
    EXPECT_EQ(load.state, AnnotationFileState::Read);
    // Each of the three lines must still be read as a record of its own after the round trip.
    EXPECT_EQ(load.records.size(), 3u);
}
#endif

} // namespace
} // namespace halvorn
