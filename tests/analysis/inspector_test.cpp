/*
 * Checks the texts InspectPlanet builds for one planet, and the slice angles and colours
 * MineralPie computes from three mineral cells. Game supplies a program state, a window with one
 * planet and two races; a test fills cells of that planet, calls inspect() and compares the
 * captions. Captions are a result of the state at the time of the call, so a test that changes a
 * cell has to inspect again.
 */
#include "analysis/inspector.h"
#include "common/loaded_game.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace halvorn {
namespace {

// Both races share gravity and radiation ranges, but race 2 tolerates only up to 50 C against 100
// C for race 1, so one temperature can suit one and not the other. Races are numbered from 1, as
// in the loop, while planets are indexed from 0.
struct Game {
    ProgramState program;
    MainWindowState window;
    Game() {
        window.loadedGame.emplace().ReportFormat = FormatPerPlayer;
        window.RaceCount = 2;
        window.planets.resize(1);
        for (int r = 1; r <= 2; ++r) {
            program.races(field::RaceName, r) = Cell::text("R" + std::to_string(r));
            program.races(field::MinGrav, r) = Cell::dbl(0.5);
            program.races(field::MaxGrav, r) = Cell::dbl(2);
            program.races(field::MinTemp, r) = Cell::dbl(-100);
            program.races(field::MaxTemp, r) = Cell::dbl(r == 1 ? 100 : 50);
            program.races(field::MinRad, r) = Cell::dbl(20);
            program.races(field::MaxRad, r) = Cell::dbl(80);
        }
    }
    // The reference points into window.planets and would dangle if a test resized that vector.
    PlanetRow& planet() { return window.planets[0]; }
    InspectorCaptions inspect() { return InspectPlanet(program, window, 0); }
};

TEST(Inspector, ReportCaptions) {
    Game game;
    PlanetRow& p = game.planet();
    p[col::Name] = Cell::text("Kent");
    p[col::Owner] = Cell::text("");
    p[col::Starbase] = Cell::text("None");
    p[col::AgeText] = Cell::text(" 3 years old");
    p[col::Population] = Cell::text("Uninhabited");
    p[col::Hab] = Cell::dbl(-12);
    p[col::SOI] = Cell::dbl(45.9);
    p[col::Score] = Cell::int32(7);
    p[col::IronMR] = Cell::text("Remote");
    p[col::BoraMR] = Cell::text("12");
    p[col::IronMC] = Cell::text("Unknown");
    p[col::StoredGerm] = Cell::text("300");
    // An empty owner reads "None", the age loses its leading blank, and 45.9 is cut to 45, not
    // rounded. "Remote" in the iron cell speaks for all three minerals, so the 12 for boranium
    // does not appear.
    InspectorCaptions c = game.inspect();
    EXPECT_EQ(c.PlanetName, "Kent");
    EXPECT_EQ(c.Owner, "None");
    EXPECT_EQ(c.ReportAge, "3 years old");
    EXPECT_EQ(c.HabValue, "-12%");
    EXPECT_EQ(c.SOI, "45 l.y.");
    EXPECT_EQ(c.StarsScore, "7");
    EXPECT_EQ(c.MR, (std::array<std::string, 3>{"Remote ", "Remote ", "Remote "}));
    EXPECT_EQ(c.MC[0], "Unknown ");
    EXPECT_EQ(c.Stored[2], "300 ");

    // Only the exact spelling "Remote" covers all three. In lower case it is ordinary text, each
    // mineral shows its own cell, and the empty third one leaves just the trailing blank.
    p[col::IronMR] = Cell::text("remote");
    EXPECT_EQ(game.inspect().MR, (std::array<std::string, 3>{"remote ", "12 ", " "}));
    // Without an age the planet counts as unexplored, and its habitability turns to "?%" although
    // the Hab cell still holds -12.
    p[col::AgeText] = Cell();
    c = game.inspect();
    EXPECT_EQ(c.ReportAge, "Unexplored");
    EXPECT_EQ(c.HabValue, "?%");
}

TEST(Inspector, HabitabilityForEveryRace) {
    Game game;
    PlanetRow& p = game.planet();
    p[col::Grav] = Cell::text("1.00g");
    // The literal is split because a hex escape takes in every hex digit that follows, and C is
    // one.
    p[col::Temp] = Cell::text("75\xB0"
                              "C");
    p[col::Rad] = Cell::text("50mR");
    p[col::OrigGrav] = Cell::text("2.00g");
    InspectorCaptions c = game.inspect();
    EXPECT_EQ(c.Current[0], "1.00g");
    EXPECT_EQ(c.Original[0], "2.00g");
    ASSERT_TRUE(c.RaceHab.has_value());
    // Race 1: factors 1, (100 - 75) / 100 and 1 give 75; race 2 lies outside at 75 C.
    EXPECT_EQ((*c.RaceHab)[0], "75%");
    // Race 2 has its centre at -25 C, so 75 C gives (50 - 75) / 75, a negative factor. Only the
    // sign and the percent ending are checked.
    EXPECT_EQ((*c.RaceHab)[1].back(), '%');
    EXPECT_EQ((*c.RaceHab)[1].front(), '-');
    // RaceHab counts from 0, so this is the slot after the second and last race; it stays empty.
    EXPECT_EQ((*c.RaceHab)[2], "");

    // An unknown gravity shows as "0%" for existing races, although PlanetHabEstimate returns no
    // value for it.
    p[col::Grav] = Cell::text("Unknown");
    c = game.inspect();
    EXPECT_EQ((*c.RaceHab)[0], "0%");
    EXPECT_EQ((*c.RaceHab)[1], "0%");
}

TEST(Inspector, OldReportsHaveNoEnvironment) {
    Game game;
    game.window.loadedGame->ReportFormat = FormatOldReport;
    // The gravity cell is filled on purpose: the format alone must make the captions unavailable.
    game.planet()[col::Grav] = Cell::text("1.00g");
    InspectorCaptions c = game.inspect();
    EXPECT_EQ(c.Current, (std::array<std::string, 3>{"Unavailable", "Unavailable", "Unavailable"}));
    EXPECT_EQ(c.Original[2], "Unavailable");
    EXPECT_FALSE(c.RaceHab.has_value());
}

using test::LoadedGameOfFormat;

TEST(Inspector, TheLoadedGameDecidesWhetherThereIsAnEnvironment) {
    struct Case {
        std::optional<int16_t> loaded; // the loaded game's format; nullopt: none loaded
        int16_t selected;              // the format of the map chosen in the dialog since
        bool unavailable;
    };
    // In three rows the two formats lead to different answers, so reading the selected one instead
    // of the loaded one would fail. With no game loaded the environment is still shown.
    const Case cases[] = {
        {FormatPerPlayer, FormatOldReport, false},
        {FormatOldReport, FormatPerPlayer, true},
        {FormatOldReport, FormatOldReport, true},
        {std::nullopt, FormatOldReport, false},
    };
    for (const Case& c : cases) {
        Game game;
        game.window.loadedGame = LoadedGameOfFormat(c.loaded);
        game.program.ReportFormat = c.selected;
        game.planet()[col::Grav] = Cell::text("1.00g");
        InspectorCaptions captions = game.inspect();
        EXPECT_EQ(captions.Current[0], c.unavailable ? "Unavailable" : "1.00g") << c.selected;
        EXPECT_EQ(captions.RaceHab.has_value(), !c.unavailable) << c.selected;
    }
}

TEST(Inspector, MineralPieAngles) {
    auto pie = MineralPie(Cell::text("1"), Cell::text("1"), Cell::text("2"));
    ASSERT_TRUE(pie.has_value());
    // The angles have to be built with this same seven-decimal pi. A more exact one would move 360
    // degrees by about 5e-6, far beyond the tolerance of 1e-9.
    auto degrees = [](double radians) { return radians * 180 / 3.1415927; };
    // The shares 1, 1 and 2 of 4 end at 90, 180 and 360 degrees. The first slice is expected to
    // start at 1 degree, not 0, without moving its end.
    EXPECT_NEAR(degrees((*pie)[0].start), 1, 1e-9);
    EXPECT_NEAR(degrees((*pie)[0].end), 90, 1e-9);
    EXPECT_NEAR(degrees((*pie)[1].end), 180, 1e-9);
    EXPECT_NEAR(degrees((*pie)[2].start), 180, 1e-9);
    EXPECT_NEAR(degrees((*pie)[2].end), 360, 1e-9);
    EXPECT_EQ((*pie)[0].fill, (Rgb{0, 0, 255}));
    EXPECT_EQ((*pie)[1].fill, (Rgb{0, 255, 0}));
    EXPECT_EQ((*pie)[2].fill, (Rgb{255, 255, 0}));

    EXPECT_FALSE(MineralPie(Cell::text("0"), Cell::text("0"), Cell::text("0")));
    // Text that is no number, an empty cell and a negative amount leave nothing to draw.
    EXPECT_FALSE(MineralPie(Cell::text("Unknown"), Cell(), Cell::text("-5")));
    EXPECT_FALSE(MineralPie(Cell::text("0.2"), Cell::text("0.2"), Cell())); // shares round to 0
    auto partial = MineralPie(Cell::text("Unknown"), Cell::text("30"), Cell::text("10"));
    ASSERT_TRUE(partial.has_value());
    // The unknown amount counts as 0, so 30 of 40 ends at 270 degrees.
    EXPECT_NEAR(degrees((*partial)[1].end), 270, 1e-9);
}

} // namespace
} // namespace halvorn
