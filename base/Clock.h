#pragma once

#include <QBasicTimer>
#include <QObject>

class Timer;

// Where the program's timers take their time from. The program runs on the system's clock;
// a test puts a clock of its own in place (tests/support/MockClock.h) and steps it, so that
// what a timer does is tested at once and in a known order, never by waiting.
class Clock
{
public:
    virtual ~Clock() = default;

    // The clock that timers started from now on run on: the system's, unless one was set.
    static Clock &instance();
    // Puts `clock` in place; nullptr puts the system's clock back.
    static void setInstance(Clock *clock);

protected:
    friend class Timer;
    // Calls the timer back once its interval has passed, and every interval after that
    // unless it is single-shot; false when the clock cannot.
    virtual bool schedule(Timer *timer) = 0;
    virtual void cancel(Timer *timer) = 0;

    // For a clock of a test: its time for this timer has come.
    static void fire(Timer *timer);
    // For a clock of a test that goes away: the timer runs on no clock any more.
    static void release(Timer *timer);
};

// While one lives, no timer fires. A handler that must let the event loop run while it waits
// (for the window's activation after a box) holds the timers, so that no tick runs inside
// it: a timer whose time comes meanwhile fires once, from the event loop, after the last
// hold has gone, that is after the handler that held them has ended.
class TimerHold
{
public:
    TimerHold();
    ~TimerHold();
    TimerHold(const TimerHold &) = delete;
    TimerHold &operator=(const TimerHold &) = delete;
};

// A timer in the manner of QTimer (precise, so that the owl's seconds stay seconds), on the
// clock that was in place when it was started.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    void setInterval(int msec) { m_interval = msec; }
    int interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }

    // (Re)starts the interval from now.
    void start();
    void stop();
    bool isActive() const { return m_clock != nullptr; }

Q_SIGNALS:
    void timeout();

protected:
    void timerEvent(QTimerEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    friend class Clock;
    friend class SystemClock;
    void fire();
    void fireHeld();

    Clock *m_clock = nullptr; // while active
    QBasicTimer m_systemTimer;
    int m_interval = 0;
    bool m_singleShot = false;
    bool m_held = false; // its time came while the timers were held
};
