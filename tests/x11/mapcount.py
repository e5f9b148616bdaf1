"""Counts the windows of one title that are mapped on the X display, for a while.

    mapcount.py TITLE SECONDS

Prints "ready" once it listens, then the count when the time is up. Every new window is
watched from its creation, so boxes that come and go between two looks are counted too;
a window mapped again (or seen both by itself and by its parent) counts once.
"""
import sys
import time

from Xlib import X, display, error

title, seconds = sys.argv[1], float(sys.argv[2])
d = display.Display()
d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
d.sync()
print("ready", flush=True)
mapped = set()
end = time.monotonic() + seconds
while time.monotonic() < end:
    while d.pending_events():
        event = d.next_event()
        try:
            if event.type == X.CreateNotify:
                event.window.change_attributes(event_mask=X.StructureNotifyMask)
            elif event.type == X.MapNotify and event.window.get_wm_name() == title:
                mapped.add(event.window.id)
        except error.XError:
            pass  # the window is gone already
    time.sleep(0.01)
print(len(mapped), flush=True)
