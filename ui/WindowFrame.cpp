#include "ui/WindowFrame.h"

#include <QEvent>
#include <QWidget>

namespace {

// Qt tells a window that it moved once the window manager has framed it; the frame's
// margins are known from then on.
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
        if (watched == m_window && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show))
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
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void whenFrameKnown(QWidget *window, std::function<void(const QMargins &)> fit)
{
    new FrameWatcher(window, std::move(fit));
}
