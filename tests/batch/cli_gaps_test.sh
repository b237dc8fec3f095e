#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# trefomat-batch gaps as a user runs it: the summary's keys and figures, the
# histogram that holds every gap, the command line that makes the output
# again, and the values it refuses.
# A check is "CONDITION && pass || fail NAME", an if-then-else: both return
# success.
# shellcheck source-path=SCRIPTDIR source=cli_common.sh disable=SC2015
. "$(dirname "$0")/cli_common.sh"

"$B" gaps --time 1e6 --over 500 --over 2000 > "$tmp/sum" 2> "$tmp/err" && pass || fail "gaps exit code: $(cat "$tmp/err")"
expect_eq "$(cut -f1 "$tmp/sum" | tr '\n' ' ')" \
  "collisions gaps mean median over_500 over_2000 longest longest_from longest_vy longest_dy time events $build_keys command " \
  "gaps keys"
val() { awk -F'\t' -v k="$1" '$1 == k { print $2 }' "$2"; }
# One gap fewer than collisions, ordered counts over the thresholds, a mean
# near the 320 of the spectrum's time_per_disc_collision.
expect_eq "$(($(val collisions "$tmp/sum") - $(val gaps "$tmp/sum")))" 1 "gaps between collisions"
awk -F'\t' '$1 == "mean" { m = $2 } $1 == "over_500" { a = $2 } $1 == "over_2000" { b = $2 }
  $1 == "longest" { l = $2 } END { exit !(m > 250 && m < 400 && a >= b && b >= 1 && l > 2000) }' "$tmp/sum" &&
  pass || fail "gaps figures: $(cat "$tmp/sum")"

# The histogram: every gap in one bin, bins that join, the same command given
# back makes the same bytes.
"$B" gaps --time 1e6 --histogram --bins 4 > "$tmp/hist" && pass || fail "histogram exit code"
expect_eq "$(grep -v '^# ' "$tmp/hist" | head -1 | tr '\t' ' ')" "from to count density" "histogram header"
expect_eq "$(awk -F'\t' '!/^#/ && ++r > 1 { n += $3 } END { print n }' "$tmp/hist")" "$(val gaps "$tmp/sum")" \
  "histogram holds every gap"
awk -F'\t' '!/^#/ && ++r > 2 && $1 != prev { bad++ } !/^#/ { prev = $2 } END { exit bad }' "$tmp/hist" &&
  pass || fail "histogram bins do not join"
for f in sum hist; do
  again=$(sed -n 's/^# command trefomat-batch //p; s/^command\ttrefomat-batch //p' "$tmp/$f")
  # shellcheck disable=SC2086
  "$B" $again > "$tmp/again"
  cmp -s "$tmp/$f" "$tmp/again" && pass || fail "'$again' does not make the same output"
done

"$B" gaps --precision digits:30 > /dev/null 2> "$tmp/err"
expect_eq "$?:$(head -1 "$tmp/err")" "2:trefomat-batch: gaps takes --precision single, double or extended" \
  "gaps in digits"
expect_refused "gaps --bins 3:--bins needs --histogram" \
  "gaps --histogram --bins 0:--bins takes" \
  "gaps --precision single --time 2e7:beyond what the single clock counts" \
  "gaps --time 0:--time" "gaps --over -1:--over" \
  "gaps --start 50,50,0,0,150,60,0,0:--start"
finish batch.gaps
