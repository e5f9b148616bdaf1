#pragma once

#include <chrono>
#include <functional>
#include <mutex>

// Waits on the window's thread for work done on another thread as a call that did the work
// itself would: no event is taken meanwhile, so nothing repaints, no timer ticks, and what
// the visitor does (a click, a key, a close) stays queued, to be taken in order once the
// handler that waits has ended. Only the ending signals are looked at (EndRequest; on
// Windows the session's end): one that comes ends the wait at once and the program with it.
//
// The work says it is alive each time its source has given it something (answered); the
// wait gives up once it has heard nothing for `silence`, never because the work as a whole
// is long. The work may outlive a wait that gave up: share the wait with it.
class BlockingWait
{
public:
    using Milliseconds = std::chrono::milliseconds;
    // The time the silence is measured on: the system's steady clock, unless a test gives a
    // clock of its own, which it moves on from any thread.
    using Now = std::function<Milliseconds()>;

    enum class Outcome {
        Done,   // the work has finished
        Silent, // the work has given no sign for `silence`
        Ending, // the program is to end
    };

    explicit BlockingWait(Milliseconds silence, Now now = {});
    ~BlockingWait();
    BlockingWait(const BlockingWait &) = delete;
    BlockingWait &operator=(const BlockingWait &) = delete;

    // From any thread.
    void answered();
    void finish();

    // Blocks the calling thread until one of the outcomes; call it once.
    Outcome run();

private:
    Milliseconds now() const;
    void wakeWaiter();

    const Milliseconds m_silence;
    const Now m_now;
    std::mutex m_mutex;
    Milliseconds m_lastAnswer{};
    bool m_done = false;
#ifdef _WIN32
    void *m_event = nullptr; // a Windows event, set when the work finishes
#else
    int m_wakeFd = -1;       // an eventfd, written when the work finishes
#endif
};
