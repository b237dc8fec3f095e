#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader reads of the real program, over AT-SPI and not from
# inside it: accessibility.py opens the table view and checks the windows',
# fields' and table's names and descriptions.
#
#   accessibility_e2e.sh TREFOMAT [SCRIPT]
#
# SCRIPT (accessibility.py unless given) is a Python script in this folder,
# run with the program's process id. TREFOMAT_WM starts a window manager
# first (xserver.sh).
#
# Runs on an X server (xserver.sh), a session bus and an accessibility bus of
# its own, all ended with the program on exit. Exits 77 (skipped) when
# Xvfb, D-Bus, at-spi2-core or Python's Atspi bindings are missing.
set -euo pipefail

app=$(realpath "$1")
script=${2:-accessibility.py}
here=$(dirname "$(realpath "$0")")

# shellcheck source=tests/ui/xserver.sh
. "$here/xserver.sh"
need dbus-daemon
need dbus-send
launcher=
for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  if [ -x "$l" ]; then
    launcher=$l
    break
  fi
done
[ -n "$launcher" ] || {
  echo "SKIP: at-spi-bus-launcher (at-spi2-core) is not installed"
  exit 77
}
# The system's Python, which has the system's gi, before one on the PATH.
python=
for p in /usr/bin/python3 python3; do
  if command -v "$p" >/dev/null &&
    "$p" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
    python=$p
    break
  fi
done
[ -n "$python" ] || {
  echo "SKIP: no python3 with gi and Atspi 2.0 (python3-gi, gir1.2-atspi-2.0)"
  exit 77
}
own_x_server "$@"

work=$(mktemp -d)
pid=
bus_pid=
launcher_pid=
# The launcher starts the accessibility bus and its registry in its own
# process group: they end with it.
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  [ -z "${wm_pid:-}" ] || kill "$wm_pid" 2>/dev/null || true
  [ -z "$launcher_pid" ] || kill -- "-$launcher_pid" 2>/dev/null || true
  [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A session bus of our own: nothing of the user's session is read or changed.
dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
bus_pid=$!
has_address() { [ -s "$work/bus" ]; }
wait_for has_address || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

setsid "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
has_launcher() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
wait_for has_launcher || fail "the accessibility bus did not start: $(cat "$work/launcher.log")"

cd "$work"
wm_pid=
if [ -n "${TREFOMAT_WM:-}" ]; then
  need "$TREFOMAT_WM"
  "$TREFOMAT_WM" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  has_wm() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for has_wm || fail "the window manager $TREFOMAT_WM did not start"
fi
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" >"$work/app.log" 2>&1 &
pid=$!
"$python" "$here/$script" "$pid" || {
  cat "$work/app.log"
  exit 1
}
