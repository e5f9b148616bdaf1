#pragma once

#include <QString>

class QWidget;

// Every box the program shows goes through here, so tests can record them instead.
// Each call returns once the box has been closed, whichever way it was closed.
class Boxes
{
public:
    virtual ~Boxes() = default;

    // A message to the visitor: no icon, one "OK", the "&" rule.
    virtual void showMessage(QWidget *owner, const QString &text) = 0;

    // A failure that ended a handler: the stop icon, one "OK", plain text.
    virtual void showError(QWidget *owner, const QString &text) = 0;
};

// The real boxes on the screen.
Boxes &screenBoxes();

// The system's modal box with the stop icon and one "OK", its text plain; returns once it
// is closed. A failure's box, and the one start-up shows when the window cannot be built.
void showStopBox(QWidget *owner, const QString &caption, const QString &text);

// When a box closes, the window beneath asks for the activation back at once, as the
// desktop does on its own: with no window manager nothing else would give it back. The
// activation comes in the platform's own time; the window then puts the focus where it was,
// or on its first control that can take it.
void returnActivation(QWidget *owner);

// Waits for the activation a closed box asked back for `window`, when it has not come yet;
// windows repaint and timers tick meanwhile. A handler calls it before it hides or shows
// controls: coming later, the activation would put the focus back where the box left it.
void awaitReturnedActivation(QWidget *window);
