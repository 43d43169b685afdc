/*
 * Checks the empire statistics window: which race it shows, how totals and averages read, how
 * typing in the combo box picks a race and how a click on a range value edits it. StatGame builds
 * a small planet table, derives the race table from it and supplies the hooks that answer and note
 * the window's questions and messages. The window works on the same race table, so tests read the
 * results of an edit from there. A StatGame has to be complete before the window is made, because
 * the opening race is chosen then, and has to outlive it.
 */
#include "analysis/hab_ranges.h"
#include "generation/generate.h"
#include "ui/empire_stat_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

struct PlanetSpec {
    std::string owner;
    std::string population;
    std::string iron;
};

// "Hobbits" (the user's race) own three planets, the race "Ærøans" (a Windows-1252 name)
// two; both with the hab ranges 0.5 to 2 g, -40 to 60 C and 10 to 70 mR.
struct StatGame {
    ProgramState program;
    MainWindowState window;
    // Given to every question the window asks; while it is empty, an edit changes nothing.
    QString answer;
    struct Asked {
        QString prompt, title, defaultText;
    };
    std::vector<Asked> asked;
    std::vector<QString> messages;

    StatGame() {
        // Hobbits get 250000 + 245000 + 100000 = 595000 people and 1000 iron; the other race gets
        // 1000 people and 1500 + 2000 = 3500 iron, as "Uninhabited" adds nothing. The population
        // of exactly 245000 tests the limit for major planets. The fourth planet has no owner and
        // so belongs to no race.
        const std::vector<PlanetSpec> specs = {{"Hobbits", "250000", "1000"},
                                               {"\xC6r\xF8"
                                                "ans",
                                                "Uninhabited", "1500"},
                                               {"Hobbits", "245000", "0"},
                                               {"", "Uninhabited", "Unknown"},
                                               {"\xC6r\xF8"
                                                "ans",
                                                "1000", "2000"},
                                               {"Hobbits", "100000", "0"}};
        window.planets.resize(specs.size());
        for (std::size_t i = 0; i < specs.size(); ++i) {
            window.planets[i][col::Owner] = Cell::text(specs[i].owner);
            window.planets[i][col::Population] = Cell::text(specs[i].population);
            window.planets[i][col::StoredIron] = Cell::text(specs[i].iron);
        }
        window.PlanetCount = static_cast<int32_t>(specs.size());
        // Must come before ComputeRaceTotals, which needs the race list and the RaceCount set
        // here. Races count from 1: Hobbits are 1 and the others 2.
        ListRaces(window.planets, program.races, window.RaceCount);
        ComputeRaceTotals(window.planets, program.races, window.RaceCount);
        for (int race = 1; race <= window.RaceCount; ++race) {
            // Minimum and maximum of gravity, temperature and radiation, in the order of the
            // fields. The six fields from MinGrav to MaxRad must follow one another, since k -
            // MinGrav is the index into this array.
            const double bounds[] = {0.5, 2, -40, 60, 10, 70};
            for (int k = field::MinGrav; k <= field::MaxRad; ++k)
                program.races(k, race) = Cell::dbl(bounds[k - field::MinGrav]);
        }
        window.OwnRaceName = "Hobbits";
    }

    // The hooks hold a pointer to this object, so it must stay in place while a window uses them.
    // answer is read when a question is asked, not when the hooks are made.
    EmpireStatHooks hooks() {
        return {[this](const QString& prompt, const QString& title, const QString& defaultText) {
                    asked.push_back({prompt, title, defaultText});
                    return answer;
                },
                [this](const QString& text) { messages.push_back(text); }};
    }
};

// The literal is split because a hex escape takes in every hex digit after it and would swallow
// the a.
const QString Aeroans = QString::fromUtf8("\xC3\x86r\xC3\xB8"
                                          "ans");

