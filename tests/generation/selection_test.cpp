/*
 * Checks how the file dialog finds the reports beside a chosen map and which selections it lets
 * through. Choosing a map lists the reports and fills both ProgramState and FileDialogState; the
 * tests then edit rows and years, and confirming checks the whole and returns its messages, an
 * empty list meaning accepted. Some refusals also list the folder again, so a second confirm can
 * succeed. Other tests cover names in any letter case, names held by something other than a
 * regular file, and the number of times the folder is opened. Those that need Linux or POSIX calls
 * are built only there.
 */
#include "common/game_file.h"
#include "common/temporary_folder.h"
#include "generation/generate.h"
#include "generation/selection.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif
#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

class SelectionTest : public ::testing::Test {
  protected:
    test::TemporaryFolder temporary{"halvorn-selection"};
    // Taken from the member above it, which must stay declared first: members are initialised in
    // the order of their declaration.
    const fs::path folder = temporary.path();
    ProgramState program;
    FileDialogState dialog;

    // A game file with the header line the game writes for its kind (by extension).
    void touch(const std::string& name) { test::WriteGameFile(folder / name); }
    // The map is written anew at each call, so a test that wants other contents in it must write
    // them after choosing. The result is the dialog's message, "" when there is nothing to say.
    std::string choose(const std::string& map = "Game.map") {
        touch(map);
        return ChooseMapFile(program, dialog, folder.string(), map);
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
};

TEST_F(SelectionTest, PerPlayerReportsAreListedAndTheLowestIsTheOwnRace) {
    touch("Game.P1");
    touch("Game.P3");
    EXPECT_EQ(choose(), "");
    EXPECT_EQ(program.ReportFormat, FormatPerPlayer);
    EXPECT_EQ(program.OwnRace, 1);
    EXPECT_TRUE(dialog.label1Visible);
    for (int p = 1; p <= MaxPlayers; ++p) {
        // Player 2 is missing on purpose: rows keep the player's number and do not close up, so
        // Game.P3 is row 3.
        bool found = p == 1 || p == 3;
        EXPECT_EQ(dialog.rows[p].checkVisible, found) << p;
        EXPECT_EQ(program.PlayerFiles[p].selected, found ? "1" : "0") << p;
        EXPECT_EQ(program.PlayerFiles[p].path, found ? path("Game.P" + std::to_string(p)) : "");
    }
    EXPECT_EQ(dialog.rows[3].caption, "Game.P3");
    EXPECT_TRUE(dialog.rows[1].optionSelected);
    EXPECT_EQ(program.MapFilePath, path("Game.map"));
    // No annotation file exists here; the path is then the name one would get beside the map.
    EXPECT_EQ(program.AnnotationPath, path("Game.HVN"));
    EXPECT_EQ(program.LastFolder, folder.string());
}

TEST_F(SelectionTest, FileNamesMatchWithoutRegardToCase) {
    touch("game.p2");
    touch("GAME.P10");
    touch("game.hvn");
    // The map's name is in yet another case than the reports. Each path found keeps the spelling
    // on disk, which matters where the file system tells letter cases apart.
    EXPECT_EQ(choose("Game.MAP"), "");
    // The lowest player is chosen by number, so 2 comes before 10.
    EXPECT_EQ(program.OwnRace, 2);
    EXPECT_EQ(program.PlayerFiles[2].path, path("game.p2"));
    EXPECT_EQ(program.PlayerFiles[10].path, path("GAME.P10"));
    EXPECT_EQ(program.AnnotationPath, path("game.hvn"));
}

// With both kinds of report present, the old report is taken alone: it fills player 1's place and
// Game.P2 gets no row.
TEST_F(SelectionTest, AnOldReportTakesPrecedence) {
    touch("Game.PLA");
    touch("Game.P2");
    dialog.gameYearText = "2405";
    EXPECT_EQ(choose(), "");
    EXPECT_EQ(program.ReportFormat, FormatOldReport);
    EXPECT_EQ(program.OwnRace, 1);
    EXPECT_TRUE(dialog.oldReportVisible);
    EXPECT_EQ(dialog.oldReportCaption, "Old Report game using Game.PLA");
    EXPECT_EQ(program.PlayerFiles[1].path, path("Game.PLA"));
    EXPECT_EQ(program.PlayerFiles[1].selected, "1");
    // The year is there before any confirm: it comes from the game year box, which was filled
    // before the map was chosen.
    EXPECT_EQ(program.PlayerFiles[1].year, "2405");
    EXPECT_FALSE(dialog.rows[2].checkVisible);
    EXPECT_TRUE(ConfirmSelection(program, dialog).empty());
}

TEST_F(SelectionTest, MatchingFilesThatAreNoReportListNothing) {
    // The name begins like a report's but has no player number after the P. It gives no row, yet
    // it is enough to keep the message about missing player files away, so the confirm is the
    // first to object.
    touch("Game.PX");
    EXPECT_EQ(choose(), "");
    EXPECT_EQ(program.OwnRace, 0);
    for (int p = 1; p <= MaxPlayers; ++p)
        EXPECT_FALSE(dialog.rows[p].checkVisible);
    EXPECT_EQ(ConfirmSelection(program, dialog),
              std::vector<std::string>{"No planet files selected"});
}

TEST_F(SelectionTest, NoReportAtAllAfterAListedGameKeepsTheOldRows) {
    // First half: there is no earlier listing to keep, so the confirm finds nothing selected,
    // although its button is enabled.
    EXPECT_EQ(choose("Lonely.map"), "No Player files found for this map");
    EXPECT_TRUE(dialog.confirmEnabled);
    EXPECT_EQ(ConfirmSelection(program, dialog),
              std::vector<std::string>{"No planet files selected"});

    touch("Game.P1");
    EXPECT_EQ(choose(), "");
    // Second half: the map and annotation paths move to Lonely while row 1 stays with Game.P1. The
    // confirm accepts this pair, so map and report need not share a name.
    EXPECT_EQ(choose("Lonely.map"), "No Player files found for this map");
    EXPECT_EQ(program.MapFilePath, path("Lonely.map"));
    EXPECT_EQ(program.AnnotationPath, path("Lonely.HVN"));
    EXPECT_TRUE(dialog.rows[1].checkVisible);
    EXPECT_TRUE(ConfirmSelection(program, dialog).empty());
    EXPECT_EQ(program.PlayerFiles[1].path, path("Game.P1"));
}

TEST_F(SelectionTest, AMapWithOnlyTurnFilesBesideItIsMissingNothing) {
    // Chosen after a listed game, whose rows do not stay: the turn file is the report to take.
    touch("Game.P1");
    EXPECT_EQ(choose(), "");
    // Only turns.M2 is a player's turn file, and it is recognised in spite of its different letter
    // case. The other two would not do, as the end of the test shows.
    touch("Turns.xy");
    touch("turns.M2");
    touch("Turns.hst");
    EXPECT_EQ(choose("Turns.map"), "");
    for (int p = 1; p <= MaxPlayers; ++p)
        EXPECT_FALSE(dialog.rows[p].checkVisible) << p;
    // The missing message when choosing does not make the selection complete: until the turn file
    // is taken, nothing is selected.
    EXPECT_EQ(ConfirmSelection(program, dialog),
              std::vector<std::string>{"No planet files selected"});
    TakeTurnFile(program, dialog, 2, path("turns.M2"), 2430);
    EXPECT_TRUE(ConfirmSelection(program, dialog).empty());
    EXPECT_EQ(program.PlayerFiles[2].path, path("turns.M2"));
    // The host's file and the universe file are no player's report.
    fs::remove(folder / "turns.M2");
    // With the player's file gone, the universe and host files left behind do not keep the message
    // away.
    EXPECT_EQ(choose("Turns.map"), "No Player files found for this map");
}

// A game year of "0" counts as none, like an empty box, so a report year beside it is refused. A
// report year may lie below the game year (2408 under 2410) but not above it (2412).
TEST_F(SelectionTest, YearChecks) {
    struct Case {
        const char* gameYear;
        const char* year3;
        const char* message;
    } cases[] = {
        {"", "", ""},
        {"2410", "2408", ""},
        {"2410", "2412", "One or more game files has a Year higher then the Game Year"},
        {"", "2408", "You have entered Years for player files but not for the Game"},
        {"0", "2408", "You have entered Years for player files but not for the Game"},
    };
    touch("Game.P1");
    touch("Game.P3");
    for (const Case& c : cases) {
        // Choosing again lists the reports afresh, so no case inherits the rows of the one before.
        choose();
        dialog.gameYearText = c.gameYear;
        dialog.rows[3].yearText = c.year3;
        std::vector<std::string> messages = ConfirmSelection(program, dialog);
        if (*c.message == 0) {
            EXPECT_TRUE(messages.empty()) << c.gameYear << "/" << c.year3;
            EXPECT_EQ(program.DialogCancelled, 0);
            // A report whose box is empty takes the game year: with 2410 typed and 2408 in row 3,
            // player 1 gets 2410. With both boxes empty the years stay empty.
            EXPECT_EQ(program.PlayerFiles[3].year, *c.year3 ? c.year3 : c.gameYear);
            EXPECT_EQ(program.PlayerFiles[1].year, c.gameYear);
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
        }
    }
    // The second case was the last one accepted, so its year still stands: the three refusals
    // after it did not touch the year.
    EXPECT_EQ(program.GameYear, 2410);
}

TEST_F(SelectionTest, UntickingTheOwnRaceIsRefusedAndResetsTheRows) {
    touch("Game.P1");
    touch("Game.P2");
    choose();
    SelectOwnRace(program, dialog, 2);
    // Unticking the own race's report is allowed at this point; only the confirm objects to it.
    ToggleReport(program, dialog, 2);
    EXPECT_EQ(program.PlayerFiles[2].selected, "0");
    EXPECT_FALSE(dialog.rows[2].ticked);
    EXPECT_EQ(ConfirmSelection(program, dialog),
              std::vector<std::string>{
                  "You have not included the datafile you have selected as your race"});
    // The refusal lists the folder again, which undoes both edits: the own race is the lowest
    // player once more and row 2 is ticked.
    EXPECT_EQ(program.OwnRace, 1);
    EXPECT_TRUE(dialog.rows[1].optionSelected);
    EXPECT_EQ(program.PlayerFiles[2].selected, "1");
    EXPECT_TRUE(dialog.rows[2].ticked);
}

TEST_F(SelectionTest, DeletedReportIsNoticedOnConfirm) {
    touch("Game.P1");
    touch("Game.P2");
    choose();
    fs::remove(folder / "Game.P2");
    EXPECT_EQ(ConfirmSelection(program, dialog),
              std::vector<std::string>{"Some files have been deleted/renamed. Try again"});
    // The new listing has already dropped the missing report, so confirming a second time passes
    // with player 1 alone.
    EXPECT_EQ(program.PlayerFiles[2].path, "");
    EXPECT_TRUE(ConfirmSelection(program, dialog).empty());
}

// Checked after the reports and years: a map the game has only begun to write, or a file of
// another kind chosen as the map, is no game to load. A map cut inside its last line is
// accepted (the generation warns of it).
TEST_F(SelectionTest, TheMapFileMustHoldPlanetsUnderAMapHeader) {
    touch("Game.P1");
    const struct {
        const char* name;
        const char* text;
        const char* refusal; // "" when accepted
    } cases[] = {
        {"empty", "", " is empty"},
        {"header only", "#\tX\tY\tName\r\n",
         " lists no planets: it holds no line after its header"},
        {"a planet report", "Planet Name\tOwner\r\nKent\t\r\n",
         " is not a universe map: its first line is not the map's header (#, X, Y, Name)"},
        {"cut in its last line", "#\tX\tY\tName\r\n1\t1100\t1100\tKe", ""},
    };
    for (const auto& c : cases) {
        // A fresh state makes the game year 0 before every case, which is what a refusal must
        // leave behind.
        program = ProgramState{};
        dialog = FileDialogState{};
        dialog.gameYearText = "2420";
        choose();
        // Choosing has just written a valid map, so the case's text replaces it afterwards. The
        // stream is a temporary and closes at the end of the statement, so the text is on disk
        // before the confirm reads it. Binary mode keeps the line ends as given.
        std::ofstream(folder / "Game.map", std::ios::binary) << c.text;
        std::vector<std::string> expected;
        if (*c.refusal)
            expected.push_back(path("Game.map") + c.refusal);
        EXPECT_EQ(ConfirmSelection(program, dialog), expected) << c.name;
        // The year is taken over only once the map has passed, so the refused cases still show 0.
        EXPECT_EQ(program.GameYear, *c.refusal ? 0 : 2420) << c.name;
    }
    // A map that has vanished altogether is reported with the system's own text for a missing
    // file.
    fs::remove(folder / "Game.map");
    EXPECT_EQ(ConfirmSelection(program, dialog),
              std::vector<std::string>{"Could not read " + path("Game.map") + ": " +
                                       std::generic_category().message(ENOENT)});
}

#ifdef __linux__

// Opens of the folder itself since the watch began, as inotify reports them. Its closes are
// watched too: inotify merges an event with the one before it when they are alike.
class FolderOpens {
  public:
    // Non-blocking, so that the read loop in count() ends when the queue is empty instead of
    // waiting for another event.
    explicit FolderOpens(const fs::path& folder) : m_fd(inotify_init1(IN_NONBLOCK)) {
        // If the watch cannot be added, the descriptor is closed and set to -1. watching() then
        // says false and the destructor does not close it a second time.
        if (m_fd >= 0 && inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | IN_CLOSE_NOWRITE) < 0)
            m_fd = (close(m_fd), -1);
    }
    ~FolderOpens() {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool watching() const { return m_fd >= 0; }
    // Takes what has queued up since the last call and adds it to m_opens, so the result is the
    // total since the watch began.
    int count() {
        // The bytes are read as inotify_event structures below, so the buffer needs their
        // alignment.
        alignas(inotify_event) char events[4096];
        for (ssize_t got; (got = read(m_fd, events, sizeof events)) > 0;)
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                // The watch also reports opens of the files in the folder. Those carry a name and
                // so have a len above 0; an event about the watched folder itself has none.
                m_opens += (event->mask & IN_OPEN) && (event->mask & IN_ISDIR) && event->len == 0;
                // Events vary in size: the fixed part is followed by len bytes of name. With a
                // fixed part of 16 bytes and a len of 16, the next event starts 32 bytes on.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return m_opens;
    }

  private:
    int m_fd;
    int m_opens = 0;
};

// However many names are looked up without regard to letter case (each report name, the old
// report, the annotation file), a folder of many files is listed once to load a game.
TEST_F(SelectionTest, ALoadListsTheFolderOnce) {
    for (const char* name : {"game.p1", "GAME.P3", "notes.txt", "Game.p17"})
        touch(name);
    // Made before the watch starts, so that setting up the test adds nothing to the count.
    fs::create_directory(folder / "game.p2");
    FolderOpens opens(folder);
    // Without a working watch the count would stay 0 and say nothing about the dialog.
    ASSERT_TRUE(opens.watching());
    touch("game.map");
    EXPECT_EQ(ChooseMapFile(program, dialog, folder.string(), "game.map"),
              "game.p2 is not a regular file and was left out");
    EXPECT_TRUE(ConfirmSelection(program, dialog).empty());
    EXPECT_EQ(program.PlayerFiles[1].path, path("game.p1"));
    EXPECT_EQ(program.PlayerFiles[3].path, path("GAME.P3"));
    MainWindowState window;
    ASSERT_TRUE(GenerateUniverse(program, window).ok);
    EXPECT_EQ(window.PlanetCount, 1);
    // The one open covers choosing, confirming and generating together, so neither of the later
    // steps may list the folder again.
    EXPECT_EQ(opens.count(), 1);
}

#endif

// The limits are those of a signed 16-bit number, checked for the game year first: 99999 beside a
// report of 2400 gives the message about the game. The range also comes before the comparison of
// years: a report of 32768 under a game year of 32767 is out of range, not too high, and 99999
// with no game year is out of range too.
TEST_F(SelectionTest, YearsMustFitSixteenBits) {
    const std::string gameRange = "The Game Year must be between -32768 and 32767";
    const std::string fileRange = "The Year of every game file must be between -32768 and 32767";
    struct Case {
        const char* gameYear;
        const char* reportYear;
        bool everyBox;       // the report year typed in all sixteen boxes, else in row 3's only
        std::string message; // "" when accepted
        int acceptedYear;
    } cases[] = {
        {"32767", "", false, "", 32767},
        {"32768", "", false, gameRange, 0},
        {"99999", "2400", false, gameRange, 0},
        {"32767.5", "", false, gameRange, 0},
        // An empty box counts as 0, above a negative game year: every box needs a year.
        {"-32768", "-32768", true, "", -32768},
        {"-32769", "-32769", true, gameRange, 0},
        {"32767", "32767", false, "", 32767},
        {"32767", "32768", false, fileRange, 0},
        {"2400", "-32768", false, "", 2400},
        {"2400", "-32769", false, fileRange, 0},
        {"", "99999", false, fileRange, 0},
    };
    touch("game.p1");
    touch("game.p3");
    for (const Case& c : cases) {
        std::string label = std::string(c.gameYear) + "/" + c.reportYear;
        choose("game.map");
        // Values that no accepted case gives, so that a refusal which wrote either field would
        // show.
        program.GameYear = 7;
        program.DialogCancelled = 1;
        dialog.gameYearText = c.gameYear;
        // The condition reads as (everyBox or row 3) before the choice is made; every other box is
        // emptied, so nothing from the last case remains.
        for (int p = 1; p <= MaxPlayers; ++p)
            dialog.rows[p].yearText = c.everyBox || p == 3 ? c.reportYear : "";
        std::vector<std::string> messages = ConfirmSelection(program, dialog);
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty()) << label;
            EXPECT_EQ(program.GameYear, c.acceptedYear) << label;
            EXPECT_EQ(program.DialogCancelled, 0) << label;
            EXPECT_EQ(program.PlayerFiles[3].year, *c.reportYear ? c.reportYear : c.gameYear)
                << label;
            continue;
        }
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << label;
        // Refused: the selection and the loaded game's year are as they were.
        EXPECT_EQ(program.GameYear, 7) << label;
        EXPECT_EQ(program.DialogCancelled, 1) << label;
        EXPECT_EQ(dialog.gameYearText, c.gameYear) << label;
        EXPECT_EQ(dialog.rows[3].yearText, c.reportYear) << label;
        EXPECT_TRUE(dialog.rows[1].checkVisible && dialog.rows[3].checkVisible) << label;
        EXPECT_EQ(program.PlayerFiles[3].path, path("game.p3")) << label;
        // The typed year stays in the dialog's box only; it reaches the program's list of files
        // when the confirm accepts it.
        EXPECT_EQ(program.PlayerFiles[3].year, "") << label;
    }
}

