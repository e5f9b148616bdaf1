#include "base/ApplicationTitle.h"
#include "base/EndRequest.h"
#include "ui/BoxWindow.h"
#include "ui/Boxes.h"
#include "ui/MessageBox.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <utility>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#undef MessageBox // the system's macro for MessageBoxW, not the program's own box
#else
#include <QMessageBox>
#endif

namespace {

// How long a closed box waits for the window beneath to be active again: a window manager
// or compositor that fades the box out first takes a few tenths of a second.
constexpr int ActivationWait = 1000; // ms

// Ends a loop once the window it watches is active.
class ActivationWatch : public QObject
{
public:
    ActivationWatch(QWidget *window, QEventLoop *loop) : m_loop(loop)
    {
        window->installEventFilter(this);
    }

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

namespace {

// The window whose returned activation has not come yet.
QPointer<QWidget> &activationDue()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

// The platform activates a window in its own time, a round trip to the display or longer
// with a window manager; a handler that only relabels goes on meanwhile, so the next
// argument is on the screen as early as with no wait at all.
void returnActivation(QWidget *owner)
{
    if (!owner || !owner->isVisible())
        return;
    QWidget *window = owner->window();
    window->activateWindow();
    activationDue() = window->isActiveWindow() ? nullptr : window;
}

// Keys and clicks wait meanwhile, as they do while a box is open.
void awaitReturnedActivation(QWidget *window)
{
    QPointer<QWidget> due = std::exchange(activationDue(), nullptr);
    if (!due || due != window || window->isActiveWindow() || EndRequest::requested())
        return;
    QEventLoop loop;
    ActivationWatch watch(window, &loop);
    QTimer::singleShot(ActivationWait, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

namespace {

#ifndef Q_OS_WIN
// The system's box with the stop icon, placed as every box of the program: centred on the
// screen with its frame, not over the window beneath.
class ErrorBox final : public QMessageBox
{
public:
    ErrorBox(const QString &caption, const QString &text, QWidget *owner)
        : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner)
    {
        setTextFormat(Qt::PlainText);
        setEscapeButton(QMessageBox::Ok);
        makeBox(this, [this](const QRect &screen, const QMargins &frame) { centreOnScreen(this, screen, frame); });
    }

protected:
    // The box takes its size only as it is shown, just before it is mapped.
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        centreOnScreen(this, boxScreen(this), frameMargins(this));
    }
};
#endif

// Shows one box, modal, by `show`; once it has closed, the window beneath is active again.
template <typename Show>
void showBox(QWidget *owner, Show &&show)
{
    if (EndRequest::requested())
        return;
    QPointer<QWidget> guard(owner);
    show();
    returnActivation(guard);
}

class ScreenBoxes final : public Boxes
{
public:
    void showMessage(QWidget *owner, const QString &text) override
    {
        showBox(owner, [&] {
            MessageBox box(text, owner);
            box.exec();
        });
    }

    void showError(QWidget *owner, const QString &text) override
    {
        showBox(owner, [&] { showStopBox(owner, applicationTitle(), text); });
    }
};

} // namespace

// Windows has a message box of its own, and there the stop box is that one, placed by the
// system with the owner's window disabled while it is open; elsewhere Qt's box stands in.
void showStopBox(QWidget *owner, const QString &caption, const QString &text)
{
#ifdef Q_OS_WIN
    HWND window = owner ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    ::MessageBoxW(window, reinterpret_cast<const wchar_t *>(text.utf16()),
                  reinterpret_cast<const wchar_t *>(caption.utf16()), MB_OK | MB_ICONSTOP);
#else
    ErrorBox box(caption, text, owner);
    box.exec();
#endif
}

Boxes &screenBoxes()
{
    static ScreenBoxes boxes;
    return boxes;
}
