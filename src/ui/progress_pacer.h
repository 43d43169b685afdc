#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QProgressBar;

namespace halvorn {

// Sets every progress value on a bar, but lets the bar paint itself at once at most once a
// frame (1/120 s). A run of values set without the event loop getting a turn (a redraw, a
// generation) is a burst: the bar paints at once only when a frame has passed since the burst
// began or since its last paint, and the event loop paints the last value with the picture.
class ProgressPacer : public QObject {
  public:
    // Nanoseconds of a steady clock; tests pass their own.
    using Clock = std::function<int64_t()>;
    static constexpr int64_t FrameNanoseconds = 1'000'000'000 / 120;

    explicit ProgressPacer(QProgressBar* bar, Clock clock = {});

    // The bar's maximum and value become these, as QProgressBar::setMaximum and setValue set
    // them.
    void show(int value, int maximum);

  private:
    bool paintDue();

    QProgressBar* m_bar;
    Clock m_clock;
    bool m_inBurst = false;
    int64_t m_frameStart = 0;
};

} // namespace halvorn
