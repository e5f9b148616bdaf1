"""Watches an X window leave the screen and come back, as a window does that is minimised
and restored.

    unmapped_and_back.py WINDOW

Prints "ready" once it listens, then, within 10 s, "back" once the window has been unmapped
and mapped again; "gone" when it was unmapped and is not back; "untouched" when it never left.
"""
import sys
import time

from Xlib import X, display

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1], 0))
window.change_attributes(event_mask=X.StructureNotifyMask)
d.sync()
print("ready", flush=True)
gone = back = False
end = time.monotonic() + 10
while not back and time.monotonic() < end:
    while d.pending_events():
        event = d.next_event()
        if event.type == X.UnmapNotify and event.window.id == window.id:
            gone = True
        elif event.type == X.MapNotify and event.window.id == window.id and gone:
            back = True
    time.sleep(0.02)
print("back" if back else "gone" if gone else "untouched", flush=True)
