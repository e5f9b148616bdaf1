#include "ui/WindowFrame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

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

} // namespace

QMargins frameMargins(const QWidget *window)
{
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
