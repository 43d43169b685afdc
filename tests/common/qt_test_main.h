#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace halvorn::test {

// Runs the tests inside a Qt application of the given kind (QGuiApplication for fonts and
// images, QApplication for widgets). They run without a display: the offscreen platform unless
// one is chosen. Test discovery runs the program too, so the platform is set here rather than
// only in CTest.
template <class Application> int RunTestsInQt(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // setenv is POSIX only
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace halvorn::test
