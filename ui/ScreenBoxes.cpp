#include "base/ApplicationTitle.h"
#include "base/EndRequest.h"
#include "ui/BoxWindow.h"
#include "ui/Boxes.h"
#include "ui/MessageBox.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QPointer>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#undef MessageBox // the system's macro for MessageBoxW, not the program's own box
#else
#include <QMessageBox>
#endif

void returnActivation(QWidget *owner)
{
    if (!owner || !owner->isVisible())
        return;
    QWidget *window = owner->window();
    QApplication::setActiveWindow(window);
    window->activateWindow();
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

class ScreenBoxes final : public Boxes
{
public:
    void showMessage(QWidget *owner, const QString &text) override
    {
        if (EndRequest::requested())
            return;
        QPointer<QWidget> guard(owner);
        {
            MessageBox box(text, owner);
            box.exec();
        }
        returnActivation(guard);
    }

    void showError(QWidget *owner, const QString &text) override
    {
        if (EndRequest::requested())
            return;
        QPointer<QWidget> guard(owner);
        showStopBox(owner, applicationTitle(), text);
        returnActivation(guard);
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
