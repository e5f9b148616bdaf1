#pragma once

#include "base/Clock.h"

#include <QHash>

#include <algorithm>
#include <compare>
#include <limits>

// A clock that stands still until the test moves it on. While it lives, every timer started
// runs on it: advance() fires each timer whose time comes, in the order of their times (of
// two at the same time, the one scheduled first), as often as its interval fits.
class MockClock : public Clock
{
public:
    MockClock() { Clock::setInstance(this); }
    ~MockClock() override
    {
        Clock::setInstance(nullptr);
        for (auto it = m_due.cbegin(); it != m_due.cend(); ++it)
            Clock::release(it.key());
    }
    MockClock(const MockClock &) = delete;
    MockClock &operator=(const MockClock &) = delete;

    qint64 now() const { return m_now; }

    void advance(qint64 msec)
    {
        const qint64 end = m_now + msec;
        for (;;) {
            Timer *next = nullptr;
            Due first{std::numeric_limits<qint64>::max(), 0};
            for (auto it = m_due.cbegin(); it != m_due.cend(); ++it) {
                if (it.value() < first) {
                    first = it.value();
                    next = it.key();
                }
            }
            if (!next || first.at > end)
                break;
            m_now = first.at;
            m_due[next] = {first.at + std::max(1, next->interval()), m_scheduled++};
            Clock::fire(next); // a single-shot timer is cancelled as it fires
        }
        m_now = end;
    }

protected:
    bool schedule(Timer *timer) override
    {
        m_due.insert(timer, {m_now + timer->interval(), m_scheduled++});
        return true;
    }

    void cancel(Timer *timer) override { m_due.remove(timer); }

private:
    struct Due
    {
        qint64 at;
        quint64 order;
        auto operator<=>(const Due &) const = default;
    };
    qint64 m_now = 0;
    quint64 m_scheduled = 0;
    QHash<Timer *, Due> m_due;
};
