/*
 * Asks the X server, through Xlib, which process a window names as its owner.
 */
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace X11Windows {

// The process that says it owns a window (_NET_WM_PID), or -1.
inline long pid(Display *dpy, Window w)
{
    Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False), type;
    int format;
    unsigned long n, after;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success
        && data) {
        // Xlib hands back format 32 items as unsigned long, even where that is 64 bits wide, so
        // the value is read as one.
        if (type == XA_CARDINAL && format == 32 && n == 1)
            pid = long(*reinterpret_cast<unsigned long *>(data));
        XFree(data);
    }
    return pid;
}

} // namespace X11Windows
