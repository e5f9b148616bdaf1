#pragma once

class QWidget;

// When a box closes, the window beneath gets the activation back, as the desktop gives it
// on its own: with no window manager nothing else would. The platform activates a window
// in its own time, a round trip to the display or longer with a window manager, and the
// window then puts the focus where it was, or on its first control that can take it.
//
// Asks for `owner`'s window to be activated once what the handler goes on to change has
// been painted, so that the next text is on the screen as early as without the request
// (bench/run, row 5b).
void returnActivation(QWidget *owner);

// Asks at once for an activation returned to `window` and not yet come, and waits for it, a
// round trip to the display (longer under a window manager that fades boxes out). The event
// loop runs meanwhile for the activation's sake alone: input stays queued, the program's
// timers are held (base/Clock.h) and the window paints nothing, so that the handler still
// runs to its end before anything else of the program does. A handler calls it before it
// hides or shows controls: coming later, the activation would put the focus back where the
// box left it.
void awaitReturnedActivation(QWidget *window);

// A box about to open takes the activation itself; one still to be asked for is dropped.
void dropReturnedActivation();
