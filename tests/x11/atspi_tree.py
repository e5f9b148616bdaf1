"""Prints what assistive technology sees of a running program: the accessible tree of each of
its top-level windows, read over AT-SPI.

    atspi_tree.py PID WINDOW...

Waits until the program with that process id has registered with the AT-SPI registry and
shows a top-level window of each given name, then prints those windows, one node a line:

    [role] "name" (hidden) (focused) label-for [role] "name"

"hidden" marks a node that is not showing. Exits 1 when a window does not appear.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

WAIT_SECONDS = 10


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def windows(app):
    found = {}
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is not None:
            found.setdefault(window.get_name(), window)
    return found


# Roles that releases of AT-SPI name differently, by one name: role 43 is "push button" on
# Debian 12 and "button" on Debian 13.
SAME_ROLE = {Atspi.Role.PUSH_BUTTON: "push button"}


def role(node):
    return SAME_ROLE.get(node.get_role(), node.get_role_name())


def describe(node):
    states = node.get_state_set()
    text = f'[{role(node)}] "{node.get_name()}"'
    if not states.contains(Atspi.StateType.SHOWING):
        text += " (hidden)"
    if states.contains(Atspi.StateType.FOCUSED):
        text += " (focused)"
    for relation in node.get_relation_set():
        kind = relation.get_relation_type().value_nick
        for t in range(relation.get_n_targets()):
            target = relation.get_target(t)
            # Buttons name the window they act on; only the relations between controls tell a
            # listener something.
            if target.get_role() in (Atspi.Role.FRAME, Atspi.Role.ALERT, Atspi.Role.DIALOG):
                continue
            text += f' {kind} [{role(target)}] "{target.get_name()}"'
    return text


def dump(node, depth=0):
    print("  " * depth + describe(node))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            dump(child, depth + 1)


def main():
    pid = int(sys.argv[1])
    wanted = sys.argv[2:]
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        app = application(pid)
        shown = windows(app) if app is not None else {}
        if all(name in shown for name in wanted):
            break
        if time.monotonic() > deadline:
            missing = [name for name in wanted if name not in shown]
            print(f"no accessible window {missing} from process {pid}; it has {sorted(shown)}", file=sys.stderr)
            return 1
        time.sleep(0.2)
    for name in wanted:
        dump(shown[name])
    return 0


if __name__ == "__main__":
    sys.exit(main())
