#include "ui/WindowFrame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <dwmapi.h>
#endif

namespace {

// Qt tells a window that it moved once the window manager has framed it; the frame's
// margins are known from then on. A window manager may announce them (_NET_FRAME_EXTENTS)
// only after its last move of the window, though, and Qt passes that on to no widget: openbox
// does so now and then, and the window then kept its place for no frame. It is mapped and
// painted after that, so a paint looks again.
class FrameWatcher : public QObject
{
public:
    FrameWatcher(QWidget *window, std::function<void(const QMargins &)> fit)
        : QObject(window), m_window(window), m_fit(std::move(fit))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto type = event->type();
        if (watched == m_window
            && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Paint))
            check();
        // Windows shows the window only after the event: its frame is seen from then on.
        if (watched == m_window && type == QEvent::Show)
            QMetaObject::invokeMethod(this, &FrameWatcher::check, Qt::QueuedConnection);
        return false;
    }

private:
    void check()
    {
        // A maximised or minimised window has no outer size of its own to keep.
        if (!m_window->isVisible() || (m_window->windowState() & ~Qt::WindowActive) != Qt::WindowNoState)
            return;
        const QMargins frame = frameMargins(m_window);
        if (frame.isNull() || frame == m_applied)
            return;
        m_applied = frame;
        m_fit(frame);
    }

    QWidget *m_window;
    std::function<void(const QMargins &)> m_fit;
    QMargins m_applied;
};

#ifdef Q_OS_WIN
// The window's own handle once it is on the screen; none before, when Qt still places it
// as it shows it.
HWND shownWindow(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    HWND native = handle && handle->handle() ? reinterpret_cast<HWND>(handle->winId()) : nullptr;
    return native && ::IsWindowVisible(native) ? native : nullptr;
}

// What is seen of a window: Windows 10 and 11 draw no side and bottom borders, yet count
// them in the window's rectangle; Wine and older themes draw them. The compositor knows
// which, and Qt assumes the first.
RECT seenRect(HWND window)
{
    RECT seen;
    if (FAILED(::DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &seen, sizeof seen)))
        ::GetWindowRect(window, &seen);
    return seen;
}
#endif

} // namespace

QMargins frameMargins(const QWidget *window)
{
#ifdef Q_OS_WIN
    if (HWND native = shownWindow(window)) {
        const RECT seen = seenRect(native);
        RECT client;
        ::GetClientRect(native, &client);
        POINT origin = {0, 0};
        ::ClientToScreen(native, &origin);
        return QMargins(origin.x - seen.left, origin.y - seen.top, seen.right - origin.x - client.right,
                        seen.bottom - origin.y - client.bottom);
    }
#endif
    // The platform's own word is the newest: the widget keeps what it was told at its last move.
    if (const QWindow *handle = window->windowHandle())
        return handle->frameMargins();
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void whenFrameKnown(QWidget *window, std::function<void(const QMargins &)> fit)
{
    new FrameWatcher(window, std::move(fit));
}

void moveFrameTo(QWidget *window, const QPoint &place)
{
#ifdef Q_OS_WIN
    if (HWND native = shownWindow(window)) {
        RECT outer;
        ::GetWindowRect(native, &outer);
        const RECT seen = seenRect(native);
        ::SetWindowPos(native, nullptr, place.x() - (seen.left - outer.left), place.y() - (seen.top - outer.top), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
#endif
    // Until the window is on the screen, the widget's place is the one it is shown at.
    QWindow *handle = window->windowHandle();
    if (!handle || !handle->isVisible()) {
        window->move(place);
        return;
    }
    // A widget moves by the frame it was told at its last move, which may be none while
    // the window manager has announced one since; the platform window goes by the newest.
    handle->frameMargins();
    handle->setFramePosition(place);
}
