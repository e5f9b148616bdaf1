#include "base/BlockingWait.h"

#include "base/EndRequest.h"

#include <QtGlobal>

#include <algorithm>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#endif

namespace {

using Milliseconds = BlockingWait::Milliseconds;

// A test's clock moves on without telling anyone: a wait on it looks at it this often.
constexpr Milliseconds TestClockGlance{10};

Milliseconds steadyNow()
{
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

// A signal caught and not yet taken by the event loop, which does not run while a wait
// blocks, counts as taken here.
bool ending()
{
    if (!EndRequest::requested() && EndRequest::signalled())
        EndRequest::request();
    return EndRequest::requested();
}

} // namespace

BlockingWait::BlockingWait(Milliseconds silence, Now now) : m_silence(silence), m_now(std::move(now))
{
    m_lastAnswer = this->now();
#ifdef Q_OS_WIN
    m_event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
#else
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
#endif
}

BlockingWait::~BlockingWait()
{
#ifdef Q_OS_WIN
    if (m_event)
        ::CloseHandle(m_event);
#else
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
#endif
}

Milliseconds BlockingWait::now() const
{
    return m_now ? m_now() : steadyNow();
}

void BlockingWait::answered()
{
    const Milliseconds at = now();
    std::lock_guard lock(m_mutex);
    m_lastAnswer = std::max(m_lastAnswer, at);
}

void BlockingWait::finish()
{
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    wakeWaiter();
}

void BlockingWait::wakeWaiter()
{
#ifdef Q_OS_WIN
    if (m_event)
        ::SetEvent(m_event);
#else
    if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    }
#endif
}

BlockingWait::Outcome BlockingWait::run()
{
    for (;;) {
        Milliseconds last;
        {
            std::lock_guard lock(m_mutex);
            if (m_done)
                return Outcome::Done;
            last = m_lastAnswer;
        }
        if (ending())
            return Outcome::Ending;
        const Milliseconds left = last + m_silence - now();
        if (left <= Milliseconds::zero())
            return Outcome::Silent;
        // Without a way to be woken (no event could be made), or on a test's clock, the wait
        // looks again every few milliseconds.
#ifdef Q_OS_WIN
        const bool wakeable = m_event != nullptr;
#else
        const bool wakeable = m_wakeFd >= 0;
#endif
        const Milliseconds slice = (m_now || !wakeable) ? std::min(left, TestClockGlance) : left;
#ifdef Q_OS_WIN
        // The session's end comes as messages the system sends and waits on: those alone are
        // handed to their windows here (the filter of EndRequest answers them); posted
        // messages, input among them, stay queued.
        HANDLE handles[1] = {static_cast<HANDLE>(m_event)};
        const DWORD count = wakeable ? 1 : 0;
        const DWORD woken = ::MsgWaitForMultipleObjectsEx(count, handles, DWORD(slice.count()), QS_SENDMESSAGE,
                                                          MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0 + count) {
            MSG message;
            ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
#else
        pollfd watched[2];
        nfds_t count = 0;
        if (wakeable)
            watched[count++] = {m_wakeFd, POLLIN, 0};
        // A signal writes to this socket after it has been noted: readable, it is looked at
        // above, and left there for the event loop.
        if (const int signals = EndRequest::signalDescriptor(); signals >= 0)
            watched[count++] = {signals, POLLIN, 0};
        if (::poll(watched, count, int(slice.count())) > 0 && wakeable && (watched[0].revents & POLLIN)) {
            uint64_t drained;
            [[maybe_unused]] const ssize_t got = ::read(m_wakeFd, &drained, sizeof drained);
        }
#endif
    }
}
