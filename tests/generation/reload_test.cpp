/*
 * Checks that a confirmed selection can be run again when the game's files change, and that the
 * map window gets its overlays back afterwards. The selection tests share one pattern: choose a
 * map, edit the dialog, confirm, remember the selection, change the files or the dialog, then call
 * RerunSelection and look at both the program and the dialog. A second group checks which files a
 * loaded game reads and which it watches for changes. The last tests take a snapshot of a window's
 * buttons and zoom, and restore it to a fresh window whose map may have another size.
 */
#include "common/game_file.h"
#include "common/generated_game.h"
#include "common/sample_game.h"
#include "files/file_stamps.h"
#include "generation/reload.h"
#include "view/map_coordinates.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

class RerunSelectionTest : public ::testing::Test {
  protected:
    test::TemporaryFolder temp{"halvorn-reload"};
    // The game sits one level below the temporary folder, so that browseAway has another existing
    // folder to move to.
    fs::path folder = temp.path() / "game";
    // Both states live for the whole test, so a second confirm or rerun starts from what the first
    // one left unless the test resets them.
    ProgramState program;
    FileDialogState dialog;

    void SetUp() override { fs::create_directories(folder); }
    void touch(const std::string& name) { test::WriteGameFile(folder / name); }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    // Chooses Game.map, lets `edit` change the rows and years, confirms and remembers.
    ConfirmedSelection confirm(const std::function<void()>& edit = {}) {
        touch("Game.map");
        EXPECT_EQ(ChooseMapFile(program, dialog, folder.string(), "Game.map"), "");
        if (edit)
            edit();
        EXPECT_TRUE(ConfirmSelection(program, dialog).empty());
        return RememberSelection(program, dialog);
    }
    // The user browses elsewhere and the rows change before the reload.
    void browseAway() {
        // Three things are disturbed at once: the folder, the tick of row 1 and the game year. A
        // rerun that took any of them from the dialog instead of the remembered selection would
        // give a different result.
        ChangeDialogFolder(program, dialog, temp.path().string());
        ToggleReport(program, dialog, 1);
        dialog.gameYearText = "1";
    }
    // The game writes the sample's turn of `year`, and the selection is run again after the
    // user browsed away.
    RerunResult reloadTurnOf(int year, const ConfirmedSelection& selection) {
        // The new turn is on disk before the rerun looks at the files, and the browsing happens
        // last, so the rerun has to find its way back to the game's folder.
        test::WriteSampleTurnOf(folder, year);
        browseAway();
        return RerunSelection(program, dialog, selection);
    }
};

TEST_F(RerunSelectionTest, RunsTheSameChoicesAgainFromAnotherFolder) {
    for (const char* name : {"Game.P1", "Game.P2", "Game.P3"})
        touch(name);
    // One choice of each kind is changed from its default: report 3 is unticked, race 2 is the own
    // race instead of the lowest, and both a game year and a year for player 1 are typed.
    ConfirmedSelection selection = confirm([&] {
        ToggleReport(program, dialog, 3);
        SelectOwnRace(program, dialog, 2);
        dialog.gameYearText = "2420";
        dialog.rows[1].yearText = "2418";
    });
    // The selection records the reports left out, not the ones taken, so a report it knows nothing
    // of counts as wanted.
    EXPECT_TRUE(selection.leftOut[3]);
    EXPECT_FALSE(selection.leftOut[1]);
    EXPECT_EQ(selection.ownRace, 2);
    browseAway();

    RerunResult rerun = RerunSelection(program, dialog, selection);
    EXPECT_TRUE(rerun.accepted);
    EXPECT_TRUE(rerun.messages.empty());
    EXPECT_EQ(program.MapFilePath, path("Game.map"));
    EXPECT_EQ(program.GameFolder, folder.string());
    EXPECT_EQ(program.OwnRace, 2);
    EXPECT_EQ(program.GameYear, 2420);
    EXPECT_EQ(program.PlayerFiles[1].selected, "1");
    EXPECT_EQ(program.PlayerFiles[2].selected, "1");
    EXPECT_EQ(program.PlayerFiles[3].selected, "0");
    EXPECT_EQ(program.PlayerFiles[1].year, "2418");
    // Player 2's box was left empty, so its report takes the game year, while player 1 keeps the
    // 2418 typed for it.
    EXPECT_EQ(program.PlayerFiles[2].year, "2420");
    EXPECT_EQ(program.DialogCancelled, 0);
    // The dialog shows the same: row 3 unticked, row 2 the own race, the years typed.
    EXPECT_FALSE(dialog.rows[3].ticked);
    EXPECT_TRUE(dialog.rows[2].optionSelected);
    EXPECT_EQ(dialog.rows[1].yearText, "2418");
    EXPECT_EQ(dialog.gameYearText, "2420");
}

