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

# Runs the calling script again on an X server of its own unless it already
# is: never on the user's display, where it would take over the mouse.
# TREFOMAT_SCREEN sets the screen's size (1024x768). Every test that needs X
# takes its server here.
#
# A server owns its display by its lock file, /tmp/.X<n>-lock with its
# process id, which it makes at once or not at all before it opens a socket;
# one that finds the display taken ends, and the next number is tried. So
# tests that start side by side never share a display, nor does one replace
# another's socket: a number looked for first and taken later (xvfb-run -a)
# can be taken twice, and -displayfd makes no lock at all, so that servers
# started together unlink each other's sockets. The script runs once the
# lock is the server's and the server answers a client.
own_x_server() {
  [ -z "${TREFOMAT_OWN_X_SERVER:-}" ] || return 0
  need Xvfb
  need xdpyinfo
  local n status display=''
  x_server_dir=$(mktemp -d)
  x_server_pid=
  trap 'end_x_server' EXIT
  trap 'exit 143' TERM
  trap 'exit 130' INT
  # From a number of the script's own, so that tests rarely try the same.
  n=$((100 + $$ % 800))
  for _ in $(seq 20); do
    # -noreset: a server resets when its last client leaves, and ends the
    # connections that came meanwhile; the probe below, xdotool and xprop
    # come and go before the program and the window manager connect.
    Xvfb ":$n" -screen 0 "${TREFOMAT_SCREEN:-1024x768}x24" -nolisten tcp -noreset \
      >"$x_server_dir/xvfb.log" 2>&1 &
    x_server_pid=$!
    for _ in $(seq 600); do
      if [ "$({ tr -d ' \n' <"/tmp/.X$n-lock"; } 2>/dev/null)" = "$x_server_pid" ] &&
        xdpyinfo -display ":$n" >/dev/null 2>&1; then
        display=$n
        break 2
      fi
      x_server_running || break
      sleep 0.1
    done
    end_x_server_only
    n=$((n + 1))
  done
  [ -n "$display" ] || fail "Xvfb did not start: $(cat "$x_server_dir/xvfb.log")"
  # In the background, so that a signal to this shell ends the server too.
  TREFOMAT_OWN_X_SERVER=1 DISPLAY=":$display" "$0" "$@" &
  x_client_pid=$!
  status=0
  wait "$x_client_pid" || status=$?
  x_client_pid=
  if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "Xvfb :$display, process $x_server_pid$(x_server_running || echo ", ended"):"
    cat "$x_server_dir/xvfb.log"
  fi
  exit "$status"
}

# Whether the server has not ended; one that has stays a zombie until waited
# for.
x_server_running() {
  local state
  read -r _ _ state _ <"/proc/$x_server_pid/stat" 2>/dev/null && [ "$state" != Z ]
}

end_x_server_only() {
  [ -z "$x_server_pid" ] || kill "$x_server_pid" 2>/dev/null || true
  [ -z "$x_server_pid" ] || wait "$x_server_pid" 2>/dev/null || true
  x_server_pid=
}

# Ends the script's run and the server own_x_server started; on exit.
end_x_server() {
  [ -z "${x_client_pid:-}" ] || kill "$x_client_pid" 2>/dev/null || true
  end_x_server_only
  rm -rf "$x_server_dir"
}

# $work is removed, and the program started as $pid and the window manager
# as $wm_pid are ended on exit.
start_work() {
  work=$(mktemp -d)
  pid=
  wm_pid=
  trap end_work EXIT
}

end_work() {
  local p
  for p in $pid $wm_pid; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}

# Starts the window manager named by TREFOMAT_WM (openbox), if any: windows
# then get frames and focus as on a desktop. Call after start_work.
start_window_manager() {
  [ -n "${TREFOMAT_WM:-}" ] || return 0
  need "$TREFOMAT_WM"
  need xprop
  "$TREFOMAT_WM" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  # It has taken over once the root window names its check window; on a
  # loaded machine that can take seconds.
  for _ in $(seq 300); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return 0; fi
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "the window manager $TREFOMAT_WM did not start: $(cat "$work/wm.log")"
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
