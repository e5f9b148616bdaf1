#include "ui/ReturnedActivation.h"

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