TEST_F(RerunSelectionTest, LooksTheReportFilesUpAgain) {
    touch("Game.P1");
    touch("Game.P2");
    ConfirmedSelection selection = confirm([&] { dialog.rows[2].yearText = ""; });
    // The next turn: player 2's report is gone, player 4's is new.
    fs::remove(folder / "Game.P2");
    // The small letter is deliberate: the new report is found whatever its case, and its path
    // keeps the spelling on disk.
    touch("Game.p4");
    RerunResult rerun = RerunSelection(program, dialog, selection);
    EXPECT_TRUE(rerun.accepted);
    // A report that vanished between two turns is no error as long as others remain; its path is
    // simply emptied by the new listing.
    EXPECT_EQ(program.PlayerFiles[2].path, "");
    EXPECT_EQ(program.PlayerFiles[4].path, path("Game.p4"));
    // Player 4 had no report when the selection was remembered, so it was not among those left out
    // and comes in ticked.
    EXPECT_EQ(program.PlayerFiles[4].selected, "1");
    EXPECT_TRUE(dialog.rows[4].checkVisible);
}

// The messages of choosing and of confirming are gathered in one list, in the order in which they
// arise. With every report gone the same text stands both before and after the refusal, so repeats
// must be kept. A message does not by itself mean refusal: a report name taken by a folder is
// mentioned, yet the selection is accepted.
TEST_F(RerunSelectionTest, GivesTheDialogsMessagesInOrder) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        std::vector<std::string> messages;
        bool accepted;
    };
    const Case cases[] = {
        {"own report gone, the next is the own race",
         [](const fs::path& f) { fs::remove(f / "Game.P1"); },
         {},
         true},
        {"every report gone",
         [](const fs::path& f) {
             fs::remove(f / "Game.P1");
             fs::remove(f / "Game.P2");
         },
         {"No Player files found for this map", "Some files have been deleted/renamed. Try again",
          "No Player files found for this map"},
         false},
        {"report name taken by a folder",
         [](const fs::path& f) {
             fs::remove(f / "Game.P2");
             fs::create_directory(f / "Game.P2");
         },
         {"Game.P2 is not a regular file and was left out"},
         true},
    };
    for (const Case& c : cases) {
        // Folder, program and dialog all start afresh, since a listing that finds no reports can
        // leave the rows of an earlier one standing.
        fs::remove_all(folder);
        fs::create_directories(folder);
        program = ProgramState{};
        dialog = FileDialogState{};
        touch("Game.P1");
        touch("Game.P2");
        ConfirmedSelection selection = confirm();
        // The change comes after the confirm, so the remembered selection still describes both
        // reports as present.
        c.change(folder);
        RerunResult rerun = RerunSelection(program, dialog, selection);
        EXPECT_EQ(rerun.messages, c.messages) << c.name;
        EXPECT_EQ(rerun.accepted, c.accepted) << c.name;
    }
}

TEST_F(RerunSelectionTest, YearsStillFailTheirChecks) {
    touch("Game.P1");
    touch("Game.P2");
    ConfirmedSelection selection = confirm([&] {
        dialog.gameYearText = "2420";
        dialog.rows[2].yearText = "2419";
    });
    selection.yearTexts[2] = "2425"; // as if typed so before: the same check refuses it
    RerunResult rerun = RerunSelection(program, dialog, selection);
    // 2425 for player 2 lies above the game year 2420, so the rerun is refused just as a confirm
    // in the dialog would be.
    EXPECT_FALSE(rerun.accepted);
    EXPECT_EQ(rerun.messages, std::vector<std::string>{
                                  "One or more game files has a Year higher then the Game Year"});
}

