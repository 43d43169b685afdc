/*
 * Gives the surface tests a Qt GUI application that lives for the whole run, scratch folders, and
 * pixel and colour helpers; the environment registers itself during static initialisation, before
 * the first test starts.
 */
#include "surface_test_helpers.h"

#include <QGuiApplication>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>

namespace halvorn::test {

namespace {

// Fonts need a GUI application; the tests run without a display.
class GuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!std::getenv("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

  private:
    // QGuiApplication keeps references to argc and argv, so they are members declared before m_app
    // and outlive it.
    int m_argc = 1;
    char m_name[16] = "surface_test";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const guiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace

TemporaryFolder::TemporaryFolder() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The clock value separates runs; the counter separates folders made in the same tick.
    m_path = std::filesystem::temp_directory_path() /
             ("halvorn-surface-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(m_path);
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code, remove_all reports a file system failure without throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

Rgb PixelAt(const QImage& image, int x, int y) {
    QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

} // namespace halvorn::test

namespace halvorn {
void PrintTo(const Rgb& colour, std::ostream* out) {
    *out << "(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}
} // namespace halvorn
