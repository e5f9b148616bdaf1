#pragma once

#include <QPixmap>

// The error box's stop icon, the program's own: a red disc with a white cross, drawn at the
// given size. Qt's would be looked up in the icon themes, the home's among them, on the
// window's thread, at the first error box.
QPixmap stopIcon(int size);
