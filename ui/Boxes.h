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
