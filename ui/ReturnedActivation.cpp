#include "ui/ReturnedActivation.h"

#include "base/Clock.h"
#include "base/EndRequest.h"
#include "ui/AfterPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// How long a handler waits for the window to be active again: a window manager or
// compositor that fades the box out first takes a few tenths of a second.
constexpr int ActivationWait = 1000; // ms

// The window whose activation a closed box has returned, until it is active. One record for
// the whole program: one box at a time is open, over the program's one window.
struct Returned
{
    QPointer<QWidget> window;
    bool asked = false;
};

Returned &returned()
{
    static Returned r;
    return r;
}

void ask()
{
    Returned &r = returned();
    if (!r.window || r.asked)
        return;
    r.asked = true;
    r.window->activateWindow();
}

// Ends a loop once the window it watches is active.
class ActivationWatch final : public QObject
{
public:
    ActivationWatch(QWidget *window, QEventLoop *loop) : m_loop(loop) { window->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop *m_loop;
};

// Keeps a window from painting while it lives; the window paints whole once it is gone, from
// the event loop. What the display uncovers meanwhile (the closed box's place) stays as it is.
class PaintsHeld
{
public:
    explicit PaintsHeld(QWidget *window) : m_window(window) { window->setUpdatesEnabled(false); }
    ~PaintsHeld()
    {
        if (m_window)
            m_window->setUpdatesEnabled(true);
    }
    PaintsHeld(const PaintsHeld &) = delete;
    PaintsHeld &operator=(const PaintsHeld &) = delete;

private:
    QPointer<QWidget> m_window;
};

} // namespace

void returnActivation(QWidget *owner)
{
    if (!owner || !owner->isVisible() || !QCoreApplication::instance())
        return;
    returned() = {owner->window(), false};
    afterPendingPaints(ask);
}

void awaitReturnedActivation(QWidget *window)
{
    Returned &r = returned();
    if (!r.window || r.window != window)
        return;
    ask();
    r.window = nullptr;
    if (window->isActiveWindow() || EndRequest::requested())
        return;
    // The loop runs for the activation's sake: the handler that waits has not ended, so no
    // tick runs and the window shows nothing new until it has. Input stays queued; the
    // ending signals end the loop.
    const TimerHold ticks;
    const PaintsHeld paints(window);
    QEventLoop loop;
    ActivationWatch watch(window, &loop);
    // A timer of the wait's own, gone with it, where a single-shot would outlive it.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    giveUp.start(ActivationWait);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void dropReturnedActivation()
{
    if (!returned().asked)
        returned().window = nullptr;
}
