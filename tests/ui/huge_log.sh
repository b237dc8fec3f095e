#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window with a huge position log for a long run: opens a log of
# 200,000 lines through the open dialog, runs the animation with the
# divergence record for a while, then draws the trajectories and saves the
# log through the save dialog.
#
#   huge_log.sh TREFOMAT TREFOMAT-BATCH [SECONDS [SCREENSHOT.png]]
#
# Checks that memory grows only with the text, that the ticks keep their
# pace (the simulated time reached against the wall time), and that the
# trajectory view completes with the window still answering; prints the
# figures. SECONDS is how long the animation runs (60). Runs on an X server of
# its own (xserver.sh); exits 77 (skipped) when Xvfb, xdotool or
# ImageMagick is missing. With a fourth argument it keeps a picture of the
# window with the trajectories drawn.
set -euo pipefail

app=$(realpath "$1")
batch=$(realpath "$2")
seconds=${3:-60}
screenshot=${4:+$(realpath -m "$4")}
# Under AddressSanitizer freed memory waits in quarantine, so the resident
# size says nothing about the program's own: it is shown but not checked.
# The whole list is read before matching: grep -q would stop at the first
# match, and under pipefail the loader's SIGPIPE would then read as "no".
sanitized=0
case "$(ldd "$app" 2>/dev/null)" in *libasan*) sanitized=1 ;; esac
lines=200000

# shellcheck source=tests/ui/xserver.sh
. "$(dirname "$0")/xserver.sh"
need xdotool
need import
need compare
own_x_server "$@"
start_work

# Waits up to $1 seconds for a command to succeed; it is run anew each time.
wait_for() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  while [ "$SECONDS" -lt "$end" ]; do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

