/*
 * Checks how the game's install folder is found from its settings file and which folder is used
 * when that gives nothing. One test feeds texts straight to the parser and runs on all platforms.
 * The others build a small file tree in a temporary folder and pass its paths in an
 * InstallFolderEnv, in place of the machine's own. Outside Windows the tree is a Wine prefix with
 * a home folder; on Windows it is a folder that acts as the system drive. Both groups expect the
 * first existing settings file to decide, and a fallback folder when the named one is unusable.
 */
#include "common/temporary_folder.h"
#include "generation/install_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

// The value is everything after the equals sign up to a CR or LF, commas included. The last key
// line wins even when it is empty, so C:\First followed by an empty line gives "". Blanks before
// the key are skipped, but the key's letter case has to match. A missing key and an empty value
// give the same result, and the caller cannot tell them apart.
TEST(InstallFolderFromIni, TakesTheRestOfTheLastKeyLine) {
    struct Case {
        const char* ini;
        const char* value;
    };
    const Case cases[] = {
        {"[Misc]\r\nStarsInstallDir=C:\\Games\\Stars\r\nOther=1\r\n", "C:\\Games\\Stars"},
        {"StarsInstallDir=D:\\Games,old\r\n", "D:\\Games,old"},
        {"StarsInstallDir=C:\\First\r\nStarsInstallDir=C:\\Second\r\n", "C:\\Second"},
        {"StarsInstallDir=C:\\First\r\nStarsInstallDir=\r\n", ""},
        {"StarsInstallDir=\r\n", ""},
        {"StarsInstallDir\r\n", ""},
        {"  \tStarsInstallDir=C:\\Stars", "C:\\Stars"},
        {"StarsInstallDir=C:\\Stars\nNext=2\n", "C:\\Stars"},
        {"StarsInstallDir=C:\\Stars\rNext=2", "C:\\Stars"},
        {"starsinstalldir=C:\\Stars\r\n", ""},
        {"[Misc]\r\nPath=C:\\Stars\r\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstallFolderFromIni(c.ini), c.value) << c.ini;
}

// A fresh folder holding a fake Wine prefix and home, or on Windows a fake system drive,
// removed with everything in it.
class FakeSystem {
  public:
    // Creates the home folder but no prefix, so a test can also stand for a system without Wine.
    FakeSystem() { fs::create_directories(m_root / "home"); }
    // Just joins the path and creates nothing, so it also serves for expected results and for
    // folders that should be missing.
    std::string path(const std::string& relative) const { return (m_root / relative).string(); }
    void folder(const std::string& relative) const { fs::create_directories(m_root / relative); }
    // Creates the parent folders first, so a case can list a file without listing its folders. An
    // empty text still makes a file, which the case of a file in the folder's place relies on.
    void file(const std::string& relative, std::string_view text) const {
        fs::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative, std::ios::binary) << text;
    }
    // Names the prefix whether or not it exists; it comes into being when a case puts something in
    // it.
    InstallFolderEnv env() const { return {path("prefix"), path("home")}; }

  private:
    // Declared before the root because canonical() needs an existing folder to resolve.
    test::TemporaryFolder m_folder{"halvorn-install"};
    // The paths the code under test finds have their links resolved.
    const fs::path m_root = fs::canonical(m_folder.path());
};

#ifndef _WIN32

TEST(FindInstallFolder, ReadsTheSettingsFileOfTheWinePrefix) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files; // path, content
        std::vector<const char*> folders;
        const char* expected; // relative to the fake system's root
    };
    const Case cases[] = {
        {"install folder found",
         {{"prefix/drive_c/windows/STARS.INI", "[Misc]\r\nStarsInstallDir=C:\\Games\\Stars\r\n"}},
         {"prefix/drive_c/Games/Stars"},
         "prefix/drive_c/Games/Stars"},
        {"comma in the folder name kept",
         {{"prefix/drive_c/windows/STARS.INI", "StarsInstallDir=C:\\Games,old\r\n"}},
         {"prefix/drive_c/Games,old"},
         "prefix/drive_c/Games,old"},
        {"last line wins",
         {{"prefix/drive_c/windows/STARS.INI",
           "StarsInstallDir=C:\\One\r\nStarsInstallDir=C:\\Two\r\n"}},
         {"prefix/drive_c/One", "prefix/drive_c/Two"},
         "prefix/drive_c/Two"},
        {"names in any letter case",
         {{"prefix/Drive_C/Windows/stars.ini", "StarsInstallDir=c:\\GAMES\\stars\\\r\n"}},
         {"prefix/Drive_C/Games/Stars"},
         "prefix/Drive_C/Games/Stars"},
        {"winnt read when windows has no file",
         {{"prefix/drive_c/winnt/STARS.INI", "StarsInstallDir=C:\\Stars\r\n"}},
         {"prefix/drive_c/windows", "prefix/drive_c/Stars"},
         "prefix/drive_c/Stars"},
        {"only the first existing file is read",
         {{"prefix/drive_c/windows/STARS.INI", "[Misc]\r\n"},
          {"prefix/drive_c/winnt/STARS.INI", "StarsInstallDir=C:\\Stars\r\n"}},
         {"prefix/drive_c/Stars"},
         "prefix/drive_c"},
        {"empty value",
         {{"prefix/drive_c/windows/STARS.INI", "StarsInstallDir=\r\n"}},
         {},
         "prefix/drive_c"},
        {"named folder missing",
         {{"prefix/drive_c/windows/STARS.INI", "StarsInstallDir=C:\\Gone\r\n"}},
         {},
         "prefix/drive_c"},
        {"named folder is a file",
         {{"prefix/drive_c/windows/STARS.INI", "StarsInstallDir=C:\\Stars\r\n"},
          {"prefix/drive_c/Stars", ""}},
         {},
         "prefix/drive_c"},
        {"no settings file", {}, {"prefix/drive_c"}, "prefix/drive_c"},
        {"no prefix", {}, {}, "home"},
    };
    // A new system for each case, so no settings file or folder of an earlier case can be found.
    for (const Case& c : cases) {
        FakeSystem system;
        for (const auto& [file, text] : c.files)
            system.file(file, text);
        for (const char* folder : c.folders)
            system.folder(folder);
        EXPECT_EQ(FindInstallFolder(system.env()), system.path(c.expected)) << c.name;
    }
}

