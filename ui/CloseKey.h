#pragma once

#include <QKeyEvent>

// Alt+F4, which closes the active window on every desktop the program runs on. A window
// manager takes it before the window sees it, and Windows turns it into a close; with no
// window manager (a kiosk) the key reaches the window, which closes itself on it.
inline bool isCloseKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_F4 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}
