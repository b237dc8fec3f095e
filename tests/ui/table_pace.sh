#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The table view on a 1920x1080 screen, full screen with its trails: the share
# of one core the program uses while it runs at 1x, and the pace it keeps at
# 20x (200 time units per 60 ms interval), the simulated time reached against
# the wall time, as huge_log.sh measures it.
#
#   table_pace.sh TREFOMAT [SECONDS]
#
# SECONDS is how long each run is measured (30). Runs on an X server of its
# own with openbox (TREFOMAT_WM overrides it); exits 77 (skipped) when
# Xvfb, xdotool, openbox or ImageMagick is missing. Fails only when the
# pace falls far behind; the figures are printed.
set -euo pipefail

app=$(realpath "$1")
seconds=${2:-30}
export TREFOMAT_SCREEN=1920x1080
export TREFOMAT_WM=${TREFOMAT_WM-openbox}

# shellcheck source=tests/ui/xserver.sh
. "$(dirname "$0")/xserver.sh"
need xdotool
need xdpyinfo
own_x_server "$@"
start_work
start_window_manager

now() { date +%s.%N; }
# User and system time of the program so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }

cd "$work"
open_table_view "$app"
screen=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
view_keys F11
full_screen() { [ "$(view_size)" = "$screen" ]; }
wait_for full_screen || fail "F11 did not fill the screen"
xdotool mousemove 0 0
hz=$(getconf CLK_TCK)

# 1x: the share of a core, once the run has settled.
view_keys space
sleep 2
c0=$(cpu_ticks)
t0=$(now)
sleep "$seconds"
c1=$(cpu_ticks)
t1=$(now)
view_keys space

# 20x from the start over: the time reached by the log's last event.
view_keys r
view_keys plus plus plus plus
sleep 0.3
view_keys space
started=$(now)
c2=$(cpu_ticks)
sleep "$seconds"
view_keys space
stopped=$(now)
c3=$(cpu_ticks)
view_keys F11

# The log through the save dialog: a name and Return.
before=$(windows | wc -l)
xdotool windowactivate --sync "$wid" 2>/dev/null || true
xdotool mousemove --window "$wid" 605 292 click 1 # Uložit
dialog_shown() { [ "$(windows | wc -l)" -gt "$before" ]; }
wait_for dialog_shown || fail "the save dialog did not appear"
sleep 0.5
xdotool type --delay 10 "$work/run.log"
xdotool key Return
wait_for test -s "$work/run.log" || fail "nothing was saved"
sleep 0.5
reached=$(tail -n 1 "$work/run.log" | cut -f 1 | tr , .)

awk -v hz="$hz" -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v c2="$c2" -v c3="$c3" \
  -v started="$started" -v stopped="$stopped" -v reached="$reached" '
  BEGIN {
    printf "1x, full screen 1920x1080: %.1f %% of one core over %.1f s\n",
      100 * (c1 - c0) / hz / (t1 - t0), t1 - t0
    wall = stopped - started
    nominal = wall / 0.060 * 200
    printf "20x: %.1f s wall, simulated time reached %s of %.0f nominal (%.0f %%), %.1f %% of one core\n",
      wall, reached, nominal, 100 * reached / nominal, 100 * (c3 - c2) / hz / wall
    # The last logged event may lie a few tens of units before the end; a
    # busy machine or X server may drop intervals, hence the wide margin.
    if (reached < 0.6 * nominal) { print "FAIL: 20x did not keep its pace"; exit 1 }
  }' || exit 1
echo "PASS"
