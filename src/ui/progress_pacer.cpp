#include "ui/progress_pacer.h"

#include <QProgressBar>
#include <QTimer>

#include <chrono>

namespace halvorn {

namespace {

int64_t steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

ProgressPacer::ProgressPacer(QProgressBar* bar, Clock clock)
    : QObject(bar), m_bar(bar), m_clock(clock ? std::move(clock) : Clock(steadyNanoseconds)) {}

bool ProgressPacer::paintDue() {
    int64_t now = m_clock();
    if (!m_inBurst) {
        // The burst ends when the event loop runs again, which also paints the bar.
        m_inBurst = true;
        m_frameStart = now;
        QTimer::singleShot(0, this, [this] { m_inBurst = false; });
        return false;
    }
    if (now - m_frameStart < FrameNanoseconds)
        return false;
    m_frameStart = now;
    return true;
}

void ProgressPacer::show(int value, int maximum) {
    // QProgressBar::setValue repaints at once whenever the drawing changes; with updates off it
    // only takes the value, and turning them on again asks the event loop for one paint.
    bool paintNow = paintDue();
    m_bar->setUpdatesEnabled(paintNow);
    if (m_bar->maximum() != maximum)
        m_bar->setMaximum(maximum);
    m_bar->setValue(value);
    m_bar->setUpdatesEnabled(true);
}

} // namespace halvorn
