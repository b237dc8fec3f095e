#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The lesson of docs/teaching.md, typed as its words say, in the real window.

    lesson.py PID

Run by accessibility_e2e.sh under a window manager. Step 1: Stůl clicked,
F11, Space; the games part at 2151. Step 2: a click into "podél (x)" and 0
typed, a click into "napříč (y)" and 0,001 (0.001 under a locale with a
full stop), Enter, Space and + for speed: they part at 1141; then 0,001
along and 0 across: at 2621. After each, the parting message lies on the
screen, in full screen. Keys and clicks go through xdotool, as a user's do;
what the view says is read over AT-SPI. Exits 1 on a fault.
"""

import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

sys.path.insert(0, os.path.dirname(__file__))
from accessibility import program, wait_for, walk, window_named  # noqa: E402
from reach import click, extents, screen  # noqa: E402


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)
    time.sleep(0.2)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
    time.sleep(0.2)


def click_on(node):
    e = extents(node)
    click(e.x + e.width // 2, e.y + e.height // 2)


def named(window, name, roles):
    for node in walk(window):
        if node.get_role() in roles and node.get_name() == name:
            return node
    print("FAIL: nothing named %r" % name)
    sys.exit(1)


def parting(view):
    for node in walk(view):
        if node.get_role() == Atspi.Role.LABEL:
            m = re.fullmatch(r"rozešly se v čase (\d+)", node.get_name())
            if m:
                return node, int(m.group(1))
    return None


def expect_parting(view, when, seconds):
    found = wait_for(lambda: parting(view), "the parting message (%s)" % when, seconds)
    node, time_text = found
    width, height = screen()
    e = extents(node)
    inside = 0 <= e.x and e.x + e.width <= width and 0 <= e.y and e.y + e.height <= height
    shown = node.get_state_set().contains(Atspi.StateType.SHOWING)
    print("%s: \"rozešly se v čase %d\" at %d,%d %dx%d on a %dx%d screen"
          % (when, time_text, e.x, e.y, e.width, e.height, width, height))
    if not (inside and shown and e.width > 0):
        print("FAIL: the parting message is not on the screen")
        sys.exit(1)
    return time_text


def main():
    pid = int(sys.argv[1])
    app = wait_for(lambda: program(pid), "the program on the accessibility bus")
    main_window = wait_for(lambda: window_named(app, "Trefomat"), 'the window named "Trefomat"')
    time.sleep(1.5)
    click_on(named(main_window, "Stůl", (Atspi.Role.PUSH_BUTTON,)))
    view = wait_for(lambda: window_named(app, "Trefomat – stůl"), "the table view")
    time.sleep(1)
    fields = [n for n in walk(view) if n.get_role() == Atspi.Role.TEXT
              and n.get_state_set().contains(Atspi.StateType.EDITABLE)]
    along = [f for f in fields if "podél" in f.get_name()][0]
    across = [f for f in fields if "napříč" in f.get_name()][0]
    comma = "," in Atspi.Text.get_text(along, 0, -1)
    thousandth = "0,001" if comma else "0.001"

    key("F11")
    time.sleep(1)
    key("space")
    times = [expect_parting(view, "step 1", 150)]

    def offset(x, y):
        click_on(along)
        type_text(x)
        click_on(across)
        type_text(y)
        key("Return")
        # The message of the run before is gone with the start over.
        wait_for(lambda: parting(view) is None, "the start over")
        key("space", "plus", "plus", "plus", "plus")

    offset("0", thousandth)
    times.append(expect_parting(view, "step 2", 90))
    offset(thousandth, "0")
    times.append(expect_parting(view, "step 2, then", 90))
    if times != [2151, 1141, 2621]:
        print("FAIL: parted at %s, not 2151, 1141, 2621" % times)
        return 1
    print("the lesson parts at %s" % times)
    # A picture of the screen at the end, to look at, when asked for.
    if os.environ.get("TREFOMAT_LESSON_SHOT"):
        subprocess.run(["import", "-window", "root", os.environ["TREFOMAT_LESSON_SHOT"]], check=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
