/*
 * The tests drive the dialog through its sliders and OK button, then compare three places that
 * must agree: the sliders, the preview pixels and the colour table in ProgramState. A colour is
 * loaded by editSwatch, changed by the sliders, and reaches the table when OK is clicked. Swatches
 * count from 0 while their table entries start at 1, so swatch 4 edits RaceColours[5].
 */
#include "analysis/race_colours.h"
#include "ui/picture_box.h"
#include "ui/race_colour_dialog.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace halvorn {
namespace {

class RaceColourDialogTest : public ::testing::Test {
  protected:
    ProgramState program;
    void SetUp() override { program.RaceColours = DefaultRaceColours(); }

    // Moves the sliders one after another, so the dialog passes through mixed colours on the way;
    // check its state after all three are set.
    static void setSliders(RaceColourDialog& dialog, Rgb colour) {
        dialog.RedSlide()->setValue(colour.red);
        dialog.GreenSlide()->setValue(colour.green);
        dialog.BlueSlide()->setValue(colour.blue);
    }
    static Rgb sliders(const RaceColourDialog& dialog) {
        return {dialog.RedSlide()->value(), dialog.GreenSlide()->value(),
                dialog.BlueSlide()->value()};
    }
    static int previewPixelsOf(const RaceColourDialog& dialog, Rgb colour) {
        QImage image = dialog.Picture1()->image();
        // The mask drops the alpha byte on both sides, so pixels are matched by red, green and
        // blue alone.
        QRgb wanted = qRgb(colour.red, colour.green, colour.blue) & 0xffffff;
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xffffff) == wanted ? 1 : 0;
        return count;
    }
};

TEST_F(RaceColourDialogTest, OkNeedsABrightEnoughColour) {
    RaceColourDialog dialog(program);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit race colour"));
    struct Case {
        Rgb colour;
        bool accepted;
    };
    // The cases sit on both sides of a limit on the sum of the channels: 191 is refused, while 192
    // is accepted both as 64+64+64 and as blue alone.
    const Case cases[] = {
        {{60, 60, 60}, false}, {{64, 64, 64}, true}, {{191, 0, 0}, false},
        {{0, 0, 192}, true},   {{0, 0, 0}, false},   {{255, 255, 255}, true},
    };
    for (const Case& c : cases) {
        setSliders(dialog, c.colour);
        EXPECT_EQ(dialog.butOK()->isEnabled(), c.accepted)
            << c.colour.red << "," << c.colour.green << "," << c.colour.blue;
        EXPECT_GT(previewPixelsOf(dialog, c.colour), 50);
    }
}

TEST_F(RaceColourDialogTest, OpensWithThePresentColourAndItsOkStateTheFirstTime) {
    // The sum is 90, too dark for OK, so the button must be disabled by opening alone, without a
    // slider being touched by the test.
    program.RaceColours[5] = {20, 30, 40};
    RaceColourDialog dialog(program);
    dialog.editSwatch(4);
    EXPECT_EQ(sliders(dialog), (Rgb{20, 30, 40}));
    EXPECT_FALSE(dialog.butOK()->isEnabled());
    EXPECT_GT(previewPixelsOf(dialog, {20, 30, 40}), 50);
    EXPECT_EQ(dialog.swatchIndex(), 4);
}

TEST_F(RaceColourDialogTest, ReopeningShowsTheStoredColourNotTheAbandonedEdit) {
    RaceColourDialog dialog(program);
    dialog.editSwatch(0);
    EXPECT_TRUE(dialog.butOK()->isEnabled());
    setSliders(dialog, {10, 10, 10});
    EXPECT_FALSE(dialog.butOK()->isEnabled());
    // Opening the same swatch again must reload the stored colour, although the swatch index has
    // not changed.
    dialog.editSwatch(0);
    EXPECT_EQ(sliders(dialog), (Rgb{255, 0, 0}));
    EXPECT_TRUE(dialog.butOK()->isEnabled());
    EXPECT_GT(previewPixelsOf(dialog, {255, 0, 0}), 50);
}

TEST_F(RaceColourDialogTest, OkStoresTheColourOfTheEditedRace) {
    RaceColourDialog dialog(program);
    QSignalSpy stored(&dialog, &RaceColourDialog::colourStored);
    dialog.editSwatch(2);
    dialog.show();
    // These channels add up to 192, just enough to enable OK; a disabled button would ignore the
    // click.
    setSliders(dialog, {100, 50, 42});
    QTest::mouseClick(dialog.butOK(), Qt::LeftButton);
    EXPECT_EQ(program.RaceColours[3], (Rgb{100, 50, 42}));
    // The neighbouring entry guards against storing at the swatch index itself, and the signal
    // below carries swatch 2, not table entry 3.
    EXPECT_EQ(program.RaceColours[2], DefaultRaceColours()[2]);
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.front().front().toInt(), 2);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(RaceColourDialogTest, ClosingWithoutOkKeepsTheColour) {
    RaceColourDialog dialog(program);
    QSignalSpy stored(&dialog, &RaceColourDialog::colourStored);
    dialog.editSwatch(6);
    dialog.show();
    // The colour is acceptable, so it is the missing OK click that keeps it out of the table.
    setSliders(dialog, {100, 50, 42});
    dialog.close();
    EXPECT_EQ(program.RaceColours[7], DefaultRaceColours()[7]);
    EXPECT_EQ(stored.count(), 0);
}

} // namespace
} // namespace halvorn
