# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2015
# Sourced by each test of the batch tool as a user runs it (cli_*_test.sh):
# the tool's path, the locale every expectation is written in, a temporary
# folder of its own, the start of a log, and the counting of checks. A check
# calls pass or fail; the test ends with finish.
set -uo pipefail
B=${1:?path to trefomat-batch}
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LC_NUMERIC
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
passed=0
failures=0
pass() { passed=$((passed + 1)); }
# Returns success, so that a check written "CONDITION && fail NAME || pass"
# passes exactly when CONDITION does not hold.
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
  return 0
}
expect_eq() { [[ "$1" == "$2" ]] && pass || fail "$3: expected [$2], got [$1]"; }

crlf() { printf '%s\r\n' "$@"; }
T=$'\t'
header="T${T}1.x${T}1.y${T}2.x${T}2.y${T}3.x${T}3.y${T}4.x${T}4.y"
start="0${T}50${T}50${T}150${T}60${T}50.0999984741211${T}50${T}150${T}60"

# The log of four presses of the step button: the first four contacts.
first_contacts() {
  crlf "$header" "$start" \
    "69.5026321411133${T}119.502632141113${T}50${T}150${T}60${T}119.602630615234${T}50${T}150${T}60" \
    "69.6026306152344${T}119.602630615234${T}50${T}150${T}60${T}119.612396240234${T}49.9703140258789${T}150.090240478516${T}60.0296859741211" \
    "107.182273864746${T}123.272514343262${T}38.8445091247559${T}183.909759521484${T}71.1554946899414${T}123.282279968262${T}38.8148231506348${T}184${T}71.1851806640625" \
    "107.282279968262${T}123.282279968262${T}38.8148231506348${T}184${T}71.1851806640625${T}123.292045593262${T}38.7851371765137${T}183.909759521484${T}71.2148666381836"
}

# Each "ARGS:WANT" is refused: exit 2, and the message names WANT. A value
# that once ran for ever fails here, by the timeout, instead of hanging.
expect_refused() {
  local c args want rc
  for c in "$@"; do
    args=${c%%:*} want=${c#*:}
    # shellcheck disable=SC2086
    timeout 60 "$B" $args > /dev/null 2> "$tmp/err"; rc=$?
    expect_eq "$rc" 2 "exit code of '$args'"
    grep -q -- "$want" "$tmp/err" && pass || fail "'$args' should name $want: $(head -1 "$tmp/err")"
  done
}

# The counts of the test named $1; its exit status 1 after any failure.
finish() {
  echo "$1: $passed checks passed, $failures failed"
  [[ $failures -eq 0 ]]
}
