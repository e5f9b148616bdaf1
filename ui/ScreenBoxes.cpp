#include "base/ApplicationTitle.h"
#include "base/EndRequest.h"
#include "ui/AfterPaint.h"
#include "ui/BoxWindow.h"
#include "ui/Boxes.h"
#include "ui/CloseKey.h"
#include "ui/MessageBox.h"
#include "ui/ReturnedActivation.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QPointer>

#include <memory>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#undef MessageBox // the system's macro for MessageBoxW, not the program's own box
#else
#include "ui/StopIcon.h"

#include <QMessageBox>
#include <QStyle>
#endif

namespace {

#ifndef Q_OS_WIN
// The system's box with the stop icon, placed as every box of the program: centred on the
// screen with its frame, not over the window beneath. The icon is the program's own: Qt's
// critical icon is looked up in the icon themes, the home's first.
class ErrorBox final : public QMessageBox
{
public:
    ErrorBox(const QString &caption, const QString &text, QWidget *owner)
        : QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner)
    {
        setIconPixmap(stopIcon(style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this)));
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

    void keyPressEvent(QKeyEvent *event) override
    {
        if (isCloseKey(event))
            close();
        else
            QMessageBox::keyPressEvent(event);
    }
};
#endif

// Shows one box, modal, by `show`; once it has closed, the window beneath gets the
// activation back.
template <typename Show>
void showBox(QWidget *owner, Show &&show)
{
    if (EndRequest::requested())
        return;
    QPointer<QWidget> guard(owner);
    dropReturnedActivation();
    show();
    returnActivation(guard);
}

class ScreenBoxes final : public Boxes
{
public:
    void showMessage(QWidget *owner, const QString &text) override
    {
        showBox(owner, [&] {
            auto box = std::make_unique<MessageBox>(text, owner);
            box->exec();
            // Closed, the box is a hidden window; taking it down costs round trips to the
            // display that the handler's next text need not wait for (bench/run, row 5b).
            afterPendingPaints([box = QPointer<MessageBox>(box.release())] { delete box; });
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
