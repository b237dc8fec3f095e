#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# trefomat-batch run as a user runs it: the lines of its ticks, the
# divergence, offsets and precision, the run whose float clock stops, and the
# values it refuses.
# A check is "CONDITION && pass || fail NAME", an if-then-else: both return
# success.
# shellcheck source-path=SCRIPTDIR source=cli_common.sh disable=SC2015
. "$(dirname "$0")/cli_common.sh"

# Seven ticks: the first lines come from the tick whose target is 71.
first_contacts > "$tmp/step4.expected"
"$B" run --ticks 6 > "$tmp/run6"
expect_eq "$(wc -l < "$tmp/run6")" 2 "run --ticks 6 logs nothing after start-up"
"$B" run --ticks 7 > "$tmp/run7"
head -c "$(stat -c %s "$tmp/step4.expected")" "$tmp/step4.expected" | head -n 4 > "$tmp/first4"
cmp -s "$tmp/run7" "$tmp/first4" && pass || fail "run --ticks 7 should log the two contacts before 71"

expect_eq "$("$B" run --ticks 1 --divergence | od -c | head -2 | tr -s ' ')" \
  "$(printf '11\t0.0999984741210938\r\n' | od -c | head -2 | tr -s ' ')" "divergence after one tick"

# Offsets and precision: the defaults spelled out write the same bytes.
"$B" run --ticks 500 > "$tmp/default"
"$B" run --ticks 500 --offset-x 0.1 --offset-y 0 --precision single > "$tmp/explicit"
cmp -s "$tmp/default" "$tmp/explicit" && pass || fail "explicit defaults change the log"
# Across the motion, 0.001 parts the games at 1141; the regional separator reads too.
first10() { tr -d '\r' | awk -F'\t' '{ v = $2; sub(",", ".", v) } v + 0 >= 10 { print $1; exit }'; }
expect_eq "$("$B" run --ticks 3000 --divergence --offset-x 0 --offset-y 0.001 | first10)" 1141 \
  "offset across the motion"
expect_eq "$(LC_ALL=de_DE.UTF-8 "$B" run --ticks 3000 --divergence --offset-x 0 --offset-y 0,001 |
  first10)" 1141 "offset with the regional separator"

# An offset the precision rounds away or cannot resolve beside the table is
# named on standard error, in horizon's words; the run goes on, exit 0, with
# what the precision holds: 1e-50 leaves the games together.
for c in "--offset-x 1e-50|--offset-x 1e-50 rounds away in single beside the table's coordinates (1.53e-05 near 200); the run uses 0" \
         "--offset-x 0 --offset-y 3e-6|--offset-y 3e-6 lies below what single resolves beside the table's coordinates (1.53e-05 near 200); the run uses 3.814697265625E-6" \
         "--offset-x 1e-19 --precision extended|--offset-x 1e-19 rounds away in extended"; do
  args=${c%%|*} want=${c#*|}
  # shellcheck disable=SC2086
  "$B" run --ticks 3 --divergence $args > "$tmp/out" 2> "$tmp/err"
  expect_eq "$?" 0 "exit code of run $args"
  grep -qF -- "trefomat-batch: run: $want" "$tmp/err" && pass || fail "run $args should warn '$want': $(cat "$tmp/err")"
done
"$B" run --ticks 3 --divergence --offset-x 1e-50 2> /dev/null | cut -f2 | tr -d '\r' > "$tmp/out"
expect_eq "$(tr '\n' ' ' < "$tmp/out")" "0 0 0 " "the distance of an offset that rounds away"
"$B" run --ticks 1 --offset-x 1e-4 --offset-y -0.001 > /dev/null 2> "$tmp/err"
expect_eq "$(cat "$tmp/err")" "" "no warning for an offset the precision holds"

# Where the float clock can no longer advance by 10 the run stops, exit 1,
# after the lines of the ticks that moved it.
"$B" run --ticks 40000000 --divergence 2> "$tmp/err" | awk 'END { print NR, $1 }' > "$tmp/out"
rc=${PIPESTATUS[0]}
expect_eq "$rc" 1 "a run whose clock stops"
expect_eq "$(tr -d '\r' < "$tmp/out")" "24326963 268435456" "the lines before the clock stops"
grep -q 'clock stops at 268435456' "$tmp/err" && pass || fail "why the run stopped: $(cat "$tmp/err")"

expect_state_goes_on run --ticks 777 500 61.09999847412109375

# Bad values: exit 2, a message naming the option.
expect_refused "run --offset-x 150:--offset-x" "run --offset-x -35:--offset-x" \
  "run --offset-x 100 --offset-y 10:into ball 4" "run --offset-x abc:--offset-x" \
  "run --offset-y 1e:--offset-y" "run --offset-x 0.1 --offset-x 0.2:more than once" \
  "run --precision quad:--precision" "run --spectrum:does not apply" \
  "run --state --divergence:exclude" "run --start 60,50,1,0,150,60,0,x:finite decimal" \
  "run --start 0,0,60,50,0,0,150,60,0,0,61,50,1,0,150,60,0,0:at rest"

finish batch.run
