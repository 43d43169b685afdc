/*
 * Runs the tests inside a QApplication, which widgets need to exist.
 */
#include "common/qt_test_main.h"

#include <QApplication>

int main(int argc, char** argv) {
    return halvorn::test::RunTestsInQt<QApplication>(argc, argv);
}
