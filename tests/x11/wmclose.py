"""Asks an X window to close, as a window manager's close button does (WM_DELETE_WINDOW).

    wmclose.py [--through-wm] WINDOW

With --through-wm the request goes to the window manager (_NET_CLOSE_WINDOW), which then
closes the window its own way.
"""
import sys

from Xlib import X, display, protocol

args = sys.argv[1:]
through_wm = args[:1] == ["--through-wm"]
if through_wm:
    args = args[1:]
d = display.Display()
window = d.create_resource_object("window", int(args[0], 0))
if through_wm:
    root = d.screen().root
    close = d.intern_atom("_NET_CLOSE_WINDOW")
    # Source 2: a pager or taskbar asking on the user's behalf.
    event = protocol.event.ClientMessage(window=window, client_type=close, data=(32, [X.CurrentTime, 2, 0, 0, 0]))
    root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
else:
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
d.flush()
