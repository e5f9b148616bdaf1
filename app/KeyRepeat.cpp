#include "app/KeyRepeat.h"

#include <QGuiApplication>

#ifdef ZARVENTO_X11
#include <X11/XKBlib.h>
#include <xcb/xcb.h>
#endif

// An X server sends a held key as a release and a press for every repeat. Qt 6.4 takes
// the release for a repeat only when the press is already waiting in its queue, which it
// often is not yet: a held Space then clicks a button again and again (measured: ten boxes
// in two seconds), each on one of the repeats' releases. Asked for detectable auto-repeat,
// as GTK asks for every program, the server sends the repeats as presses alone: a button
// is pressed by Space once, on the real release, and Enter, which presses on each press,
// repeats as before.
void reportKeyRepeatAsPresses()
{
#ifdef ZARVENTO_X11
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return;
    Bool supported = False;
    XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
#endif
}

bool displayGone()
{
#ifdef ZARVENTO_X11
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->connection() && xcb_connection_has_error(x11->connection()) != 0;
#else
    return false;
#endif
}
