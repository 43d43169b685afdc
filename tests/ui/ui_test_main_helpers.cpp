#include <QApplication>

#include <cstdlib>

#include <gtest/gtest.h>

// Widget tests run without a display: the offscreen platform unless one is chosen. Test
// discovery runs this binary too, so the platform is set here rather than only in CTest.
int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
