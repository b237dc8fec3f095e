#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader reads of the running program over AT-SPI.

    accessibility.py PID

Run by accessibility_e2e.sh, which starts the program as PID on a session
bus and an accessibility bus of its own. Opens the table view with the main
window's "Stůl" pressed over AT-SPI, as a screen reader's user would, and
checks: the windows (the chart's too, opened by Graf) are named by their titles; each offset field is named by
the label that is its buddy (the label's relation says so); the table has a
name and a description that holds the time and the distance the view shows,
and follows them after Krok. Exits 1 with the tree it saw on a fault.
"""

import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

faults = []


def fault(text):
    faults.append(text)
    print("FAIL: " + text)


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def wait_for(find, what, seconds=10):
    end = time.monotonic() + seconds
    while True:
        found = find()
        if found:
            return found
        if time.monotonic() > end:
            print("FAIL: " + what + " did not appear")
            sys.exit(1)
        time.sleep(0.05)


def program(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_process_id() == pid:
            # Names and descriptions change as the run goes: never cached.
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


def windows(app):
    # Qt gives a plain widget's window the role of a filler, not a frame.
    return list(children(app))


def window_named(app, name):
    for w in windows(app):
        if w.get_name() == name and showing(w):
            return w
    return None


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def button(window, name):
    for node in walk(window):
        if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == name:
            return node
    fault("no button named %r in %r" % (name, window.get_name()))
    return None


def actions(node):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        return [node.get_action_name(i) for i in range(node.get_n_actions())]


def toggle(node):
    """A screen reader's Toggle, which checks a button without clicking it."""
    names = actions(node)
    if "Toggle" not in names:
        fault("%r has no Toggle action, only %s" % (node.get_name(), names))
        return
    node.do_action(names.index("Toggle"))


def press(node):
    for i in range(node.get_n_actions()):
        # Its successor's name, get_name, is the accessible's own name here.
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)
            name = node.get_action_name(i)
        if name in ("Press", "press", "click", "Toggle"):
            node.do_action(i)
            return
    fault("%r has no press action" % node.get_name())


def label_text(text):
    return text.replace("&", "").rstrip(":").strip()


def labelled_by(node):
    return [
        r.get_target(i)
        for r in node.get_relation_set()
        if r.get_relation_type() == Atspi.RelationType.LABELLED_BY
        for i in range(r.get_n_targets())
    ]


def dump(node, depth=0):
    print(
        "%s%s %r %r"
        % ("  " * depth, node.get_role_name(), node.get_name(), node.get_description())
    )
    for child in children(node):
        dump(child, depth + 1)


# Roles of nodes that only hold others, and scroll bars, which a reader names
# by the box they scroll: every other node showing is a control or a text.
HOLDERS = {
    Atspi.Role.FILLER, Atspi.Role.PANEL, Atspi.Role.SCROLL_BAR, Atspi.Role.SEPARATOR,
    Atspi.Role.UNKNOWN, Atspi.Role.VIEWPORT, Atspi.Role.SPLIT_PANE, Atspi.Role.REDUNDANT_OBJECT,
}


def unnamed_controls(window):
    found = []
    for node in walk(window):
        if node.get_role() in HOLDERS or not showing(node):
            continue
        name = node.get_name()
        print("  %s %r" % (node.get_role_name(), name))
        # A label with no text, a message not yet given, says nothing.
        if node.get_role() == Atspi.Role.LABEL and not name.strip():
            continue
        if not name.strip():
            found.append(node.get_role_name())
    return found


def state(node, which):
    return node.get_state_set().contains(which)


def check_controls(app, main_window, view):
    chart = window_named(app, "Trefomat – graf")
    for window in (main_window, view, chart):
        if window is None:
            continue
        print("controls of %r (%s):" % (window.get_name(), window.get_role_name()))
        if window.get_role() != Atspi.Role.FRAME:
            fault("%r is a %s, not a frame" % (window.get_name(), window.get_role_name()))
        for role in unnamed_controls(window):
            fault("a %s in %r has no name" % (role, window.get_name()))

    # Controls whose caption is no name of theirs: named all the same.
    wanted = {
        main_window: ["Stůl", "Záznam poloh", "Záznam vzdáleností", "Celková kinetická energie"],
        view: ["Lekce", "Obrázek", "Délka stop"],
        chart: ["Graf vzdálenosti", "Legenda grafu", "Směr posunu", "Velikost posunu",
                "Přesnost", "Délka běhu"],
    }
    for window, names in wanted.items():
        if window is None:
            continue
        present = {n.get_name() for n in walk(window)}
        for name in names:
            if name not in present:
                fault("nothing named %r in %r" % (name, window.get_name()))

    # A menu's items are there before it opens.
    for name, items in (("Lekce", 3), ("Obrázek", 2)):
        menus = [n for n in walk(view) if n.get_name() == name
                 and n.get_role() != Atspi.Role.LABEL]
        entries = [i for m in menus for i in walk(m) if i.get_role() in
                   (Atspi.Role.MENU_ITEM, Atspi.Role.CHECK_MENU_ITEM)]
        if len(entries) < items:
            fault("the menu %r shows %d items, not %d" % (name, len(entries), items))
        else:
            print("menu %r: %s" % (name, [e.get_name() for e in entries]))

    # Start/Stop says it is pressed only while the run goes, also when a
    # reader toggles it.
    start = [n for n in walk(main_window) if n.get_name() == "Start/Stop"]
    if len(start) != 1:
        fault("%d controls named Start/Stop in the main window" % len(start))
        return
    start = start[0]
    if state(start, Atspi.StateType.CHECKED) or state(start, Atspi.StateType.PRESSED):
        fault("Start/Stop is pressed before the run starts")
    energy = main_window_energy(main_window)
    toggle(start)
    wait_for(lambda: state(start, Atspi.StateType.CHECKED), "Start/Stop checked while running")
    # Running: the time in the view moves on.
    before = [n.get_name() for n in walk(view) if n.get_name().startswith("Čas: ")]
    wait_for(lambda: [n.get_name() for n in walk(view) if n.get_name().startswith("Čas: ")]
             != before, "the run going after Toggle")
    toggle(start)
    wait_for(lambda: not state(start, Atspi.StateType.CHECKED), "Start/Stop unchecked once stopped")
    print("Start/Stop by Toggle: checked only while running; the energy reads %r" % energy)


def main_window_energy(window):
    for node in walk(window):
        if node.get_name() == "Celková kinetická energie" and node.get_role() == Atspi.Role.LABEL:
            return node.get_description()
    return None


def main():
    pid = int(sys.argv[1])
    app = wait_for(lambda: program(pid), "the program on the accessibility bus")
    main_window = wait_for(lambda: window_named(app, "Trefomat"), 'the window named "Trefomat"')

    graf = button(main_window, "Graf")
    if graf:
        press(graf)
        wait_for(lambda: window_named(app, "Trefomat – graf"), 'the chart named "Trefomat – graf"')
        print('the chart window is named "Trefomat – graf"')

    stul = button(main_window, "Stůl")
    if stul:
        press(stul)
    view = wait_for(lambda: window_named(app, "Trefomat – stůl"),
                    'the table view named "Trefomat – stůl"')

    # The offset fields: editable text, each named after its label.
    fields = [n for n in walk(view)
              if n.get_role() in (Atspi.Role.TEXT, Atspi.Role.ENTRY)
              and n.get_state_set().contains(Atspi.StateType.EDITABLE)]
    if len(fields) != 2:
        fault("%d editable fields in the view, not the two offsets" % len(fields))
    for field in fields:
        name = field.get_name()
        labels = labelled_by(field)
        if not labels:
            fault("the field %r has no label" % name)
        for label in labels:
            text = label_text(label.get_name())
            if not text or text not in name:
                fault("the field named %r is labelled %r" % (name, label.get_name()))
            else:
                print("field %r, labelled %r" % (name, label.get_name()))

    # The table: named, and described by the figures the view shows.
    def table():
        for node in walk(view):
            if node.get_name() == "Stůl" and node.get_role() != Atspi.Role.PUSH_BUTTON:
                return node
        return None

    def shown_figures():
        figures = {}
        for node in walk(view):
            if node.get_role() != Atspi.Role.LABEL:
                continue
            text = node.get_name()
            for prefix in ("Čas: ", "Vzdálenost: "):
                if text.startswith(prefix):
                    figures[prefix] = text[len(prefix):]
        return figures

    plocha = table()
    if plocha is None:
        fault('no table named "Stůl" in the view')
        dump(view)
        return 1

    def check_description(when):
        figures = shown_figures()
        if len(figures) != 2:
            fault("the view shows no time and distance: %r" % figures)
            return False
        description = plocha.get_description()
        time_text, distance = figures["Čas: "], figures["Vzdálenost: "]
        expected = "Čas %s, vzdálenost %s" % (time_text, distance)
        if not description.startswith(expected):
            return False
        print("%s: table %r described %r" % (when, plocha.get_name(), description))
        return True

    wait_for(lambda: check_description("at the start"), "the table's description with the figures")

    krok = button(view, "Krok")
    if krok:
        before = plocha.get_description()
        press(krok)
        wait_for(lambda: plocha.get_description() != before, "a new description after Krok")
        wait_for(lambda: check_description("after Krok"), "the description with the new figures")

    check_controls(app, main_window, view)

    if faults:
        dump(app)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