// Browsing away after choosing leaves the dialog in one folder and the chosen map in another. When
// a refused confirm lists the reports again, it must do so beside the map, not in the folder now
// shown.
TEST_F(SelectionTest, ARescanAfterBrowsingElsewhereListsTheChosenMapInItsOwnFolder) {
    struct Case {
        const char* name;
        std::function<void()> provoke;
        const char* message;
    };
    const Case cases[] = {
        {"report deleted", [this] { fs::remove(folder / "game.p2"); },
         "Some files have been deleted/renamed. Try again"},
        {"own race unticked", [this] { ToggleReport(program, dialog, 1); },
         "You have not included the datafile you have selected as your race"},
    };
    for (const Case& c : cases) {
        program = ProgramState{};
        dialog = FileDialogState{};
        touch("game.p1");
        touch("game.p2");
        ASSERT_EQ(choose("game.map"), "") << c.name;
        // The folder browsed to holds a game of the same name with other players.
        fs::path elsewhere = folder / "elsewhere";
        // It lies inside the test's folder, so clearing that folder at the end of the pass removes
        // it as well.
        fs::create_directories(elsewhere);
        test::WriteGameFile(elsewhere / "game.map");
        test::WriteGameFile(elsewhere / "game.p5");
        ChangeDialogFolder(program, dialog, elsewhere.string());
        // Called after the browsing, so the refusal comes while the dialog shows the other folder.
        c.provoke();
        EXPECT_EQ(ConfirmSelection(program, dialog), std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(program.MapFilePath, path("game.map")) << c.name;
        // Changing the folder had blanked this; the new listing sets it again from the chosen map.
        EXPECT_EQ(program.GameFolder, folder.string()) << c.name;
        EXPECT_EQ(program.LastFolder, folder.string()) << c.name;
        EXPECT_EQ(program.PlayerFiles[1].path, path("game.p1")) << c.name;
        // Row 5 would be visible if the other folder's game.p5 had been listed.
        EXPECT_FALSE(dialog.rows[5].checkVisible) << c.name;
        EXPECT_EQ(program.OwnRace, 1) << c.name;
        // The dialog still shows the folder browsed to.
        EXPECT_EQ(dialog.folder, elsewhere.string()) << c.name;
        // The new listing has mended the cause in both cases: the deleted report is dropped, or
        // the own race is ticked again.
        EXPECT_TRUE(ConfirmSelection(program, dialog).empty()) << c.name;
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
}

TEST_F(SelectionTest, TheFolderAlreadyShownIsNoChangeOfFolder) {
    touch("game.p1");
    choose("game.map");
    // The same call with another folder would blank GameFolder and lose track of the game; for the
    // folder already shown it must change nothing.
    ChangeDialogFolder(program, dialog, folder.string());
    EXPECT_EQ(program.GameFolder, folder.string());
    EXPECT_EQ(dialog.folder, folder.string());
    EXPECT_TRUE(dialog.rows[1].checkVisible);
    EXPECT_TRUE(ConfirmSelection(program, dialog).empty());
}

#ifndef _WIN32

// Such a name cannot be read as a report, and opening a FIFO to read could wait for a writer
// without end. It is therefore left out and named in the message, while the remaining reports are
// listed as usual. Links are judged by what they lead to: one to a regular file is listed like the
// file itself.
TEST_F(SelectionTest, AReportNameHeldByWhatIsNoRegularFileIsNamedAndLeftOut) {
    using Setup = std::function<void(const fs::path&)>;
    // The helpers return functions that run later, in the loop, so the inner lambdas capture the
    // names by copy; the outer parameters are gone by then.
    auto folderAt = [](const char* name) -> Setup {
        return [=](const fs::path& f) { fs::create_directory(f / name); };
    };
    auto fifoAt = [](const char* name) -> Setup {
        // A failed ASSERT leaves only this lambda, so the case still runs on and fails in its own
        // checks too.
        return [=](const fs::path& f) { ASSERT_EQ(mkfifo((f / name).c_str(), 0600), 0); };
    };
    auto linkAt = [](const char* name, const char* target) -> Setup {
        // The target is stored as given, so a relative one such as saved.p2 is looked up in the
        // folder that holds the link.
        return [=](const fs::path& f) { fs::create_symlink(target, f / name); };
    };
    struct Case {
        const char* name;
        std::vector<const char*> regular; // beside game.map
        std::vector<Setup> others;
        std::vector<int> listed; // rows shown, 0 for the old report
        std::string message;
    };
    // Several names are joined by line breaks in player order, p1 before p16, and the message
    // about missing player files comes before them. With an old report offered, the FIFO at
    // game.p2 is not mentioned, since the players' reports are not used then.
    const Case cases[] = {
        {"folder",
         {"game.p1"},
         {folderAt("game.p2")},
         {1},
         "game.p2 is not a regular file and was left out"},
        {"FIFO",
         {"game.p1"},
         {fifoAt("game.p2")},
         {1},
         "game.p2 is not a regular file and was left out"},
        {"link to a device",
         {"game.p1"},
         {linkAt("game.p2", "/dev/null")},
         {1},
         "game.p2 is not a regular file and was left out"},
        {"broken link",
         {"game.p1"},
         {linkAt("game.p2", "gone.p2")},
         {1},
         "game.p2 is not a regular file and was left out"},
        {"link to a regular file",
         {"game.p1", "saved.p2"},
         {linkAt("game.p2", "saved.p2")},
         {1, 2},
         ""},
        {"name in capitals",
         {"game.p1"},
         {folderAt("GAME.P2")},
         {1},
         "GAME.P2 is not a regular file and was left out"},
        {"two of them",
         {"game.p3"},
         {fifoAt("game.p1"), folderAt("game.p16")},
         {3},
         "game.p1 is not a regular file and was left out\n"
         "game.p16 is not a regular file and was left out"},
        {"old report a folder",
         {"game.p1"},
         {folderAt("game.pla")},
         {1},
         "game.pla is not a regular file and was left out"},
        {"old report offered alone", {"game.pla"}, {fifoAt("game.p2")}, {0}, ""},
        {"nothing readable",
         {},
         {fifoAt("game.p1")},
         {},
         "No Player files found for this map\n"
         "game.p1 is not a regular file and was left out"},
    };
    for (const Case& c : cases) {
        // Each case has a folder of its own, named after it, so nothing has to be cleaned up
        // between cases.
        fs::path game = folder / c.name;
        fs::create_directories(game);
        test::WriteGameFile(game / "game.map");
        for (const char* name : c.regular)
            test::WriteGameFile(game / name);
        for (const Setup& setup : c.others)
            setup(game);
        program = ProgramState{};
        dialog = FileDialogState{};
        EXPECT_EQ(ChooseMapFile(program, dialog, game.string(), "game.map"), c.message) << c.name;
        auto listed = [&](int p) { return std::count(c.listed.begin(), c.listed.end(), p) > 0; };
        EXPECT_EQ(dialog.oldReportVisible, listed(0)) << c.name;
        for (int p = 1; p <= MaxPlayers; ++p) {
            EXPECT_EQ(dialog.rows[p].checkVisible, listed(p)) << c.name << " row " << p;
            // The old report is held as player 1's file although row 1 stays hidden, so for {0}
            // the path is filled while checkVisible is false.
            bool hasFile = listed(p) || (p == 1 && listed(0));
            EXPECT_EQ(program.PlayerFiles[p].path.empty(), !hasFile) << c.name << " row " << p;
        }
    }
}

#endif

TEST_F(SelectionTest, ChangingFolderBlanksTheGameFolderAndCancelIsRemembered) {
    touch("Game.P1");
    choose();
    // The folder need not exist for this. A single blank, not an empty string, marks that no game
    // folder is set.
    ChangeDialogFolder(program, dialog, "/elsewhere");
    EXPECT_EQ(program.GameFolder, " ");
    CancelSelection(program);
    // The flag stays 1 until a confirm is accepted, which sets it back to 0.
    EXPECT_EQ(program.DialogCancelled, 1);
}

} // namespace
} // namespace halvorn