// Drives other than C are reached through the links in dosdevices. The expected path is the link's
// target and not the way through the link, which is why the fake root has its own links resolved
// too.
TEST(FindInstallFolder, OtherDrivesFollowTheDosDeviceLinks) {
    FakeSystem system;
    system.folder("disk/Games/Stars");
    system.folder("prefix/dosdevices");
    fs::create_symlink(system.path("disk"), system.path("prefix/dosdevices/d:"));
    system.file("prefix/drive_c/windows/STARS.INI", "StarsInstallDir=D:\\games\\STARS\\\r\n");
    EXPECT_EQ(FindInstallFolder(system.env()), system.path("disk/Games/Stars"));
}

// An empty prefix means .wine in the home folder. With the home folder empty as well, the root
// folder is the last resort.
TEST(FindInstallFolder, DefaultPrefixLiesInHome) {
    FakeSystem system;
    system.file("home/.wine/drive_c/windows/STARS.INI", "StarsInstallDir=C:\\Stars\r\n");
    system.folder("home/.wine/drive_c/Stars");
    EXPECT_EQ(FindInstallFolder({"", system.path("home")}),
              system.path("home/.wine/drive_c/Stars"));
    EXPECT_EQ(FindInstallFolder({"", ""}), "/");
}

// The fallback is the prefix's drive_c if there is one, otherwise home. The cases create no
// settings file, so FindInstallFolder has to end at the same folder; the second check in the loop
// keeps the two functions in step.
TEST(FallbackFolder, IsStartUpsFallback) {
    struct Case {
        const char* name;
        std::vector<const char*> folders;
        bool wineprefixSet;
        const char* expected; // relative to the fake system's root
    };
    const Case cases[] = {
        {"drive_c of WINEPREFIX", {"prefix/drive_c"}, true, "prefix/drive_c"},
        {"drive_c in any letter case", {"prefix/Drive_C"}, true, "prefix/Drive_C"},
        {"WINEPREFIX without drive_c", {"prefix"}, true, "home"},
        {"drive_c of the prefix in home", {"home/.wine/drive_c"}, false, "home/.wine/drive_c"},
        {"no prefix at all", {}, false, "home"},
    };
    for (const Case& c : cases) {
        FakeSystem system;
        for (const char* folder : c.folders)
            system.folder(folder);
        InstallFolderEnv env = system.env();
        // Clearing the prefix sends the lookup to .wine in the home folder.
        if (!c.wineprefixSet)
            env.wineprefix.clear();
        EXPECT_EQ(FallbackFolder(env), system.path(c.expected)) << c.name;
        // With no settings file, start-up opens the dialog in the same folder.
        EXPECT_EQ(FindInstallFolder(env), FallbackFolder(env)) << c.name;
    }
    EXPECT_EQ(FallbackFolder({"", ""}), "/");
}

