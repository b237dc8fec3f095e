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
# the user's display, where it would take over the mouse.
own_x_server() {
  if [ -z "${TREFOMAT_OWN_X_SERVER:-}" ]; then
    need xvfb-run
    TREFOMAT_OWN_X_SERVER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
  fi
}

# $work is removed and the program started as $pid is ended on exit.
start_work() {
  work=$(mktemp -d)
  pid=
  trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
}
