#include "base/Clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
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

int holds = 0;
// The timers whose time came while held, in that order.
QList<QPointer<Timer>> heldTimers;

QEvent::Type heldTickType()
{
    static const auto registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}

} // namespace

TimerHold::TimerHold()
{
    ++holds;
}

// The held ticks go through the event loop, so that they come only once the handler that
// held them has returned to it.
TimerHold::~TimerHold()
{
    if (--holds > 0)
        return;
    for (const QPointer<Timer> &timer : std::exchange(heldTimers, {})) {
        if (timer)
            QCoreApplication::postEvent(timer, new QEvent(heldTickType()));
    }
}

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
    m_held = false; // a stopped timer's tick is dropped, held or not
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

void Timer::customEvent(QEvent *event)
{
    if (event->type() == heldTickType())
        fireHeld();
    else
        QObject::customEvent(event);
}

void Timer::fireHeld()
{
    if (std::exchange(m_held, false))
        fire();
}

// However many times come while the timers are held, one tick is left: a tick says the time
// has come, and the owl shows its next frame, not the ones it missed.
void Timer::fire()
{
    if (holds > 0) {
        if (!std::exchange(m_held, true))
            heldTimers.append(this);
        return;
    }
    if (m_singleShot)
        stop();
    emit timeout();
}