// Both kinds of slash are accepted and letter case is ignored. The folder Other does not exist, so
// the ".." after it has to be worked out from the text before the disk is searched. A drive
// without a link, a network path, a relative path and a drive that is no letter give an empty
// result.
TEST(HostFolderFromWindows, TranslatesDriveAndComponents) {
    FakeSystem system;
    system.folder("prefix/drive_c/Games/Stars");
    system.folder("prefix/dosdevices");
    struct Case {
        const char* windows;
        const char* expected; // relative to the root, "" for none
    };
    const Case cases[] = {
        {"C:\\Games\\Stars", "prefix/drive_c/Games/Stars"},
        {"c:/games/stars/", "prefix/drive_c/Games/Stars"},
        {"C:\\Games\\.\\Other\\..\\Stars", "prefix/drive_c/Games/Stars"},
        {"C:\\", "prefix/drive_c"},
        {"E:\\Games", ""},
        {"\\\\server\\share", ""},
        {"Games\\Stars", ""},
        {"1:\\Games", ""},
    };
    for (const Case& c : cases) {
        // An empty expectation is kept as it is, because path("") would name the fake root
        // instead.
        std::string expected = *c.expected ? system.path(c.expected) : "";
        EXPECT_EQ(HostFolderFromWindows(system.path("prefix"), c.windows), expected) << c.windows;
    }
}

#endif

#ifdef _WIN32