TEST_F(RerunSelectionTest, AnOldReportGameTakesTheGameYear) {
    touch("Game.PLA");
    ConfirmedSelection selection = confirm([&] { dialog.gameYearText = "2430"; });
    // With the box emptied, the 2430 expected below can only come from the remembered selection.
    dialog.gameYearText = "";
    RerunResult rerun = RerunSelection(program, dialog, selection);
    EXPECT_TRUE(rerun.accepted);
    EXPECT_EQ(program.ReportFormat, FormatOldReport);
    // The single old report is kept in player 1's place, and it has no year box of its own here:
    // its year follows the game year.
    EXPECT_EQ(program.PlayerFiles[1].path, path("Game.PLA"));
    EXPECT_EQ(program.PlayerFiles[1].year, "2430");
    EXPECT_EQ(program.GameYear, 2430);
}

// The map comes first and then the reports by player number; player 2's is on disk but unticked,
// so it is not in the list.
TEST_F(RerunSelectionTest, TheFilesReadAreTheMapAndTheSelectedReports) {
    for (const char* name : {"Game.P1", "Game.P2", "Game.P3"})
        touch(name);
    confirm([&] { ToggleReport(program, dialog, 2); });
    EXPECT_EQ(SelectedGameFiles(program),
              (std::vector<std::string>{path("Game.map"), path("Game.P1"), path("Game.P3")}));
}

// The fleet dump is watched where it was found, or where the game writes it when there is none
// yet, so that a dump that appears after the load is noticed; a game whose own report is a turn
// file reads its fleets from there and does not watch the dump.
TEST_F(RerunSelectionTest, TheWatchedFilesAddTheFleetDumpFoundOrToBeWritten) {
    touch("Game.P1");
    touch("Game.P2");
    struct Case {
        const char* name;
        const char* dumpOnDisk; // nullptr: none yet
        bool ownTurnFile;
        const char* watchedDump; // nullptr: not watched
    };
    const Case cases[] = {
        {"a dump beside the map", "Game.fle", false, "Game.fle"},
        {"a dump in other letters", "GAME.FLE", false, "GAME.FLE"},
        {"no dump yet", nullptr, false, "Game.fle"},
        {"the own report a turn file", "Game.fle", true, nullptr},
    };
    for (const Case& c : cases) {
        // Both spellings are removed because the case before may have left either; removing a file
        // that is not there does nothing.
        for (const char* name : {"Game.fle", "GAME.FLE"})
            fs::remove(folder / name);
        if (c.dumpOnDisk)
            touch(c.dumpOnDisk);
        confirm();
        // The turn file is taken after the confirm and is never written to disk here. The expected
        // list is built only afterwards, because taking the file changes what SelectedGameFiles
        // returns.
        if (c.ownTurnFile)
            TakeTurnFile(program, dialog, 1, path("Game.m1"), 2420);
        std::vector<std::string> expected = SelectedGameFiles(program);
        // The dump comes last, after the map and the reports, in the spelling found on disk or,
        // with none there, as Game.fle.
        if (c.watchedDump)
            expected.push_back(path(c.watchedDump));
        EXPECT_EQ(WatchedGameFiles(program), expected) << c.name;
    }
    // A dump the game writes after the load changes the watched files; the reports do not list it.
    fs::remove(folder / "Game.fle");
    // This confirm also puts the dump reports back in place of the turn file taken in the last
    // case.
    confirm();
    // The stamps include one for the dump while it does not exist yet, so its appearing counts as
    // a change.
    std::vector<FileStamp> stamps = StampFiles(WatchedGameFiles(program));
    EXPECT_FALSE(AnyFileChanged(stamps));
    touch("Game.fle");
    EXPECT_TRUE(AnyFileChanged(stamps));
    EXPECT_EQ(SelectedGameFiles(program),
              (std::vector<std::string>{path("Game.map"), path("Game.P1"), path("Game.P2")}));
}

// SetUniverseSize leaves a margin of 50 beyond the value it is given: 5950 passed here makes a
// MapExtent of 6000. All buttons start enabled, as after a generation.
MainWindowState windowWithMap(int32_t extent) {
    MainWindowState window;
    SetUniverseSize(window.view, extent - 50);
    window.buttons.enabled.fill(true);
    return window;
}