now() { date +%s.%N; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
main_window() { xdotool search --all --onlyvisible --pid "$pid" --name '^Trefomat$' 2>/dev/null | head -1; }
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
shot() { import -window "$wid" "$work/$1.png"; }
# Pixels that differ between two shots within a region WxH+X+Y.
differing() {
  compare -metric AE -extract "$3" "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}

# Types a file name into the dialog the click at ($1, $2) opens, and presses
# Return.
through_dialog() {
  local before
  before=$(windows | wc -l)
  click "$1" "$2"
  dialog_shown() { [ "$(windows | wc -l)" -gt "$before" ]; }
  wait_for 20 dialog_shown || fail "the dialog did not appear"
  local dialog
  dialog=$(windows | grep -vx "$wid" | tail -1)
  sleep 0.5
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool type --delay 10 "$3"
  xdotool key Return
  dialog_gone() { ! windows | grep -qx "$dialog"; }
  wait_for 60 dialog_gone || fail "the dialog did not close"
  # Without a window manager the name completer's list may stay up, or come
  # back once the folder has been read; a click on a bare spot of the window
  # closes it.
  for _ in $(seq 20); do
    sleep 0.5
    windows | grep -qvx "$wid" || return 0
    click 650 440
  done
  fail "a window of the dialog stayed open"
}

# A log the program wrote itself: the batch tool's run, cut to size.
"$batch" run --ticks 600000 --separator . --output "$work/run.log"
head -n "$lines" "$work/run.log" >"$work/huge.log"
[ "$(wc -l <"$work/huge.log")" -eq "$lines" ] || fail "could not make a log of $lines lines"
echo "log: $lines lines, $(($(stat -c %s "$work/huge.log") / 1024)) KiB"

cd "$work"
"$app" &
pid=$!
has_main_window() { [ -n "$(main_window)" ]; }
wait_for 10 has_main_window || fail "the window did not appear"
wid=$(main_window)
sleep 0.5
rss_empty=$(rss_kib)
memo=561x177+0+280 # Memo1 in the client area

shot before-open
through_dialog 605 324 "$work/huge.log" # Otevřít
# The opened log fills the box where the first one had two lines.
shot opened
opened() {
  shot opened
  [ "$(differing before-open opened "$memo")" -gt 100 ]
}
wait_for 60 opened || fail "the log did not appear in the window"
# Memory settles once the reading's buffers are given back.
rss_opened=$(rss_kib)
for _ in $(seq 20); do
  sleep 1
  r=$(rss_kib)
  [ $((r - rss_opened)) -lt 1024 ] && [ $((rss_opened - r)) -lt 1024 ] && break
  rss_opened=$r
done
echo "RSS: $((rss_empty / 1024)) MiB at start-up, $((rss_opened / 1024)) MiB with the log open"

shot before-run
divergence=249x89+432+184 # Memo2
click 440 176 # record the divergence
click 597 20  # Start/Stop
started=$(now)
rss_min=$rss_opened
rss_max=$rss_opened
samples=
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
  sleep 5
  kill -0 "$pid" 2>/dev/null || fail "the program ended during the run"
  r=$(rss_kib)
  samples+=" $((r / 1024))"
  [ "$r" -lt "$rss_min" ] && rss_min=$r
  [ "$r" -gt "$rss_max" ] && rss_max=$r
done
click 597 20 # stop
stopped=$(now)
rss_run=$(rss_kib)
echo "RSS every 5 s during the run (MiB):$samples"

# The trajectory view: timed until the table shows it.
sleep 0.5
shot stopped
[ "$(differing before-run stopped "$divergence")" -gt 100 ] || fail "no divergence was recorded"
table=200x100+0+0
click 605 372 # Trajektorije
drawn_at=
t0=$(now)
drawn() {
  shot trajectories
  [ "$(differing stopped trajectories "$table")" -gt 100 ]
}
wait_for 60 drawn || fail "no trajectories were drawn"
drawn_at=$(now)
if [ -n "$screenshot" ]; then cp "$work/trajectories.png" "$screenshot"; fi

# The window still answers: save through the dialog.
through_dialog 605 292 "$work/saved.log" # Uložit
wait_for 60 test -s "$work/saved.log" || fail "nothing was saved"
sleep 1
saved_lines=$(wc -l <"$work/saved.log")
head -n "$lines" "$work/saved.log" | cmp -s - "$work/huge.log" || fail "the opened lines were not saved unchanged"
added=$((saved_lines - lines))
# The time of the last logged event; the regional separator may be a comma.
reached=$(tail -n 1 "$work/saved.log" | cut -f 1 | tr , .)

awk -v started="$started" -v stopped="$stopped" -v t0="$t0" -v drawn="$drawn_at" \
  -v reached="$reached" -v added="$added" -v opened="$rss_opened" -v run="$rss_run" \
  -v lo="$rss_min" -v hi="$rss_max" -v sanitized="$sanitized" '
  BEGIN {
    wall = stopped - started
    nominal = wall / 0.060 * 10
    printf "run: %.1f s wall, simulated time reached %s of %.0f nominal (%.0f%%), %d lines added\n",
      wall, reached, nominal, 100 * reached / nominal, added
    printf "trajectory view: drawn within %.2f s of the click\n", drawn - t0
    growth = (run - opened) / 1024
    printf "RSS: %.1f MiB after the run, growth %.1f MiB (lowest %.1f, highest %.1f MiB)\n",
      run / 1024, growth, lo / 1024, hi / 1024
    # Each tick moves the target 10 units ahead; the last event may lie up to
    # a few tens of units before the end of the run. A slow machine or a busy
    # X server may drop ticks, hence the wide margin.
    if (reached < 0.6 * nominal) { print "FAIL: the ticks did not keep their pace"; exit 1 }
    # A minute adds a few hundred log lines and a divergence line per tick:
    # well under a megabyte of text and layout. The bound leaves room for
    # the allocator and the X server buffers, but not for a tick that keeps
    # what it allocates.
    if (sanitized) print "memory not checked under AddressSanitizer"
    else if (growth > 32) { print "FAIL: memory grew by more than the text"; exit 1 }
  }' || exit 1
echo "PASS"
