#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every control of the main window reached by the mouse on a small screen.

    reach.py PID

Run by accessibility_e2e.sh on a screen smaller than the window (at a scale
factor of 2 on 1280x720, say). For each button and box of the main window,
scrolls the window with clicks on its scroll bars until the control lies on
the screen, as a user would; then clicks "Stůl" with the mouse and waits for
the table view, and opens the help with F1, whose Zavřít must lie on the
screen too. Exits 1, naming the control, when one cannot be reached.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

sys.path.insert(0, os.path.dirname(__file__))
from accessibility import children, program, wait_for, walk, window_named  # noqa: E402

CONTROLS = (Atspi.Role.PUSH_BUTTON, Atspi.Role.CHECK_BOX, Atspi.Role.TOGGLE_BUTTON,
            Atspi.Role.TEXT)


# Qt 6.4 tells a widget's place in its own device-independent pixels; the
# screen and the mouse count device pixels.
SCALE = float(os.environ.get("QT_SCALE_FACTOR", "1"))


class Box:
    def __init__(self, e):
        self.x, self.y = round(e.x * SCALE), round(e.y * SCALE)
        self.width, self.height = round(e.width * SCALE), round(e.height * SCALE)


def extents(node):
    return Box(node.get_extents(Atspi.CoordType.SCREEN))


def screen():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True,
                         check=True).stdout.split()
    return int(out[0]), int(out[1])


def on_screen(node, width, height):
    e = extents(node)
    # Its middle, where a user clicks, inside the screen.
    x, y = e.x + e.width // 2, e.y + e.height // 2
    return 0 <= x < width and 0 <= y < height and e.width > 0


def click(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
    time.sleep(0.15)


def bar(window, name):
    for node in walk(window):
        if node.get_role() == Atspi.Role.SCROLL_BAR and node.get_name() == name:
            return node
    return None


def scroll_towards(node, window, width, height):
    """One click on a scroll bar's arrow end towards node; False when none helps."""
    e = extents(node)
    for name, before, after in (("Posunout okno svisle", e.y < 0, e.y + e.height // 2 >= height),
                                ("Posunout okno vodorovně", e.x < 0,
                                 e.x + e.width // 2 >= width)):
        b = bar(window, name)
        if b is None or not (before or after):
            continue
        be = extents(b)
        vertical = be.height > be.width
        # The trough just inside either end: a page at a time.
        if vertical:
            x, y = be.x + be.width // 2, be.y + (be.height - be.width - 2 if after else be.width + 2)
        else:
            x, y = be.x + (be.width - be.height - 2 if after else be.height + 2), be.y + be.height // 2
        click(x, y)
        return True
    return False


def main():
    pid = int(sys.argv[1])
    app = wait_for(lambda: program(pid), "the program on the accessibility bus")
    window = wait_for(lambda: window_named(app, "Trefomat"), 'the window named "Trefomat"')
    time.sleep(1.5)  # placed by the window manager
    width, height = screen()
    faults = 0
    controls = [n for n in walk(window) if n.get_role() in CONTROLS
                and n.get_state_set().contains(Atspi.StateType.SHOWING)]
    names = [c.get_name() for c in controls]
    print("screen %dx%d, controls: %s" % (width, height, names))
    for control in controls:
        for _ in range(30):
            if on_screen(control, width, height):
                break
            if not scroll_towards(control, window, width, height):
                break
        if on_screen(control, width, height):
            print("reached %r at %s" % (control.get_name(), extents(control).x))
        else:
            e = extents(control)
            print("FAIL: %r at %d,%d %dx%d cannot be brought onto the screen"
                  % (control.get_name(), e.x, e.y, e.width, e.height))
            faults += 1
    stul = [c for c in controls if c.get_name() == "Stůl"]
    if faults or not stul:
        return 1
    for _ in range(30):
        if on_screen(stul[0], width, height):
            break
        scroll_towards(stul[0], window, width, height)
    e = extents(stul[0])
    click(e.x + e.width // 2, e.y + e.height // 2)
    wait_for(lambda: window_named(app, "Trefomat – stůl"), "the table view after a click on Stůl")
    print("a click on Stůl opened the table view")
    # The help fits the screen too: its Zavřít in reach of the mouse.
    subprocess.run(["xdotool", "key", "F1"], check=True)
    help_window = wait_for(lambda: window_named(app, "Trefomat – nápověda"), "the help after F1")
    time.sleep(1)  # placed by the window manager
    close = [n for n in walk(help_window)
             if n.get_role() == Atspi.Role.PUSH_BUTTON and n.get_name() == "Zavřít"]
    if not close or not on_screen(close[0], width, height):
        e = extents(close[0]) if close else None
        print("FAIL: the help's Zavřít is off the screen: %s"
              % ("%d,%d %dx%d" % (e.x, e.y, e.width, e.height) if e else "none"))
        return 1
    print("the help's Zavřít is on the screen")
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
