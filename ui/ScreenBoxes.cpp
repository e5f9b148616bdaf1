#include "base/ApplicationTitle.h"
#include "base/EndRequest.h"
#include "ui/Boxes.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QPointer>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#undef MessageBox // the system's macro for MessageBoxW, not the program's own box
#else
#include <QMessageBox>
#endif

// Windows has a message box of its own, and there the stop box is that one, with the
// owner's window disabled while it is open; elsewhere Qt's box stands in for it.
void showStopBox(QWidget *owner, const QString &caption, const QString &text)
{
#ifdef Q_OS_WIN
    HWND window = owner ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    ::MessageBoxW(window, reinterpret_cast<const wchar_t *>(text.utf16()),
                  reinterpret_cast<const wchar_t *>(caption.utf16()), MB_OK | MB_ICONSTOP);
#else
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
#endif
}

void returnActivation(QWidget *owner)
{
    if (!owner || !owner->isVisible())
        return;
    QWidget *window = owner->window();
    QApplication::setActiveWindow(window);
    window->activateWindow();
}

namespace {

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

Boxes &screenBoxes()
{
    static ScreenBoxes boxes;
    return boxes;
}
