#pragma once

#include "base/BlockingWait.h"

#include <atomic>
#include <memory>

// The clock a load's wait measures silence on, in a test: it stands still until the test
// moves it on, from any thread (a file system of the test's, on the reading thread). A clock
// made with a step moves on by that step each time the wait looks at it, so that a wait for
// a file system that never answers ends after a known number of looks, whatever the time.
class WaitClock
{
public:
    explicit WaitClock(BlockingWait::Milliseconds step = BlockingWait::Milliseconds::zero()) : m_step(step.count()) {}

    BlockingWait::Now now() const
    {
        return [time = m_time, step = m_step] { return BlockingWait::Milliseconds(time->fetch_add(step) + step); };
    }

    void advance(BlockingWait::Milliseconds by) const { *m_time += by.count(); }

private:
    qint64 m_step;
    std::shared_ptr<std::atomic<qint64>> m_time = std::make_shared<std::atomic<qint64>>(0);
};
