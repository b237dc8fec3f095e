#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# trefomat-batch echo as a user runs it: a short echo comes back and a long
# one does not in float but does in 60 digits, the second game follows its
# offset, the echo horizon grows with the digits, the output is the same for
# any number of threads and again from the command it records, and the
# values it refuses.
# A check is "CONDITION && pass || fail NAME", an if-then-else: both return
# success.
# shellcheck source-path=SCRIPTDIR source=cli_common.sh disable=SC2015
. "$(dirname "$0")/cli_common.sh"

# One row per precision and time, in the order given, below the version and
# the command.
"$B" echo --time 200 --time 8000 --precision single --precision digits:60 > "$tmp/echo" 2> "$tmp/err" &&
  pass || fail "echo exit code"
[[ -s "$tmp/err" ]] && fail "echo writes to standard error: $(head -1 "$tmp/err")" || pass
expect_eq "$(grep -v '^#' "$tmp/echo" | cut -f1,2,5 | tr '\t\n' ' |')" \
  "precision time returned|single 200 yes|single 8000 no|digits:60 200 yes|digits:60 8000 yes|" \
  "echo rows"
expect_eq "$(grep -c '^# \(version\|command\) ' "$tmp/echo")" 2 "echo comment lines"
awk -F'\t' '!/^#/ && ++r > 1 {
    if ($2 == 200 || $1 == "digits:60") bad += !($3 < 0.01 && $4 < 0.01)
    else bad += !($3 > 10)
  } END { exit bad }' "$tmp/echo" && pass || fail "echo return distances: $(cat "$tmp/echo")"

# The second game is the offset copy: with no offset it is the first.
"$B" echo --time 1000 --offset-x 0 | awk -F'\t' '!/^#/ && ++r > 1 { exit !($3 == $4) }' && pass ||
  fail "--offset-x 0 does not make the second game the first"
"$B" echo --time 1000 --offset-x 0.2 --offset-y 0.1 | awk -F'\t' '!/^#/ && ++r > 1 { exit $3 == $4 }' &&
  pass || fail "--offset-x 0.2 --offset-y 0.1 changes nothing"
# A start of its own, and the start scene's given as one, which changes nothing.
"$B" echo --time 1000 > "$tmp/s1"
"$B" echo --time 1000 --start 50,50,1,0,150,60,0,0 > "$tmp/s2"
cmp -s "$tmp/s1" "$tmp/s2" && pass || fail "--start with the start scene's values differs"
"$B" echo --time 1000 --start 50,50,0.99500416527802582,0.099833416646828155,150,60,0,0 > "$tmp/s2" &&
  pass || fail "tilted --start exit code"
cmp -s <(grep -v '^#' "$tmp/s1") <(grep -v '^#' "$tmp/s2") && fail "a tilted --start changes nothing" ||
  pass

# The echo horizon: each digit buys about as much time as for the horizon
# of predictability; the same output for any number of threads.
"$B" echo --horizon --precision digits:30 --precision digits:60 --jobs 3 > "$tmp/h" && pass ||
  fail "echo --horizon exit code"
awk -F'\t' '$1 == "digits:30" { a = $2 } $1 == "digits:60" { b = $2 }
  END { d = (b - a) / 30; exit !(d >= 150 && d <= 350) }' "$tmp/h" && pass ||
  fail "echo horizons per digit: $(cat "$tmp/h")"
for c in "echo --horizon --precision single --precision double --step 20" \
         "echo --time 100 --time 3000 --time 100 --precision double --precision extended"; do
  # shellcheck disable=SC2086
  "$B" $c --jobs 1 > "$tmp/j1" && "$B" $c --jobs 4 > "$tmp/j4" && pass || fail "'$c' exit code"
  cmp -s "$tmp/j1" "$tmp/j4" && pass || fail "'$c' differs between 1 and 4 jobs"
done
# Far enough in float, none: a horizon of "never".
expect_eq "$("$B" echo --horizon --max-time 500 | tail -1)" "single${T}never" "echo horizon never"

# Provenance: the command with every default filled in makes the same output
# again, in either locale.
for c in "echo --time 300 --precision digits:20" "echo --horizon --max-time 2000 --threshold 1"; do
  # shellcheck disable=SC2086
  LC_ALL=cs_CZ.UTF-8 "$B" $c > "$tmp/p1" && pass || fail "'$c' exit code"
  again=$(sed -n 's/^# command trefomat-batch //p' "$tmp/p1")
  eval "\"\$B\" $again" > "$tmp/p2"
  cmp -s "$tmp/p1" "$tmp/p2" && pass || fail "'$again' differs from '$c': $(diff "$tmp/p1" "$tmp/p2")"
done

expect_refused \
  "echo --time 15:--time takes a whole multiple of 10" \
  "echo --time 0:--time takes" \
  "echo --time x:--time takes" \
  "echo --horizon --step 5:--step takes" \
  "echo --horizon --max-time 1e3:--max-time takes" \
  "echo --horizon --time 100:--time does not apply to echo --horizon" \
  "echo --step 20:--step applies to echo --horizon only" \
  "echo --max-time 100:--max-time applies to echo --horizon only" \
  "echo --horizon --step 20 --max-time 10:--max-time must not be below --step" \
  "echo --threshold 0:--threshold" \
  "echo --jobs 0:--jobs" \
  "echo --offset-x 300:--offset-x" \
  "echo --start 1,2:--start" \
  "echo --time 10000000:lies beyond what the single clock counts"
# A precision's colon would end the arguments of expect_refused.
timeout 60 "$B" echo --time 100000000 --time 1000000000 --precision digits:1000 2> "$tmp/err"
expect_eq "$?" 2 "exit code of work beyond an hour"
grep -q "more than the hour" "$tmp/err" && pass || fail "work beyond an hour: $(head -1 "$tmp/err")"

finish "batch echo"
