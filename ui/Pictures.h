#pragma once

#include <QIcon>
#include <QImage>

// The pictures the window is built from, embedded in the program under :/ui/pictures/
// (drawn by scripts/draw-pictures). A picture that cannot be had throws EResourceError
// naming it.
namespace Pictures {

// Emblem frame n: 1 eyes open, 2 half closed, 3 shut; 40 x 58, 8-bit grey palette.
QImage emblemFrame(int n);

// The title banner, 380 x 68, 8-bit with its own palette.
QImage banner();

// The program's icon: 32 x 32 in 16 colours, with larger renderings of the same drawing.
QIcon programIcon();

// The icon at 32 x 32 alone, for the window's first showing and for every box: handing the
// display all five sizes costs as much as the window's pictures. The window gets the whole
// icon once it has painted.
QIcon firstProgramIcon();

} // namespace Pictures
