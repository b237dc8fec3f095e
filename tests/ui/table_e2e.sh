#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The table view in the real program on an X server: "Stůl" opens it, F11
# makes it fill the screen, Space runs it (the picture changes), R starts over
# (the picture is again the first one), V after ten steps reverses time and
# the run comes back to a standstill, Esc gives the window back; under a
# window manager, it opens beside the main window's buttons, not over them.
#
#   table_e2e.sh TREFOMAT [SCREENSHOT.png]
#
# Runs on a server of its own (xserver.sh); TREFOMAT_WM names a window manager
# to run (see xserver.sh). With a second argument it keeps a picture of the
# view in its window after a run of TREFOMAT_STUL_RUN_SECONDS (3). Exits 77
# (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -euo pipefail

app=$(realpath "$1")
screenshot=${2:+$(realpath -m "$2")}

# shellcheck source=tests/ui/xserver.sh
. "$(dirname "$0")/xserver.sh"
need xdotool
need import
need compare
need xdpyinfo
own_x_server "$@"
start_work
start_window_manager

shot() { import -window "$view" "$work/$1.png"; }
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
# The pointer rests where no tooltip opens and nothing is hovered.
rest_pointer() { xdotool mousemove 0 0; }

# The main window's column of buttons (Start/Stop to Stůl), from inside its
# window: what covers it shows in the picture.
buttons() {
  import -window "$wid" "$work/$1-main.png"
  convert "$work/$1-main.png" -crop 130x460+562+0 +repage "$work/$1-buttons.png"
}

cd "$work"
start_main_window "$app"
rest_pointer
sleep 0.3
buttons before
press_table_button
windowed=$(view_size)
echo "view opened at $windowed"
# Under a window manager the view opens beside the main window's buttons, not
# over them (the pointer kept off them, whose hover would change them).
if [ -n "${TREFOMAT_WM:-}" ]; then
  rest_pointer
  sleep 0.3
  buttons opened
  covered=$(differing before-buttons opened-buttons)
  echo "pixels of the main window's buttons changed by the view: $covered"
  [ "$covered" -eq 0 ] || fail "the view opened over the main window's buttons"
fi

screen=$(xdpyinfo 2>/dev/null | awk '/dimensions:/ { print $2 }')
view_keys F11
full_screen() { [ "$(view_size)" = "$screen" ]; }
wait_for full_screen || fail "F11 did not fill the screen ($(view_size), screen $screen)"
rest_pointer
sleep 0.5
shot first

view_keys space
sleep 1.5
shot running
moved=$(differing first running)
echo "pixels changed by running: $moved"
[ "$moved" -gt 1000 ] || fail "Space did not run the table"

view_keys r
sleep 0.5
rest_pointer
shot again
left=$(differing first again)
echo "pixels that differ from the first picture after R: $left"
[ "$left" -eq 0 ] || fail "R did not bring back the first picture"

# Ten steps out, V, Space: the run goes back for as long and stops there by
# itself; R then gives the first picture again.
view_keys --repeat 10 --delay 30 Right
sleep 0.3
shot out
view_keys v space
stood() {
  shot back-a
  sleep 0.3
  shot back-b
  [ "$(differing back-a back-b)" -eq 0 ]
}
wait_for stood || fail "V did not bring the run back to a standstill"
[ "$(differing out back-b)" -gt 0 ] || fail "V changed nothing"
echo "V: the run came back and stopped"
view_keys r
sleep 0.5
rest_pointer
shot again2
[ "$(differing first again2)" -eq 0 ] || fail "R after the echo did not bring back the first picture"

view_keys Escape
back() { [ "$(view_size)" = "$windowed" ]; }
wait_for back || fail "Esc did not give the window back ($(view_size), was $windowed)"

if [ -n "$screenshot" ]; then
  view_keys space
  sleep "${TREFOMAT_STUL_RUN_SECONDS:-3}"
  view_keys space
  sleep 0.3
  rest_pointer
  import -window "$view" "$screenshot"
fi
echo "PASS"
