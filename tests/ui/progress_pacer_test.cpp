#include "testing/paint_counter.h"
#include "ui/progress_pacer.h"
#include "window_fixture_helpers.h"

#include <QApplication>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace halvorn {
namespace {

// A bar wide enough that every step of 40 changes its drawing, shown and painted, with a
// clock the test moves by hand.
class ProgressPacerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bar = std::make_unique<QProgressBar>();
        bar->setTextVisible(false);
        bar->setRange(0, 100);
        bar->resize(400, 20);
        bar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
        pacer = new ProgressPacer(bar.get(), [this] { return now; });
        counter = std::make_unique<PaintCounter>(bar.get());
        QApplication::processEvents();
        counter->paints = 0;
    }

    std::unique_ptr<QProgressBar> bar;
    ProgressPacer* pacer = nullptr;
    std::unique_ptr<PaintCounter> counter;
    int64_t now = 1'000'000'000;
};

TEST_F(ProgressPacerTest, EveryValueReachesTheBarInOrder) {
    QSignalSpy values(bar.get(), &QProgressBar::valueChanged);
    for (int v = 0; v <= 40; ++v)
        pacer->show(v, 40);
    EXPECT_EQ(bar->maximum(), 40);
    EXPECT_EQ(bar->value(), 40);
    ASSERT_EQ(values.count(), 41);
    for (int v = 0; v <= 40; ++v)
        EXPECT_EQ(values.at(v).at(0).toInt(), v);
}

TEST_F(ProgressPacerTest, AShortBurstPaintsOnceWhenTheEventLoopRuns) {
    for (int v = 0; v <= 40; ++v)
        pacer->show(v, 40);
    EXPECT_EQ(counter->paints, 0);
    QApplication::processEvents();
    EXPECT_EQ(counter->paints, 1);
    EXPECT_EQ(bar->value(), 40);
}

TEST_F(ProgressPacerTest, ALongBurstPaintsAtOnceOncePerFrame) {
    // A quarter frame between values: frames end at values 4, 8, ..., 36.
    for (int v = 0; v < 40; ++v) {
        pacer->show(v, 40);
        now += ProgressPacer::FrameNanoseconds / 4 + 1;
    }
    EXPECT_EQ(counter->paints, 9);
}

TEST_F(ProgressPacerTest, TheNextBurstStartsAfterTheEventLoopRan) {
    pacer->show(0, 40);
    QApplication::processEvents();
    counter->paints = 0;
    // Long after the last paint, the first value of a new burst still waits for its frame.
    now += 10 * ProgressPacer::FrameNanoseconds;
    pacer->show(20, 40);
    EXPECT_EQ(counter->paints, 0);
    now += ProgressPacer::FrameNanoseconds;
    pacer->show(30, 40);
    EXPECT_EQ(counter->paints, 1);
}

class WindowProgressTest : public WindowFixture {};

TEST_F(WindowProgressTest, DrawingTheTerritoryGridSetsEveryColumnsValue) {
    load(copyOfSample());
    QProgressBar* bar = window->ProgressBar1();
    QSignalSpy values(bar, &QProgressBar::valueChanged);
    bar->setValue(5); // a value the drawing must move away from
    values.clear();
    click(ov::BiggestBorders);
    int maximum = state.view.GridCount + 1;
    EXPECT_EQ(bar->maximum(), maximum);
    ASSERT_EQ(values.count(), maximum + 1);
    for (int v = 0; v <= maximum; ++v)
        EXPECT_EQ(values.at(v).at(0).toInt(), v);
}

} // namespace
} // namespace halvorn
