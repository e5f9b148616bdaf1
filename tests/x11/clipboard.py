"""Prints the text on the X clipboard (CLIPBOARD, as UTF-8), or exits 1 when nobody holds it.

    clipboard.py
"""
import sys

from Xlib import X, Xatom, display

screen = display.Display()
window = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
clipboard, utf8, into = (screen.intern_atom(name) for name in ("CLIPBOARD", "UTF8_STRING", "ZARVENTO_PASTE"))
if screen.get_selection_owner(clipboard) == X.NONE:
    sys.exit(1)
window.convert_selection(clipboard, utf8, into, X.CurrentTime)
while True:
    event = screen.next_event()
    if event.type == X.SelectionNotify:
        break
if event.property == X.NONE:
    sys.exit(1)
value = window.get_full_property(into, X.AnyPropertyType)
sys.stdout.write(value.value.decode("utf-8") if isinstance(value.value, bytes) else "")
