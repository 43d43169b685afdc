/*
 * Raises the busy cursor at the first callback of a wait and restores it once in done(), with a
 * shared flag keeping the two calls paired.
 */
#include "ui/turn_history_wait.h"

#include <QApplication>

namespace halvorn {

TurnHistoryWait::~TurnHistoryWait() {
    done();
}

HistoryWait TurnHistoryWait::wait() const {
    return HistoryWait{WindowWaitMilliseconds, [busy = m_busy] {
                           if (!*busy)
                               QApplication::setOverrideCursor(Qt::WaitCursor);
                           *busy = true;
                           // Excluded clicks and keys stay queued and are delivered later.
                           QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                       }};
}

void TurnHistoryWait::done() {
    if (*m_busy)
        QApplication::restoreOverrideCursor();
    *m_busy = false;
}

} // namespace halvorn
