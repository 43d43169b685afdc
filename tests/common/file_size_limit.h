#pragma once

#ifndef _WIN32

#include <csignal>
#include <sys/resource.h>

namespace halvorn::test {

// While it lives, the process may write files of at most `bytes` bytes, and a write past that
// fails with EFBIG instead of ending the process: a full disk that even an administrator
// cannot write past. The limit and the signal's handling before are restored when it goes.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
            return;
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
        if (!m_set)
            std::signal(SIGXFSZ, m_previousHandler);
    }
    ~FileSizeLimit() {
        if (m_set) {
            setrlimit(RLIMIT_FSIZE, &m_saved);
            std::signal(SIGXFSZ, m_previousHandler);
        }
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit holds; the test cannot go on without it.
    bool set() const { return m_set; }

  private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_set = false;
};

} // namespace halvorn::test

#endif
