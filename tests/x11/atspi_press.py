"""Presses a button of a running program as a screen reader does: AT-SPI's first action
("Press") on the button of that name in the program's top-level window of that name.

    atspi_press.py PID WINDOW BUTTON

Waits until the program has registered and shows the window; the call returns once the
program has taken it. Exits 1 when the button is not found or refuses the action.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

WAIT_SECONDS = 10


def find(node, role, name):
    if node.get_role() == role and node.get_name() == name:
        return node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def main():
    pid, window_name, button_name = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None or app.get_process_id() != pid:
                continue
            for w in range(app.get_child_count()):
                window = app.get_child_at_index(w)
                if window is not None and window.get_name() == window_name:
                    button = find(window, Atspi.Role.PUSH_BUTTON, button_name)
                    if button is not None:
                        sys.exit(0 if button.do_action(0) else 1)
        if time.monotonic() > deadline:
            print(f"no button '{button_name}' in a window '{window_name}'", file=sys.stderr)
            sys.exit(1)
        time.sleep(0.1)


main()