// The fixed settings files C:\WINDOWS\STARS.INI and C:\WINNT\STARS.INI, with a fresh folder
// standing in for drive C: so that nothing is written to the real one. "%" in a settings
// line or an expected folder stands for that folder.
TEST(FindInstallFolder, ReadsTheSettingsFileOfTheSystemDrive) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files; // path, content
        std::vector<const char*> folders;
        const char* expected; // "%" alone: the drive, the fallback
    };
    // Unlike under Wine, the folder comes back as the settings file spells it: letter case,
    // forward slashes and a closing backslash stay, since the system finds the folder anyway.
    const Case cases[] = {
        {"WINDOWS has it",
         {{"WINDOWS/STARS.INI", "[Misc]\r\nStarsInstallDir=%\\Games\\Stars\r\n"}},
         {"Games/Stars"},
         "%\\Games\\Stars"},
        {"WINNT when WINDOWS has no file",
         {{"WINNT/STARS.INI", "StarsInstallDir=%\\Stars\r\n"}},
         {"WINDOWS", "Stars"},
         "%\\Stars"},
        {"only the first existing file is read",
         {{"WINDOWS/STARS.INI", "[Misc]\r\n"}, {"WINNT/STARS.INI", "StarsInstallDir=%\\Stars\r\n"}},
         {"Stars"},
         "%"},
        {"the file system ignores letter case",
         {{"windows/stars.ini", "StarsInstallDir=%\\GAMES\\stars\r\n"}},
         {"Games/Stars"},
         "%\\GAMES\\stars"},
        {"forward slashes and a closing backslash",
         {{"WINDOWS/STARS.INI", "StarsInstallDir=%/Games/Stars\\\r\n"}},
         {"Games/Stars"},
         "%/Games/Stars\\"},
        {"last line wins",
         {{"WINDOWS/STARS.INI", "StarsInstallDir=%\\One\r\nStarsInstallDir=%\\Two\r\n"}},
         {"One", "Two"},
         "%\\Two"},
        {"named folder missing", {{"WINDOWS/STARS.INI", "StarsInstallDir=%\\Gone\r\n"}}, {}, "%"},
        {"named folder is a file",
         {{"WINDOWS/STARS.INI", "StarsInstallDir=%\\Stars\r\n"}, {"Stars", ""}},
         {},
         "%"},
        {"empty value", {{"WINDOWS/STARS.INI", "StarsInstallDir=\r\n"}}, {}, "%"},
        {"no settings file", {}, {"WINDOWS", "WINNT"}, "%"},
    };
    for (const Case& c : cases) {
        FakeSystem system;
        const std::string drive = system.path("drive");
        // Takes its text by value and so changes a copy; the table of cases keeps its "%".
        auto onDrive = [&](std::string text) {
            for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at))
                text.replace(at, 1, drive);
            return text;
        };
        // Made first because a case may list no files, and the drive itself is then the expected
        // fallback.
        system.folder("drive");
        for (const auto& [file, text] : c.files)
            system.file(std::string("drive/") + file, onDrive(text));
        for (const char* folder : c.folders)
            system.folder(std::string("drive/") + folder);
        InstallFolderEnv env;
        // Replaces the default of C:\, which would send the search to the real drive.
        env.systemDrive = drive;
        EXPECT_EQ(FindInstallFolder(env), onDrive(c.expected)) << c.name;
    }
}

// Notepad and other Windows programs end lines with CR LF through the C library's text mode.
TEST(FindInstallFolder, ReadsASettingsFileWrittenInTextMode) {
    FakeSystem system;
    system.folder("drive/WINDOWS");
    system.folder("drive/Games/Stars!");
    const std::string folder = system.path("drive") + "\\Games\\Stars!";
    {
        // The inner block closes the stream, so the text is on disk before it is read back.
        std::ofstream ini(system.path("drive/WINDOWS/STARS.INI")); // text mode
        ini << "[Misc]\nStarsInstallDir=" << folder << "\nLastGame=1\n";
    }
    // Read in binary mode, as text mode would turn the CR LF back into a single line feed and hide
    // what was written.
    std::ifstream raw(system.path("drive/WINDOWS/STARS.INI"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    // Makes sure that the file really has CR LF; without that the last check would not cover the
    // case it is meant for. A CR left on the value would make the folder's name wrong.
    ASSERT_NE(bytes.find(folder + "\r\nLastGame"), std::string::npos);
    InstallFolderEnv env;
    env.systemDrive = system.path("drive");
    EXPECT_EQ(FindInstallFolder(env), folder);
}

// Uses the untouched default environment and therefore the machine's real drive. A settings file
// there would decide the result, so the last check is skipped when one exists.
TEST(FindInstallFolder, TheRealSystemDriveIsCAndItsFallback) {
    InstallFolderEnv env;
    EXPECT_EQ(env.systemDrive, "C:\\");
    EXPECT_EQ(FallbackFolder(env), "C:\\");
    if (fs::exists("C:\\WINDOWS\\STARS.INI") || fs::exists("C:\\WINNT\\STARS.INI"))
        GTEST_SKIP() << "the game is installed here";
    EXPECT_EQ(FindInstallFolder(env), "C:\\");
}

#endif

} // namespace
} // namespace halvorn
