// What the program settles before its window opens: whether there is a screen, and the icon.
#include "ui/application_icon.h"
#include "ui/display_check.h"
#include "ui/start_arguments.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringList>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

// One loop runs all the rows, so each row carries a name that goes into the failure text to tell
// which one went wrong.
TEST(MissingDisplayMessage, OpensWithADisplayOrAChosenPlatform) {
    struct Case {
        const char* name;
        DisplayEnv env;
        std::vector<std::string> args;
        bool opens;
    };
    // The DisplayEnv values stand in the order platform, X11 display, Wayland display: {"", ":0",
    // ""} opens through its X11 display alone. Any one of the three is enough, and so is a
    // platform argument.
    const Case cases[] = {
        {"nothing set", {}, {}, false},
        {"X11 display", {"", ":0", ""}, {}, true},
        {"Wayland display", {"", "", "wayland-0"}, {}, true},
        {"both displays", {"", ":1", "wayland-1"}, {}, true},
        {"offscreen platform", {"offscreen", "", ""}, {}, true},
        {"minimal platform", {"minimal", "", ""}, {}, true},
        {"xcb chosen explicitly", {"xcb", "", ""}, {}, true},
        {"-platform argument", {}, {"-platform", "offscreen"}, true},
        {"--platform argument", {}, {"--platform", "minimal"}, true},
        {"other arguments only", {}, {"--load", "Game.map"}, false},
        {"a map file named -platform is no platform", {}, {"--load", "x-platform"}, false},
    };
    for (const Case& c : cases) {
        std::string message = MissingDisplayMessage(c.env, c.args);
#if defined(_WIN32) || defined(__APPLE__)
        // On these platforms the message stays empty for the rows with opens == false as well.
        EXPECT_EQ(message, "") << c.name;
#else
        // An empty message is the sign to go ahead; there is no separate flag for it.
        EXPECT_EQ(message.empty(), c.opens) << c.name;
        if (!c.opens) {
            EXPECT_EQ(message.find('\n'), std::string::npos) << c.name;
            EXPECT_NE(message.find("no display"), std::string::npos) << c.name;
        }
#endif
    }
}

TEST(StartArguments, TellTheMapToLoadFromTheFileToOpen) {
    struct Case {
        std::vector<const char*> arguments;
        const char* loadMap;
        const char* openFile;
    };
    // The first argument is the program's own name and is skipped. The first plain argument wins,
    // so "/a /b" opens /a. "--load" takes the next argument as its map and yields nothing without
    // one; an unknown option is dropped alone, leaving "/g" after it to open. Only after "--" is a
    // name with a leading dash a file.
    const Case cases[] = {
        {{"halvorn"}, "", ""},
        {{"halvorn", "/g/Game.map"}, "", "/g/Game.map"},
        {{"halvorn", "/g"}, "", "/g"},
        {{"halvorn", "--load", "/g/Game.map"}, "/g/Game.map", ""},
        {{"halvorn", "--load"}, "", ""},
        {{"halvorn", "--other", "/g"}, "", "/g"},
        {{"halvorn", "/a", "/b"}, "", "/a"},
        {{"halvorn", "--", "-odd.map"}, "", "-odd.map"},
        {{"halvorn", "--load", "x.map", "/g"}, "x.map", "/g"},
        {{"halvorn", "-odd.map"}, "", ""},
    };
    for (const Case& c : cases) {
        QStringList arguments;
        for (const char* argument : c.arguments)
            arguments << QString::fromLatin1(argument);
        StartArguments start = ParseStartArguments(arguments);
        std::string line = arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(start.loadMap, QString::fromLatin1(c.loadMap)) << line;
        EXPECT_EQ(start.openFile, QString::fromLatin1(c.openFile)) << line;
    }
}

TEST(ApplicationIcon, HoldsEveryThemeSizeDrawn) {
    QIcon icon = ApplicationIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        QImage picture = icon.pixmap(QSize(size, size)).toImage();
        // Fatal, since the pixel reads below need a picture of the full size: QIcon::pixmap may
        // return a smaller one than asked for.
        ASSERT_EQ(picture.size(), QSize(size, size)) << size;
        // Transparent corners around an opaque middle: a drawn picture, not an empty one.
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(picture.pixel(size / 2, size / 2)), 255) << size;
    }
}

} // namespace
} // namespace halvorn