// A turn file taken is looked up again with its new year; a game year that was the turn's
// follows it, one typed stays; a turn file gone leaves the dumps and says so.
TEST_F(RerunSelectionTest, TakesTheTurnFileAgainAtItsNewYear) {
    test::CopySample("sample-turn", folder);
    const std::string turnFile = path("Game.m1");
    struct Case {
        const char* gameYear; // "" for the turn's
        const char* reloadedYear;
    };
    // Each pass reloads turn 2421 after starting at 2420. With the game year box empty the year
    // moves on to 2421; with 2425 typed it stays 2425, while the turn file's own row still moves
    // to 2421.
    for (const Case& c : {Case{"", "2421"}, Case{"2425", "2425"}}) {
        SCOPED_TRACE(c.gameYear);
        // The pass before left the files at turn 2421, so they are set back to 2420.
        test::WriteSampleTurnOf(folder, 2420);
        ASSERT_EQ(ChooseMapFile(program, dialog, folder.string(), "Game.map"), "");
        // The box is filled before the turn file is taken, because taking it treats an empty box
        // and a typed year differently.
        dialog.gameYearText = c.gameYear;
        TakeTurnFile(program, dialog, 1, turnFile, 2420);
        ASSERT_TRUE(ConfirmSelection(program, dialog).empty());
        ConfirmedSelection selection = RememberSelection(program, dialog);
        EXPECT_TRUE(selection.turnFiles[1]);

        RerunResult rerun = reloadTurnOf(2421, selection);
        EXPECT_EQ(rerun.messages, std::vector<std::string>{});
        EXPECT_TRUE(rerun.accepted);
        EXPECT_TRUE(program.PlayerFiles[1].turnFile);
        EXPECT_EQ(program.PlayerFiles[1].path, turnFile);
        EXPECT_EQ(dialog.rows[1].yearText, "2421");
        EXPECT_EQ(dialog.rows[1].caption, "Game.m1");
        EXPECT_EQ(dialog.gameYearText, c.reloadedYear);
        EXPECT_EQ(program.GameYear, std::stoi(c.reloadedYear));
    }

    // This last part builds on the state the second pass left, in which the turn file is still the
    // report of player 1.
    ConfirmedSelection selection = RememberSelection(program, dialog);
    fs::remove(turnFile);
    RerunResult rerun = RerunSelection(program, dialog, selection);
    // The list must not be empty before front() is called, which is undefined on an empty vector.
    // Only the first message is checked; others may follow it.
    ASSERT_FALSE(rerun.messages.empty());
    EXPECT_EQ(rerun.messages.front(), "The turn file of player 1 is no longer beside Game.map");
    EXPECT_FALSE(program.PlayerFiles[1].turnFile);
    // The sample also holds an old report, Game.pla, and the rerun falls back to it once the turn
    // file is gone.
    EXPECT_TRUE(dialog.oldReportVisible);
}

// The game's own files and the universe dump only, as a player who never dumps the planets has
// them: the next turn reloads without a word.
TEST_F(RerunSelectionTest, AGameOfTurnFilesOnlyReloadsItsNextTurnQuietly) {
    test::CopySample("sample-turn", folder);
    // Without this dump the turn file is the only report, so nothing is left to fall back on.
    fs::remove(folder / "Game.pla");
    test::WriteSampleTurnOf(folder, 2420);
    // No message is expected even though there is no planet report, because a player's turn file
    // lies beside the map.
    ASSERT_EQ(ChooseMapFile(program, dialog, folder.string(), "Game.map"), "");
    TakeTurnFile(program, dialog, 1, path("Game.m1"), 2420);
    ASSERT_TRUE(ConfirmSelection(program, dialog).empty());
    // The selection is remembered while the arguments are evaluated, so before reloadTurnOf
    // browses away and disturbs the dialog.
    RerunResult rerun = reloadTurnOf(2421, RememberSelection(program, dialog));
    EXPECT_EQ(rerun.messages, std::vector<std::string>{});
    EXPECT_TRUE(rerun.accepted);
    EXPECT_TRUE(program.PlayerFiles[1].turnFile);
    EXPECT_EQ(program.GameYear, 2421);
}

