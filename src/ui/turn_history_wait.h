#pragma once

#include "history/history_file.h"

#include <memory>

namespace halvorn {

// How the window waits for a turn history another program is writing: for a few seconds at
// most, with a busy cursor, drawing itself meanwhile (the user's clicks and keys wait until
// the history answers).
class TurnHistoryWait {
  public:
    TurnHistoryWait() = default;
    ~TurnHistoryWait();
    TurnHistoryWait(const TurnHistoryWait&) = delete;
    TurnHistoryWait& operator=(const TurnHistoryWait&) = delete;

    // For OpenHistory or HistoryFile::setWait; it may outlive this object.
    HistoryWait wait() const;
    // Puts the cursor back once the history has answered.
    void done();

  private:
    std::shared_ptr<bool> m_busy = std::make_shared<bool>(false);
};

// The window's wait is shorter than the batch tool's: a user is watching.
constexpr int WindowWaitMilliseconds = 3000;

} // namespace halvorn
