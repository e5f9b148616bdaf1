#include "base/ModalWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

// What a person does to a window. Input from the window system comes marked spontaneous;
// a shortcut is sent by Qt's shortcut map after a key, so it is held back whoever sent it.
bool isInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Close: // the window manager's close button, as a modal box leaves it dead too
        return event->spontaneous();
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

// Drops the input on the floor rather than holding it back: a click made while waiting
// must not press a button once the wait is over.
class InputBlocker : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!isInput(event))
            return false;
        event->ignore();
        return true;
    }
};

// Most work is done within a few milliseconds; that long, the wait simply blocks. A loop
// run at once would paint what a box just closed uncovered, with the texts the handler is
// about to replace, and then paint it again (bench/run, row 5b).
constexpr std::chrono::milliseconds Glance{8};

} // namespace

void ModalWait::wake()
{
    std::lock_guard lock(m_mutex);
    m_done = true;
    m_woken.notify_all();
    if (m_loop)
        QMetaObject::invokeMethod(m_loop, "quit", Qt::QueuedConnection);
}

bool ModalWait::run(std::chrono::milliseconds limit)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        std::unique_lock lock(m_mutex);
        return m_woken.wait_for(lock, limit, [this] { return m_done; });
    }

    QEventLoop loop;
    {
        std::unique_lock lock(m_mutex);
        if (m_woken.wait_for(lock, std::min(Glance, limit), [this] { return m_done; }))
            return true;
        m_loop = &loop;
    }
    InputBlocker blocker;
    application->installEventFilter(&blocker);
    // A timer of this wait's own, gone with it: QTimer::singleShot would leave an object
    // behind for the whole limit, one for each load a busy day makes.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    giveUp.start(limit);
    // Returns at once, or as soon as it is asked, when the program is to end.
    loop.exec();
    application->removeEventFilter(&blocker);

    std::lock_guard lock(m_mutex);
    m_loop = nullptr;
    return m_done;
}
