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
# What every output that can be made again records of the build, in order,
# before its command; a table has them as "# " lines above its header.
build_keys="version commit compiler mpfr boost eigen"
comments=7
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

# --state and --start of run or step ($1, with its count option $2): the
# state line after $4 ticks or steps, given to --start, goes on exactly, so
# that $3 - $4 more are the last lines of $3, in every precision; a state's
# numbers are exact decimals (ball 3's x after one is $5, every digit of the
# float); eight numbers start the first game there, as horizon's --start.
expect_state_goes_on() {
  local cmd=$1 count=$2 whole=$3 first=$4 p
  local rest=$((whole - first))
  for p in single double extended digits:30; do
    "$B" "$cmd" "$count" "$whole" --state --precision "$p" > "$tmp/whole"
    "$B" "$cmd" "$count" "$first" --state --precision "$p" | tail -n 1 | tr -d '\r' | tr '\t' , > "$tmp/state"
    "$B" "$cmd" "$count" "$rest" --state --precision "$p" --start "$(cat "$tmp/state")" > "$tmp/rest"
    expect_eq "$(head -n 1 "$tmp/rest" | tr -d '\r' | cut -f 1-4)" "time	target	1.x	1.y" "the state header ($p)"
    tail -n "$rest" "$tmp/whole" | cmp -s - <(tail -n +2 "$tmp/rest") && pass ||
      fail "$cmd from a state line goes on exactly ($p)"
  done
  "$B" "$cmd" "$count" 1 --state | tail -n 1 | cut -f 11 | tr -d '\r' > "$tmp/x3"
  grep -qx "$5" "$tmp/x3" && pass || fail "an exact decimal: $(cat "$tmp/x3")"
  "$B" "$cmd" "$count" 1 --start 60,50,1,0,150,60,0,0 | sed -n 2p | cut -f 2 | tr -d '\r' > "$tmp/x1"
  expect_eq "$(cat "$tmp/x1")" 60 "the $cmd log from --start's scene"
}


# The counts of the test named $1; its exit status 1 after any failure.
finish() {
  echo "$1: $passed checks passed, $failures failed"
  [[ $failures -eq 0 ]]
}
