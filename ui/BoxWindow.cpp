#include "ui/BoxWindow.h"

#include "ui/WindowFrame.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace {

// Keeps one box placed on its screen and out of the minimised state while it lives.
class BoxKeeper final : public QObject
{
public:
    BoxKeeper(QDialog *box, PlaceBox place) : QObject(box), m_box(box), m_place(std::move(place))
    {
        box->installEventFilter(this);
        // The window beneath is disabled while the box is open; a window manager still lets
        // its frame minimise it, and the box with it.
        if (QWidget *owner = box->parentWidget()) {
            m_owner = owner->window();
            m_owner->installEventFilter(this);
        }
        follow(box->screen());
        m_place(boxScreen(box), QMargins());
        whenFrameKnown(box, [this](const QMargins &frame) { m_place(boxScreen(m_box), frame); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            if (static_cast<QWidget *>(watched)->windowState() & Qt::WindowMinimized)
                QMetaObject::invokeMethod(this, &BoxKeeper::restore, Qt::QueuedConnection);
            break;
        case QEvent::ScreenChangeInternal:
            if (watched == m_box && m_box->screen() != m_screen) {
                follow(m_box->screen());
                placeAgain();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void follow(QScreen *screen)
    {
        if (m_screen)
            disconnect(m_screen, nullptr, this, nullptr);
        m_screen = screen;
        if (screen)
            connect(screen, &QScreen::geometryChanged, this, &BoxKeeper::placeAgain);
    }

    void placeAgain() { m_place(boxScreen(m_box), frameMargins(m_box)); }

    // The window beneath first, so that the box comes back above it.
    void restore()
    {
        if (!m_box->isVisible())
            return;
        for (QWidget *window : {static_cast<QWidget *>(m_owner.data()), static_cast<QWidget *>(m_box)}) {
            if (window && (window->windowState() & Qt::WindowMinimized))
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        }
        m_box->raise();
        m_box->activateWindow();
    }

    QDialog *m_box;
    PlaceBox m_place;
    QPointer<QWidget> m_owner;
    QPointer<QScreen> m_screen;
};

} // namespace

void makeBox(QDialog *box, PlaceBox place)
{
    // Qt tells a window manager these as the dialog type, the window it belongs to and the
    // Motif hints: a caption with a close button, no minimise and no maximise. The box's
    // fixed size leaves nothing to maximise where a manager ignores the Motif hints.
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint);
    new BoxKeeper(box, std::move(place));
}

QRect boxScreen(const QWidget *box)
{
    const QScreen *screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void centreOnScreen(QWidget *window, const QRect &screen, const QMargins &frame)
{
    const QSize outer = window->size().grownBy(frame);
    moveFrameTo(window, QPoint(screen.x() + std::max(0, (screen.width() - outer.width()) / 2),
                               screen.y() + std::max(0, (screen.height() - outer.height()) / 2)));
}