// ZoomArmed and ZoomStage together tell the state: 1 and 0 is a zoomed view, 1 and 1 armed with no
// corner placed, 1 and 2 the first corner placed, 0 and 0 the full view. A zoomed view survives
// only on a map of the same extent: from 6000 to 5000 it falls back to the full view with ZoomIn
// unticked. A first corner is forgotten, so stage 2 comes back as stage 1, still armed.
TEST(RestoreOverlays, TicksTheButtonsAgainAndKeepsTheZoomOnAMapOfTheSameSize) {
    struct Case {
        const char* name;
        int16_t zoomArmed;
        int16_t zoomStage;
        int32_t newExtent; // the map of the reloaded game
        bool zoomTicked;
        int32_t viewLeft;
        int16_t stageAfter;
        bool biggestEnabled;
    };
    // The zoomed window has ViewLeft 100 and BiggestBorders disabled before the reload.
    const Case cases[] = {
        {"zoomed, same size", 1, 0, 6000, true, 100, 0, false},
        {"zoomed, other size", 1, 0, 5000, false, 0, 0, true},
        {"armed, same size", 1, 1, 6000, true, 0, 1, true},
        {"first corner placed, same size", 1, 2, 6000, true, 0, 1, true},
        {"full view", 0, 0, 6000, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        // The window before the reload has an extent of 6000 in every case; only the new window's
        // size varies.
        MainWindowState before = windowWithMap(6000);
        before.buttons.ticked[ov::Owned] = true;
        before.buttons.ticked[ov::DisplayHVN] = true;
        before.buttons.ticked[ov::ZoomIn] = c.zoomArmed != 0;
        before.view.ZoomArmed = c.zoomArmed;
        before.view.ZoomStage = c.zoomStage;
        // A finished zoom is the only state with a view of its own, here 100 to 600, and with
        // BiggestBorders switched off, so these are set just for it.
        if (c.zoomStage == 0 && c.zoomArmed) {
            before.view.ViewLeft = 100;
            before.view.ViewRight = 600;
            before.view.MapScale = 20;
            before.buttons.enabled[ov::BiggestBorders] = false;
        }
        // While the second corner is awaited all buttons are disabled. The check on Owned at the
        // end shows that this state is not carried over to the new window.
        if (c.zoomStage == 2)
            before.buttons.enabled.fill(false);
        OverlaySnapshot snapshot = TakeOverlaySnapshot(before);
        // The generation: a fresh full view, nothing ticked, everything enabled.
        MainWindowState after = windowWithMap(c.newExtent);
        // The return value asks for a redraw; it is true in every case because Owned and
        // DisplayHVN were ticked, even in the full view.
        EXPECT_TRUE(RestoreOverlays(after, snapshot)) << c.name;
        EXPECT_TRUE(after.buttons.ticked[ov::Owned]) << c.name;
        EXPECT_TRUE(after.buttons.ticked[ov::DisplayHVN]) << c.name;
        EXPECT_EQ(after.buttons.ticked[ov::ZoomIn], c.zoomTicked) << c.name;
        EXPECT_EQ(after.view.ViewLeft, c.viewLeft) << c.name;
        EXPECT_EQ(after.view.ZoomStage, c.stageAfter) << c.name;
        EXPECT_EQ(after.view.ZoomArmed, c.zoomTicked ? 1 : 0) << c.name;
        EXPECT_EQ(after.view.MapExtent, c.newExtent) << c.name;
        EXPECT_EQ(after.buttons.enabled[ov::BiggestBorders], c.biggestEnabled) << c.name;
        EXPECT_TRUE(after.buttons.enabled[ov::Owned]) << c.name;
    }
}

// The counterpart of the test above: with an empty snapshot the restore changes no tick and
// returns false, so the caller can spare the drawing.
TEST(RestoreOverlays, NothingTickedNeedsNoRedraw) {
    MainWindowState before = windowWithMap(6000);
    MainWindowState after = windowWithMap(6000);
    EXPECT_FALSE(RestoreOverlays(after, TakeOverlaySnapshot(before)));
    EXPECT_EQ(after.buttons.ticked, before.buttons.ticked);
}

} // namespace
} // namespace halvorn