// Collects the value labels along with the captions, at any depth, so a caller can look for a text
// but not expect an exact list.
std::vector<QString> AllLabelTexts(const QWidget& window) {
    std::vector<QString> texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts.push_back(label->text());
    return texts;
}

TEST(EmpireStatWindow, ShowsEveryCaptionOfTheLayout) {
    StatGame game;
    EmpireStatWindow stats(game.program, game.window, game.hooks());
    EXPECT_EQ(stats.windowTitle(), QStringLiteral("Empire Statistics"));
    EXPECT_EQ(stats.OK()->text(), QStringLiteral("Close"));
    std::vector<QString> texts = AllLabelTexts(stats);
    // Whole texts are compared, so a changed word or a lost colon fails, while labels beyond this
    // list are allowed.
    for (const char* caption :
         {"Select an Empire:", "Total Planets:", "Major Planets:", "Territory:", "Total:",
          "Average:", "Population:", "Mines:", "Factories:", "Resources:", "Ironium (k):",
          "Boranium (k):", "Germanium (k):", "Low:", "High:", "Gravity:", "Temperature:",
          "Radiation:",
          "Estimated Hab ranges calculated from supplied data. Click on a value to change. This "
          "effects the estimated hab % display/calculations."})
        EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromLatin1(caption)), texts.end())
            << caption;
    EXPECT_EQ(stats.Combo1()->toolTip(), QStringLiteral("Select an Empire"));
    EXPECT_EQ(stats.ShowData(field::MajorPlanets)->toolTip(),
              QStringLiteral("Planets with a population more then 245000"));
    EXPECT_EQ(stats.ShowData(field::Territory)->toolTip(), QStringLiteral("Total Territory in ly"));
}

TEST(EmpireStatWindow, OpensWithTheUsersRaceShown) {
    StatGame game;
    EmpireStatWindow stats(game.program, game.window, game.hooks());
    ASSERT_EQ(stats.Combo1()->count(), 2);
    EXPECT_EQ(stats.Combo1()->itemText(0), QStringLiteral("Hobbits"));
    EXPECT_EQ(stats.Combo1()->itemText(1), Aeroans);
    EXPECT_EQ(stats.Combo1()->currentText(), QStringLiteral("Hobbits"));
    EXPECT_EQ(stats.SelectedRace(), 1);
    EXPECT_EQ(stats.ShowData(field::TotalPlanets)->text(), QStringLiteral("3"));
    // Only the planet with 250000 people counts; 245000 is not above the limit.
    EXPECT_EQ(stats.ShowData(field::MajorPlanets)->text(), QStringLiteral("1"));
    EXPECT_EQ(stats.ShowData(field::TotalPopulation)->text(), QStringLiteral("595000"));
    // 595000 / 3 = 198333.33, shown without the fraction.
    EXPECT_EQ(stats.AvgData(0)->text(), QStringLiteral("198333"));
    // Minerals are shown in thousands: 1000 reads as 1, and its average over three planets, 1 / 3,
    // is cut to three decimals.
    EXPECT_EQ(stats.ShowData(field::TotalIron)->text(), QStringLiteral("1"));
    EXPECT_EQ(stats.AvgData(4)->text(), QStringLiteral("0.333"));
    EXPECT_EQ(stats.ShowData(field::MinGrav)->text(), QStringLiteral("0.5"));
    EXPECT_EQ(stats.ShowData(field::MaxRad)->text(), QStringLiteral("70"));
}

