#include <QApplication>

#include <gtest/gtest.h>

// Widget tests run without a display: the offscreen platform unless one is chosen. Test
// discovery runs this binary too, so the platform is set here rather than only in CTest.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // setenv is POSIX only
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
