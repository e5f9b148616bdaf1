#include "ui/TButton.h"

#include "ui/HiddenFocus.h"

#include <QKeyEvent>

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(true); // Enter presses the focused button, as Space does
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void TButton::setVisible(bool visible)
{
    if (!visible)
        hideLeavingFocusOnWindow(this);
    QPushButton::setVisible(visible);
}

// Qt moves the focus on Left and Right by itself; Up and Down go the same ways here.
// Qt presses an auto-default button on Enter whatever the modifiers; only Enter alone
// (the keypad's included) presses it here.
void TButton::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        focusNextPrevChild(event->key() == Qt::Key_Down);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}
