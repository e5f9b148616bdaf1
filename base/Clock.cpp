#include "base/Clock.h"

#include <QTimerEvent>

#include <utility>

class SystemClock final : public Clock
{
protected:
    bool schedule(Timer *timer) override
    {
        timer->m_systemTimer.start(timer->m_interval, Qt::PreciseTimer, timer);
        return timer->m_systemTimer.isActive();
    }

    void cancel(Timer *timer) override { timer->m_systemTimer.stop(); }
};

namespace {

SystemClock systemClock;
Clock *current = &systemClock;

} // namespace

Clock &Clock::instance()
{
    return *current;
}

void Clock::setInstance(Clock *clock)
{
    current = clock ? clock : &systemClock;
}

void Clock::fire(Timer *timer)
{
    timer->fire();
}

void Clock::release(Timer *timer)
{
    timer->m_clock = nullptr;
}

Timer::Timer(QObject *parent) : QObject(parent) {}

Timer::~Timer()
{
    stop();
}

void Timer::start()
{
    stop();
    Clock &clock = Clock::instance();
    if (clock.schedule(this))
        m_clock = &clock;
}

void Timer::stop()
{
    if (m_clock)
        std::exchange(m_clock, nullptr)->cancel(this);
}

void Timer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_systemTimer.timerId())
        fire();
    else
        QObject::timerEvent(event);
}

void Timer::fire()
{
    if (m_singleShot)
        stop();
    emit timeout();
}