TEST(EmpireStatWindow, SelectingARaceShowsItAndAnUnknownNameKeepsIt) {
    StatGame game;
    EmpireStatWindow stats(game.program, game.window, game.hooks());
    stats.Combo1()->setCurrentIndex(1);
    EXPECT_EQ(stats.SelectedRace(), 2);
    EXPECT_EQ(stats.ShowData(field::TotalPlanets)->text(), QStringLiteral("2"));
    // 3500 reads as 3.5, and over two planets the average is 1.75. The population average is 1000
    // / 2 = 500, although one of the two planets is uninhabited.
    EXPECT_EQ(stats.ShowData(field::TotalIron)->text(), QStringLiteral("3.5"));
    EXPECT_EQ(stats.AvgData(4)->text(), QStringLiteral("1.75"));
    EXPECT_EQ(stats.AvgData(0)->text(), QStringLiteral("500"));

    // The box keeps the unknown name while the figures stay with race 2. The exact name of a race
    // typed afterwards switches to it without a pick from the list.
    stats.Combo1()->setEditText(QStringLiteral("Nobody"));
    EXPECT_EQ(stats.SelectedRace(), 2);
    EXPECT_EQ(stats.ShowData(field::TotalIron)->text(), QStringLiteral("3.5"));
    EXPECT_EQ(stats.AvgData(4)->text(), QStringLiteral("1.75"));
    stats.Combo1()->setEditText(QStringLiteral("Hobbits"));
    EXPECT_EQ(stats.AvgData(0)->text(), QStringLiteral("198333"));
}

TEST(EmpireStatWindow, TypingANameOfNoRaceKeepsTheRaceChosenWhateverWasCompleted) {
    struct Case {
        int chosenIndex;      // the item chosen before typing (0: the own race at opening)
        const char* typed;    // typed over the whole text
        const char* thenKeys; // after a Return key when not null
        int race;             // the race shown afterwards
        const char* text;     // the box's text afterwards
    };
    // Letters typed so far may be completed to a race, which is then shown, but only until the
    // text stops matching. For "Nobody" the N shows race 2, and at the b the window goes back to
    // race 1, chosen before. In the row with "x", Return has already made Nomads the choice, so
    // the extra letter falls back to race 2 and not to race 1.
    const Case cases[] = {
        {0, "Nobody", nullptr, 1, "Nobody"}, // "N" was completed to "Nomads" on the way
        {0, "N", nullptr, 2, "Nomads"},      // a completion shows the race it names
        {0, "Nomads", nullptr, 2, "Nomads"}, // typed in full
        {0, "N", "x", 2, "Nomadsx"},         // Return took the completion as the choice
        {1, "Hobbitz", nullptr, 2, "Hobbitz"}, {1, "Hob", nullptr, 1, "Hobbits"},
    };
    for (const Case& c : cases) {
        StatGame game;
        // Renames race 2 so that an N has something to complete to. This happens before the window
        // is made, as the combo box is filled from this table, and after the totals, which stay as
        // they were.
        game.program.races(field::RaceName, 2) = Cell::text("Nomads");
        EmpireStatWindow stats(game.program, game.window, game.hooks());
        stats.show();
        stats.activateWindow();
        // Key events and completion need a window that is active and has the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&stats));
        QComboBox* combo = stats.Combo1();
        if (c.chosenIndex != 0)
            combo->setCurrentIndex(c.chosenIndex);
        combo->setFocus();
        // With the old name selected the first key replaces it; otherwise the keys would be added
        // to that name.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, QString::fromLatin1(c.typed));
        if (c.thenKeys != nullptr) {
            QTest::keyClick(combo, Qt::Key_Return);
            QTest::keyClicks(combo, QString::fromLatin1(c.thenKeys));
        }
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.text)) << c.typed;
        EXPECT_EQ(stats.SelectedRace(), c.race) << c.typed;
        // The planet count and the population average differ between the two races, so they show
        // that the figures follow SelectedRace() and not the text in the box.
        EXPECT_EQ(stats.ShowData(field::TotalPlanets)->text(),
                  c.race == 1 ? QStringLiteral("3") : QStringLiteral("2"))
            << c.typed;
        EXPECT_EQ(stats.AvgData(0)->text(),
                  c.race == 1 ? QStringLiteral("198333") : QStringLiteral("500"))
            << c.typed;
    }
}

