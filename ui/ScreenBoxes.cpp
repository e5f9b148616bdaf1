#include "base/ApplicationTitle.h"
#include "base/EndRequest.h"
#include "ui/Boxes.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

void returnActivation(QWidget *owner)
{
    if (!owner || !owner->isVisible())
        return;
    owner->window()->activateWindow();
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
        {
            QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok, owner);
            box.setTextFormat(Qt::PlainText);
            box.setEscapeButton(QMessageBox::Ok);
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
