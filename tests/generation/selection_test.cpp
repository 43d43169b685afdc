#include "generation/selection.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace halvorn {
namespace {

namespace fs = std::filesystem;

class SelectionTest : public ::testing::Test {
protected:
    fs::path folder;
    ProgramState program;
    FileDialogState dialog;

    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("halvorn-selection-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void touch(const std::string& name) { std::ofstream(folder / name) << "header\r\n"; }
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
        bool found = p == 1 || p == 3;
        EXPECT_EQ(dialog.rows[p].checkVisible, found) << p;
        EXPECT_EQ(program.PlayerFiles[p].selected, found ? "1" : "0") << p;
        EXPECT_EQ(program.PlayerFiles[p].path, found ? path("Game.P" + std::to_string(p)) : "");
    }
    EXPECT_EQ(dialog.rows[3].caption, "Game.P3");
    EXPECT_TRUE(dialog.rows[1].optionSelected);
    EXPECT_EQ(program.MapFilePath, path("Game.map"));
    EXPECT_EQ(program.AnnotationPath, path("Game.HVN"));
    EXPECT_EQ(program.LastFolder, folder.string());
}

TEST_F(SelectionTest, FileNamesMatchWithoutRegardToCase) {
    touch("game.p2");
    touch("GAME.P10");
    touch("game.hvn");
    EXPECT_EQ(choose("Game.MAP"), "");
    EXPECT_EQ(program.OwnRace, 2);
    EXPECT_EQ(program.PlayerFiles[2].path, path("game.p2"));
    EXPECT_EQ(program.PlayerFiles[10].path, path("GAME.P10"));
    EXPECT_EQ(program.AnnotationPath, path("game.hvn"));
}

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
    EXPECT_EQ(program.PlayerFiles[1].year, "2405");
    EXPECT_FALSE(dialog.rows[2].checkVisible);
    EXPECT_TRUE(ConfirmSelection(program, dialog).empty());
}

TEST_F(SelectionTest, MatchingFilesThatAreNoReportListNothing) {
    touch("Game.PX");
    EXPECT_EQ(choose(), "");
    EXPECT_EQ(program.OwnRace, 0);
    for (int p = 1; p <= MaxPlayers; ++p)
        EXPECT_FALSE(dialog.rows[p].checkVisible);
    EXPECT_EQ(ConfirmSelection(program, dialog),
              std::vector<std::string>{"No planet files selected"});
}

TEST_F(SelectionTest, NoReportAtAllAfterAListedGameKeepsTheOldRows) {
    EXPECT_EQ(choose("Lonely.map"), "No Player files found for this map");
    EXPECT_TRUE(dialog.confirmEnabled);
    EXPECT_EQ(ConfirmSelection(program, dialog),
              std::vector<std::string>{"No planet files selected"});

    touch("Game.P1");
    EXPECT_EQ(choose(), "");
    EXPECT_EQ(choose("Lonely.map"), "No Player files found for this map");
    EXPECT_EQ(program.MapFilePath, path("Lonely.map"));
    EXPECT_EQ(program.AnnotationPath, path("Lonely.HVN"));
    EXPECT_TRUE(dialog.rows[1].checkVisible);
    EXPECT_TRUE(ConfirmSelection(program, dialog).empty());
    EXPECT_EQ(program.PlayerFiles[1].path, path("Game.P1"));
}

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
        choose();
        dialog.gameYearText = c.gameYear;
        dialog.rows[3].yearText = c.year3;
        std::vector<std::string> messages = ConfirmSelection(program, dialog);
        if (*c.message == 0) {
            EXPECT_TRUE(messages.empty()) << c.gameYear << "/" << c.year3;
            EXPECT_EQ(program.DialogCancelled, 0);
            EXPECT_EQ(program.PlayerFiles[3].year, *c.year3 ? c.year3 : c.gameYear);
            EXPECT_EQ(program.PlayerFiles[1].year, c.gameYear);
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
        }
    }
    EXPECT_EQ(program.GameYear, 2410);
}

TEST_F(SelectionTest, UntickingTheOwnRaceIsRefusedAndResetsTheRows) {
    touch("Game.P1");
    touch("Game.P2");
    choose();
    SelectOwnRace(program, dialog, 2);
    ToggleReport(program, dialog, 2);
    EXPECT_EQ(program.PlayerFiles[2].selected, "0");
    EXPECT_FALSE(dialog.rows[2].ticked);
    EXPECT_EQ(ConfirmSelection(program, dialog),
              std::vector<std::string>{
                  "You have not included the datafile you have selected as your race"});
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
    EXPECT_EQ(program.PlayerFiles[2].path, "");
    EXPECT_TRUE(ConfirmSelection(program, dialog).empty());
}

TEST_F(SelectionTest, ChangingFolderBlanksTheGameFolderAndCancelIsRemembered) {
    touch("Game.P1");
    choose();
    ChangeDialogFolder(program, dialog, "/elsewhere");
    EXPECT_EQ(program.GameFolder, " ");
    CancelSelection(program);
    EXPECT_EQ(program.DialogCancelled, 1);
}

} // namespace
} // namespace halvorn
