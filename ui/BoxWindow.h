#pragma once

#include <QMargins>
#include <QRect>
#include <functional>

class QDialog;
class QWidget;

// Sizes and places a box on a screen of this geometry, for a window manager's frame of
// these margins (none where there is no window manager, or before it has framed the box).
using PlaceBox = std::function<void(const QRect &screen, const QMargins &frame)>;

// Makes `box` one of the program's boxes, under any window manager or none: a dialog of its
// owner's window whose caption offers a close button and nothing more. `place` puts it on
// the screen at once, again when a window manager tells its frame, and whenever the screen
// changes its size or the box moves to another screen.
//
// Some window managers offer to minimise every dialog whatever it asks for (openbox does,
// and takes the window beneath along). While the box is open, neither it nor the window
// beneath stays minimised: both come back at once, as if nothing had been pressed.
void makeBox(QDialog *box, PlaceBox place);

// The geometry of the screen a box shows on.
QRect boxScreen(const QWidget *box);

// Moves a window so that it is centred on the screen with its frame; one larger than the
// screen starts at the screen's top left corner, where its caption can be reached.
void centreOnScreen(QWidget *window, const QRect &screen, const QMargins &frame);
