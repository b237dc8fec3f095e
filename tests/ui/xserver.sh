# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the tests that drive the real window: the tools they need, an X
# server of their own, a scratch folder, and the window ended on exit.
# Sourced, not run.

# Skips the test (exit 77) when a tool is missing.
need() {
  if ! command -v "$1" >/dev/null; then
    echo "SKIP: $1 is not installed"
    exit 77
  fi
}

fail() {
  echo "FAIL: $*"
  exit 1
}

# Runs the calling script again under xvfb-run unless it already is: never on
# the user's display, where it would take over the mouse. TREFOMAT_SCREEN sets
# the screen's size (1024x768).
own_x_server() {
  if [ -z "${TREFOMAT_OWN_X_SERVER:-}" ]; then
    need xvfb-run
    # The search for a free display starts at a number of the script's own:
    # started from the same number, tests that run side by side can take a
    # display another has just given up, whose server may still remove its
    # socket from under the new one.
    TREFOMAT_OWN_X_SERVER=1 exec xvfb-run -a -n "$((100 + $$ % 800))" \
      -s "-screen 0 ${TREFOMAT_SCREEN:-1024x768}x24" "$0" "$@"
  fi
}

# $work is removed, and the program started as $pid and the window manager
# as $wm_pid are ended on exit.
start_work() {
  work=$(mktemp -d)
  pid=
  wm_pid=
  trap 'for p in $pid $wm_pid; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
}

# Starts the window manager named by TREFOMAT_WM (openbox), if any: windows
# then get frames and focus as on a desktop. Call after start_work.
start_window_manager() {
  [ -n "${TREFOMAT_WM:-}" ] || return 0
  need "$TREFOMAT_WM"
  need xprop
  "$TREFOMAT_WM" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  # It has taken over once the root window names its check window.
  for _ in $(seq 50); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return 0; fi
    sleep 0.1
  done
  fail "the window manager $TREFOMAT_WM did not start"
}

# Waits up to ten seconds for a command to succeed; it is run anew each time.
wait_for() {
  for _ in $(seq 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

main_window() { xdotool search --all --onlyvisible --pid "$pid" --name '^Trefomat$' 2>/dev/null | head -1; }

# Starts the program $1 as $pid and waits for its main window $wid.
start_main_window() {
  "$1" &
  pid=$!
  has_main_window() { [ -n "$(main_window)" ]; }
  wait_for has_main_window || fail "the window did not appear"
  wid=$(main_window)
  sleep 0.5
}

# Starts the program as $pid, its main window $wid, and opens the table view
# $view with "Stůl". The view's name is matched without its non-ASCII letters,
# which a C locale's patterns do not take.
open_table_view() {
  start_main_window "$1"
  press_table_button
}

# Opens the table view $view with "Stůl" of the main window $wid.
press_table_button() {
  xdotool mousemove --window "$wid" 605 436 click 1 # Stůl
  view_window() { xdotool search --all --onlyvisible --pid "$pid" --name 'st.+l$' 2>/dev/null | head -1; }
  has_view() { [ -n "$(view_window)" ]; }
  wait_for has_view || fail "the table view did not appear"
  view=$(view_window)
  sleep 0.5
}

# The size of the view's window, as WxH.
view_size() { xdotool getwindowgeometry "$view" | awk '/Geometry/ { print $2 }'; }

# Keys go to the view as a user's would: to the window that has the focus.
view_keys() {
  xdotool windowactivate --sync "$view" 2>/dev/null || xdotool windowfocus --sync "$view"
  xdotool key "$@"
}