TEST(EmpireStatWindow, ACompletionBeforeAnyRaceWasShownGoesBackToTheBlanks) {
    StatGame game;
    // Matches no race, so the window opens with none chosen and a later fallback has no race to
    // return to.
    game.window.OwnRaceName = "Nobody";
    EmpireStatWindow stats(game.program, game.window, game.hooks());
    stats.show();
    stats.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&stats));
    QComboBox* combo = stats.Combo1();
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, QStringLiteral("H"));
    ASSERT_EQ(combo->currentText(), QStringLiteral("Hobbits"));
    EXPECT_EQ(stats.ShowData(field::TotalPlanets)->text(), QStringLiteral("3"));
    // The completed rest "obbits" is still selected, so these keys replace it and the text becomes
    // "Hermit". No race has that name, and the window returns to the state without a race, which
    // is number 0.
    QTest::keyClicks(combo, QStringLiteral("ermit"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Hermit"));
    EXPECT_EQ(stats.SelectedRace(), 0);
    EXPECT_EQ(stats.ShowData(field::TotalPlanets)->text(), QStringLiteral(""));
    for (int i = 0; i < AverageCount; ++i)
        EXPECT_EQ(stats.AvgData(i)->text(), QStringLiteral("Average")) << i;
}

TEST(EmpireStatWindow, WithoutARaceShownNothingFailsAndTheAveragesReadAverage) {
    struct Case {
        const char* ownRace;
        int32_t raceCount;
    };
    // One case has no races at all; the other has two, but the user's name is not among them. Both
    // must open with race 0.
    for (Case c : {Case{"", 0}, Case{"Nobody", 2}}) {
        StatGame game;
        game.window.OwnRaceName = c.ownRace;
        game.window.RaceCount = c.raceCount;
        EmpireStatWindow stats(game.program, game.window, game.hooks());
        EXPECT_EQ(stats.SelectedRace(), 0);
        EXPECT_EQ(stats.Combo1()->count(), c.raceCount);
        for (int i = 0; i < AverageCount; ++i)
            EXPECT_EQ(stats.AvgData(i)->text(), QStringLiteral("Average")) << c.ownRace;
        EXPECT_EQ(stats.ShowData(field::TotalPlanets)->text(), QStringLiteral(""));
        // With no race shown there is no bound to change, so the click must not ask anything.
        QTest::mouseClick(stats.ShowData(field::MinGrav), Qt::LeftButton);
        EXPECT_TRUE(game.asked.empty());
    }
}

TEST(EmpireStatWindow, AClickOnARangeValueAsksForTheNewBound) {
    StatGame game;
    EmpireStatWindow stats(game.program, game.window, game.hooks());
    // Race 2 is not the user's own, so the name in the prompts shows that the edit goes to the
    // race on display. Its accented name also has to arrive decoded.
    stats.Combo1()->setCurrentIndex(1);
    struct Case {
        int k;
        const char* prompt;
        const char* defaultText;
    };
    const Case cases[] = {
        {field::MinGrav, "Enter New Minimum Gravity Value for ", "0.5"},
        {field::MaxTemp, "Enter New Maximum Temperature Value for ", "60"},
        {field::MinRad, "Enter New Minimum Radiation Value for ", "10"},
    };
    // answer stays empty here, so the clicks leave the bounds alone and each default text is the
    // value set by StatGame.
    for (const Case& c : cases) {
        game.asked.clear();
        QTest::mouseClick(stats.ShowData(c.k), Qt::LeftButton);
        ASSERT_EQ(game.asked.size(), 1u) << c.k;
        EXPECT_EQ(game.asked[0].prompt, QString::fromLatin1(c.prompt) + Aeroans);
        EXPECT_EQ(game.asked[0].title, QStringLiteral("Enter New Value"));
        EXPECT_EQ(game.asked[0].defaultText, QString::fromLatin1(c.defaultText));
    }
}

TEST(EmpireStatWindow, OnlyALeftClickOnARangeValueEdits) {
    StatGame game;
    EmpireStatWindow stats(game.program, game.window, game.hooks());
    // Clicks every shown value except the six range bounds, which are the only ones that may be
    // edited.
    for (int k = FirstShownField; k <= LastShownField; ++k)
        if (k < field::MinGrav || k > field::MaxRad)
            QTest::mouseClick(stats.ShowData(k), Qt::LeftButton);
    QTest::mouseClick(stats.ShowData(field::MinGrav), Qt::RightButton);
    for (int i = 0; i < AverageCount; ++i)
        QTest::mouseClick(stats.AvgData(i), Qt::LeftButton);
    EXPECT_TRUE(game.asked.empty());
}

TEST(EmpireStatWindow, RangeEditsAreStoredOrRefused) {
    struct Case {
        int k;
        QString answer;
        const char* shown; // the value's text afterwards
        double stored;     // the race's field afterwards
        bool refused;
    };
    // Gravity is rounded to two decimals before it is compared: 2.004 becomes 2, which equals the
    // maximum and is taken. 0.1 and 9 are refused although they keep minimum and maximum in order,
    // so gravity has outer limits as well. A refused value leaves the old one in place and gives a
    // message; an empty answer also keeps it, but silently.
    const Case cases[] = {
        {field::MinGrav, QStringLiteral("1.237"), "1.24", 1.24, false},
        {field::MinGrav, QStringLiteral("1.25"), "1.25", 1.25, false},
        {field::MinGrav, QStringLiteral("0.1"), "0.5", 0.5, true},
        {field::MinGrav, QStringLiteral("2.004"), "2", 2, false}, // equal to the maximum
        {field::MaxGrav, QStringLiteral("9"), "2", 2, true},
        {field::MinTemp, QStringLiteral("60"), "60", 60, false},
        {field::MinTemp, QStringLiteral("abc"), "0", 0, false}, // read as 0
        {field::MaxRad, QStringLiteral("5"), "70", 70, true},   // below the minimum
        {field::MinRad, QString(), "10", 10, false},            // empty, as when cancelled
    };
    for (const Case& c : cases) {
        StatGame game;
        game.answer = c.answer;
        EmpireStatWindow stats(game.program, game.window, game.hooks());
        QTest::mouseClick(stats.ShowData(c.k), Qt::LeftButton);
        EXPECT_EQ(stats.ShowData(c.k)->text(), QString::fromLatin1(c.shown)) << c.k;
        // The window opens on the user's race, so the edit has to land in race 1.
        EXPECT_DOUBLE_EQ(game.program.races(c.k, 1).Val(), c.stored) << c.k;
        if (c.refused) {
            ASSERT_EQ(game.messages.size(), 1u);
            EXPECT_EQ(game.messages[0], QString::fromLatin1(RangeEditRefusal));
        } else {
            EXPECT_TRUE(game.messages.empty()) << c.k;
        }
    }
}

TEST(EmpireStatWindow, AnEditLastsAfterTheWindowIsClosed) {
    StatGame game;
    game.answer = QStringLiteral("-10");
    {
        // The inner scope destroys the first window, so the second can find the new bound only in
        // the race table.
        EmpireStatWindow stats(game.program, game.window, game.hooks());
        stats.show();
        QTest::mouseClick(stats.ShowData(field::MinTemp), Qt::LeftButton);
        QTest::mouseClick(stats.OK(), Qt::LeftButton);
        EXPECT_FALSE(stats.isVisible());
        EXPECT_EQ(stats.result(), QDialog::Accepted);
    }
    EmpireStatWindow again(game.program, game.window, game.hooks());
    EXPECT_EQ(again.ShowData(field::MinTemp)->text(), QStringLiteral("-10"));
    // The answer was typed as text but has to be stored as a number, like the bounds it replaces.
    EXPECT_EQ(game.program.races(field::MinTemp, 1).kind(), Cell::Kind::Double);
}

} // namespace
} // namespace halvorn
