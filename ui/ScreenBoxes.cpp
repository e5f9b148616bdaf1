#include "base/ApplicationTitle.h"
#include "base/EndRequest.h"
#include "ui/BoxWindow.h"
#include "ui/Boxes.h"
#include "ui/MessageBox.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

void returnActivation(QWidget *owner)
{
    if (!owner || !owner->isVisible())
        return;
    QWidget *window = owner->window();
    QApplication::setActiveWindow(window);
    window->activateWindow();
}

namespace {

// The system's box with the stop icon, placed as every box of the program: centred on the
// screen with its frame, not over the window beneath.
class ErrorBox final : public QMessageBox
{
public:
    ErrorBox(const QString &text, QWidget *owner)
        : QMessageBox(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, owner)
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
        {
            ErrorBox box(text, owner);
            box.exec();
        }
        returnActivation(guard);
    }
};

} // namespace

Boxes &screenBoxes()
{
    static ScreenBoxes boxes;
    return boxes;
}
