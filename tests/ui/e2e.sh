#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of the real window on an X server: start, run, watch the
# balls move, draw the trajectories, save through the real dialog.
#
#   e2e.sh TREFOMAT [SCREENSHOT.png]
#
# It always runs on a server of its own (xserver.sh), never on the user's
# display, where it would take over the mouse. With a second argument it also
# keeps a picture of the window after the run. Exits 77 (skipped) when
# Xvfb, xdotool or ImageMagick is missing. TREFOMAT_E2E_RUN_SECONDS sets
# how long the run with the divergence record goes on (3); TREFOMAT_WM names a
# window manager to run (see xserver.sh). Under a Czech locale the dialogs
# must be Czech, under any other English.
set -euo pipefail

app=$(realpath "$1")
screenshot=${2:+$(realpath -m "$2")}

# shellcheck source=tests/ui/xserver.sh
. "$(dirname "$0")/xserver.sh"
need xdotool
need import
need convert
need compare
own_x_server "$@"
start_work
start_window_manager

windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }

# Clicks at a point of the window's client area.
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
shot() { import -window "$wid" "$work/$1.png"; }
table() { convert "$work/$1.png" -crop 200x100+0+0 +repage "$work/$1-table.png"; }
lime_share() {
  convert "$work/$1-table.png" -fill black +opaque lime -fill white -opaque lime \
    -format '%[fx:mean]' info:
}
count_colour() {
  convert "$work/$1-table.png" -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:round(mean*w*h)]' info:
}
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }

cd "$work"
start_main_window "$app"

# Start-up: the lime table with the light blue ball 0 at (50, 50).
shot start
table start
[ "$(convert "$work/start.png" -format '%[pixel:p{50,50}]' info:)" = "srgb(160,160,255)" ] ||
  fail "ball 0 is not at (50, 50) after start-up"

click 597 20 # Start/Stop
sleep 1.5
shot running
table running
moved=$(differing start-table running-table)
echo "pixels changed on the table: $moved"
[ "$moved" -gt 200 ] || fail "the balls did not move"
awk "BEGIN { exit !($(lime_share running) > 0.6) }" || fail "the table is not lime"
[ "$(count_colour running 'rgb(0,0,255)')" -gt 300 ] || fail "the blue ball is missing"

click 440 176 # record the divergence
sleep "${TREFOMAT_E2E_RUN_SECONDS:-3}"
click 597 20 # stop
sleep 0.3
shot stopped
click 605 372 # Trajektorije
sleep 0.5
shot trajectories
drawn=$(differing stopped trajectories)
echo "pixels drawn by the trajectory view: $drawn"
[ "$drawn" -gt 100 ] || fail "no trajectories were drawn"
if [ -n "$screenshot" ]; then cp "$work/trajectories.png" "$screenshot"; fi

# Save through the real dialog: type a name, press Return.
before=$(windows | wc -l)
click 605 292 # Uložit
dialog_shown() { [ "$(windows | wc -l)" -gt "$before" ]; }
wait_for dialog_shown || fail "the save dialog did not appear"
dialog=$(windows | grep -vx "$wid" | tail -1)
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool type --delay 10 "$work/saved.log"
xdotool key Return
wait_for test -s "$work/saved.log" || fail "nothing was saved"
header=$(printf 'T\t1.x\t1.y\t2.x\t2.y\t3.x\t3.y\t4.x\t4.y\r')
[ "$(head -n 1 "$work/saved.log")" = "$header" ] || fail "the saved log does not begin with the header"
echo "saved $(wc -l <"$work/saved.log") lines"

# Open it again the same way: the dialog, in the locale's language, takes the
# typed name and Return and leaves nothing behind, so that one click on
# Start/Stop starts the run.
case "${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}" in
  cs*) open_title="Otevřít" ;;
  *) open_title="Open" ;;
esac
dialog_closed() { [ "$(windows | wc -l)" -le "$before" ]; }
# Names what is left open, such as the dialog's completion list.
left_open() { for w in $(windows); do [ "$w" = "$wid" ] || xdotool getwindowname "$w"; done | paste -sd,; }
wait_for dialog_closed || fail "the save dialog stayed open, or something of it did: $(left_open)"
click 605 324 # Otevřít
wait_for dialog_shown || fail "the open dialog did not appear"
dialog=$(windows | grep -vx "$wid" | tail -1)
title=$(xdotool getwindowname "$dialog")
[ "$title" = "$open_title" ] || fail "the open dialog is titled '$title', not '$open_title'"
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool type --delay 10 "$work/saved.log"
sleep 0.5 # the completion list is up by now
xdotool key Return
wait_for dialog_closed || fail "the open dialog stayed open, or something of it did"
sleep 0.3
shot opened
click 597 20 # Start/Stop
sleep 1
shot restarted
table opened
table restarted
moved=$(differing opened-table restarted-table)
echo "pixels changed on the table after opening and one click: $moved"
[ "$moved" -gt 100 ] || fail "one click on Start/Stop after opening did not start the run"

# The chart while the run goes on: its window opens and the live curve
# moves on.
click 605 404 # Graf
chart_window() { xdotool search --all --onlyvisible --pid "$pid" --name 'graf$' 2>/dev/null | head -1; }
has_chart() { [ -n "$(chart_window)" ]; }
wait_for has_chart || fail "the chart window did not appear"
chart=$(chart_window)
sleep 1
import -window "$chart" "$work/chart1.png"
sleep 1.5
import -window "$chart" "$work/chart2.png"
changed=$(differing chart1 chart2)
echo "pixels changed on the chart: $changed"
[ "$changed" -gt 50 ] || fail "the chart did not change while running"
echo "PASS"
