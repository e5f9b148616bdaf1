#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class QEventLoop;

// Waits for work that runs on another thread the way a modal box waits for its "OK": the
// event loop goes on, so windows repaint, timers tick and the ending signals are taken,
// while no click, key or close reaches any window, and no handler can start. Without an
// application object, or off its thread, it simply blocks.
class ModalWait
{
public:
    ModalWait() = default;
    ModalWait(const ModalWait &) = delete;
    ModalWait &operator=(const ModalWait &) = delete;

    // Ends the wait, from any thread; called before run(), it makes run() return at once.
    void wake();

    // True once woken; false when the time ran out or the program is asked to end first.
    bool run(std::chrono::milliseconds limit);

private:
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_done = false;
    QEventLoop *m_loop = nullptr;
};
