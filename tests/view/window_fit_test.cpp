#include "view/main_layout.h"
#include "view/window_fit.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// The frame of a desktop window and the menu bar, in device-independent pixels.
constexpr WindowPixels Chrome{16, 40 + 22};

struct ScreenCase {
    const char* name;
    ScreenSpace screen; // available area in device pixels, scale factor
    double dpi;
    bool designFits;
};

const ScreenCase Screens[] = {
    {"1920 x 1080 at 150 %, 40 px panel", {1920, 1040, 1.5}, 96, false},
    {"1920 x 1080 at 125 %", {1920, 1040, 1.25}, 96, true},
    {"1366 x 768", {1366, 728, 1}, 96, false},
    {"1280 x 800", {1280, 760, 1}, 96, false},
    {"1280 x 1024", {1280, 984, 1}, 96, true},
    {"1920 x 1080 with 144 dpi fonts", {1920, 1040, 1}, 144, false},
    {"2560 x 1440 at 200 %", {2560, 1400, 2}, 96, false},
    {"3840 x 2160 at 150 %", {3840, 2120, 1.5}, 96, true},
    {"800 x 600", {800, 600, 1}, 96, false},
};

TEST(FitMainWindow, TheWindowAndItsInspectorAndStatusRowFitEveryScreen) {
    for (const ScreenCase& c : Screens) {
        MainWindowFit fit = FitMainWindow(c.screen, c.dpi, Chrome);
        double pixelsPerTwip = c.dpi * fit.twipScale / 1440;
        double clientHeight = fit.outerHeight - MainNonClientHeight;
        double clientWidth = fit.outerWidth - MainNonClientWidth;
        // The whole window, frame and menu bar included, lies in the screen's area.
        double areaWidth = c.screen.width / c.screen.devicePixelRatio;
        double areaHeight = c.screen.height / c.screen.devicePixelRatio;
        EXPECT_LE(clientHeight * pixelsPerTwip + Chrome.height, areaHeight + 1e-6) << c.name;
        EXPECT_LE(clientWidth * pixelsPerTwip + Chrome.width, areaWidth + 1e-6) << c.name;
        // The layout rule places the inspector and the status row inside the client area.
        std::optional<MainLayout> layout = LayoutMainWindow(fit.outerHeight, fit.outerWidth);
        ASSERT_TRUE(layout) << c.name;
        const TwipRect& detail = layout->Detail;
        EXPECT_LE(detail.top + detail.height, clientHeight + 1e-6) << c.name;
        EXPECT_LE(detail.left + detail.width, clientWidth + 1e-6) << c.name;
        const TwipRect& status = layout->ProgressBar1;
        EXPECT_LE(status.top + status.height, clientHeight) << c.name;
        EXPECT_LE(status.left + status.width, detail.left) << c.name;
        // The map stays beside the race column.
        EXPECT_LE(layout->Universe.width, layout->Race[0].left) << c.name;
        if (c.designFits) {
            EXPECT_EQ(fit.twipScale, 1) << c.name;
            EXPECT_EQ(fit.outerHeight, MainStartHeight) << c.name;
            EXPECT_EQ(fit.outerWidth, MainStartWidth) << c.name;
        } else {
            EXPECT_TRUE(fit.twipScale < 1 || fit.outerHeight < MainStartHeight) << c.name;
        }
        EXPECT_LE(fit.twipScale, 1) << c.name;
        EXPECT_LE(fit.outerHeight, MainStartHeight) << c.name;
        EXPECT_LE(fit.outerWidth, MainStartWidth) << c.name;
    }
}

TEST(FitMainWindow, ShrinksTheWindowBeforeItShrinksTheDesign) {
    // 1280 x 800 leaves 760 - 62 = 698 px of client height, 10470 twips: just below the 10535
    // that the inspector needs, so the design is drawn a little smaller.
    MainWindowFit laptop = FitMainWindow({1280, 760, 1}, 96, Chrome);
    EXPECT_NEAR(laptop.twipScale, 698.0 * 15 / 10535, 1e-9);
    EXPECT_NEAR(laptop.outerHeight, 10535 + MainNonClientHeight, 1e-6);
    // A screen 10 px taller fits the inspector at full size in a window lower than designed.
    MainWindowFit taller = FitMainWindow({1280, 770, 1}, 96, Chrome);
    EXPECT_EQ(taller.twipScale, 1);
    EXPECT_NEAR(taller.outerHeight, (770.0 - 62) * 15 + MainNonClientHeight, 1e-6);
    EXPECT_EQ(taller.outerWidth, MainStartWidth);
    // A narrow tall screen: the width decides.
    MainWindowFit narrow = FitMainWindow({1000, 1400, 1}, 96, Chrome);
    EXPECT_LT(narrow.twipScale, 1);
    EXPECT_NEAR((narrow.outerWidth - MainNonClientWidth) * narrow.twipScale / 15 + Chrome.width,
                1000, 1e-6);
}

TEST(FitWindow, KeepsAWindowInsideTheScreensArea) {
    struct Case {
        WindowPixels wanted;
        ScreenSpace screen;
        WindowPixels fitted;
    };
    const Case cases[] = {
        {{800, 480}, {1920, 1040, 1.5}, {800, 480}},
        {{1200, 720}, {1920, 1040, 1.5}, {1200, 693.333333 - 40}},
        {{1400, 900}, {1366, 728, 1}, {1350, 688}},
        {{1400, 900}, {1280, 760, 1}, {1264, 720}},
    };
    for (const Case& c : cases) {
        WindowPixels fitted = FitWindow(c.wanted, c.screen, {16, 40});
        EXPECT_NEAR(fitted.width, c.fitted.width, 1e-5) << c.wanted.width;
        EXPECT_NEAR(fitted.height, c.fitted.height, 1e-5) << c.wanted.height;
    }
}

} // namespace
} // namespace halvorn
