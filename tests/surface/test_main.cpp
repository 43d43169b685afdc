#include <QGuiApplication>

#include <gtest/gtest.h>

// Fonts need a GUI application; the tests run without a display: the offscreen platform unless
// one is chosen. Test discovery runs this binary too, so the platform is set here as well.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // setenv is POSIX only
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
