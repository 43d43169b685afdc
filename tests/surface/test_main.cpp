/*
 * Runs the tests inside a QGuiApplication, which Qt needs for drawing text.
 */
#include "common/qt_test_main.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    return halvorn::test::RunTestsInQt<QGuiApplication>(argc, argv);
}
