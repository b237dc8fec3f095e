#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The batch tool's references (--start, --from, law --references), its
# warnings at the rounding floor and law's refusals: exit codes, messages and
# the figures that must agree.
# shellcheck source=tests/batch/cli_common.sh
source "$(dirname "$0")/cli_common.sh"

# The start scene's own first game given with --start is the start scene.
expect_eq "$("$B" horizon --start 50,50,1,0,150,60,0,0 --offset-y 1e-6 --precision double | tail -1)" \
  "$("$B" horizon --offset-y 1e-6 --precision double | tail -1)" "--start of the start scene's game"
# --from: the same state in every precision, horizons counted from T.
"$B" horizon --from 5000 --offset-y 1e-6 --precision double --precision extended > "$tmp/from" 2> "$tmp/err" ||
  fail "horizon --from exit code: $(cat "$tmp/err")"
expect_eq "$(grep -vc '^# ' "$tmp/from")" 3 "horizon --from lines"
h=$(awk -F'\t' '/^#/ { next } ++n == 2 { print $4 }' "$tmp/from")
if ! [[ "$h" =~ ^[0-9.]+$ ]] || ! awk -v h="$h" 'BEGIN { exit !(h > 0 && h < 5000) }'; then
  fail "horizon --from 5000 counts from 5000: $h"
fi
"$B" horizon --from 1e30 --precision single > /dev/null 2> "$tmp/err"
expect_eq "$?" 2 "--from beyond the clock"
grep -q -- "--from" "$tmp/err" || fail "--from beyond the clock names --from: $(cat "$tmp/err")"

# Offsets and radii below what a precision resolves beside the table: named on
# standard error with the precision and the offset the run uses; the output
# itself is unchanged.
for c in "--offset-x 0 --offset-y 1e-19 --precision digits:20|--offset-y 1e-19 rounds away in digits:20" \
         "--offset-x 0 --offset-y 1e-7 --precision single|--offset-y 1e-7 rounds away in single" \
         "--offset-x 0 --offset-y 1e-17 --precision extended|--offset-y 1e-17 lies below what extended resolves"; do
  args=${c%%|*} want=${c#*|}
  # shellcheck disable=SC2086
  "$B" horizon $args --ticks 1 > /dev/null 2> "$tmp/err" || fail "horizon $args exit code"
  grep -q -- "$want" "$tmp/err" || fail "horizon $args should warn '$want': $(cat "$tmp/err")"
done
grep -q "the run uses 1.04083408558608425665E-17" "$tmp/err" ||
  fail "the offset used in extended: $(cat "$tmp/err")"
"$B" horizon --offset-y 1e-4 --precision single --ticks 1 > /dev/null 2> "$tmp/err"
expect_eq "$(cat "$tmp/err")" "" "no warning for an offset the precision holds"

# --summary marks the rows whose horizons reach the precision's floor.
"$B" horizon --ensemble 3 --radius 1e-3 --radius 1e-18 --precision extended --summary > "$tmp/sum" 2> "$tmp/err"
expect_eq "$(grep -v '^# ' "$tmp/sum" | cut -f1,2,10 | tr '\t\n' ' |')" \
  "precision radius at_floor|extended 1e-3 no|extended 1e-18 yes|" "at_floor column"
grep -q -- "--radius 1e-18 in extended: horizons reach the rounding floor" "$tmp/err" ||
  fail "floor named on standard error: $(cat "$tmp/err")"
grep -q -- "--radius 1e-18 lies below what extended resolves" "$tmp/err" ||
  fail "radius below the resolution: $(cat "$tmp/err")"

# An ensemble is made as it runs: memory does not grow with M, and a count
# beyond what can be counted is refused.
# The sanitizers reserve more address space than the limit allows.
if [[ ! "$(ldd "$B")" =~ lib[at]san ]]; then
  out=$( (ulimit -v 1500000; timeout 60 "$B" horizon --ensemble 100000000 --radius 1e-3 --ticks 1 --jobs 1) | grep -v '^# ' | head -2 | tail -1 | cut -f1-3)
  expect_eq "$out" "single${T}1e-3${T}0" "a huge ensemble starts at once"
fi
"$B" horizon --ensemble 2000000000000000000 --radius 1e-3 --radius 1e-4 --radius 1e-5 --summary > /dev/null 2> "$tmp/err"
expect_eq "$?" 2 "an ensemble too large to count"
grep -q -- "--ensemble 2000000000000000000" "$tmp/err" || fail "names --ensemble: $(cat "$tmp/err")"

# law over references: K slopes in --tsv, their mean with the error of their
# spread in the fits.
law=(law --decades 3..5 --ensemble 3 --digits "20,25,30" --lambda 0.01 --jobs 2)
"$B" "${law[@]}" --references 3 --tsv > "$tmp/tsv" || fail "law --references 3 --tsv exit code"
expect_eq "$(awk -F'\t' '$1 == "across_slope" { printf "%s ", $11 }' "$tmp/tsv")" "0 1 2 " "one across slope per reference"
expect_eq "$(awk -F'\t' '$1 == "across_slope" { printf "%s ", $3 }' "$tmp/tsv")" "0 30000 60000 " "references --spacing apart"
"$B" "${law[@]}" --references 3 > "$tmp/fit" || fail "law --references 3 exit code"
expect_eq "$(awk -F'\t' '$1 == "across_slope" { s += $5; ss += $5 * $5; n++ }
    END { m = s / n; printf "%.4g %.4g", m, sqrt((ss - n * m * m) / (n - 1) / n) }' "$tmp/tsv")" \
  "$(awk -F'\t' '$1 == "across_per_decade" || $1 == "across_stderr" { printf "%.4g ", $2 }' "$tmp/fit" | sed 's/ $//')" \
  "the slope is the mean over references with the error of their spread"
# Reference 0 is the start scene's: the same points as one reference.
"$B" "${law[@]}" --references 1 --tsv > "$tmp/tsv1"
expect_eq "$(awk -F'\t' '$11 == 0 && ($1 == "across" || $1 == "along")' "$tmp/tsv")" \
  "$(awk -F'\t' '$1 == "across" || $1 == "along"' "$tmp/tsv1")" "reference 0 is the start scene"
"$B" "${law[@]}" --references 1 > /dev/null 2> "$tmp/err"
grep -q "one reference: the errors measure only" "$tmp/err" || fail "one reference is said to give no uncertainty"

# law's refusals: each exit 2 naming its option.
for c in "--threshold 0.1:--threshold 0.1 lies at or below the start separation" \
         "--digits 30:--digits gives one number" "--digits 20,20:--digits gives one number" \
         "--decades 3..3:--decades 3..3 is one decade" \
         "--time 1e300 --lambda 0.01:--time and --lambda" "--time 1e300:--time 1e+300 lies beyond" \
         "--time 5:--time must be at least 10" "--references 0:--references"; do
  args=${c%%:*} want=${c#*:}
  # shellcheck disable=SC2086
  "$B" law --ensemble 2 --references 1 $args > "$tmp/out" 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 2 "exit code of 'law $args'"
  grep -q -- "$want" "$tmp/err" || fail "'law $args' should say '$want': $(head -1 "$tmp/err")"
  expect_eq "$(cat "$tmp/out")" "" "'law $args' prints no figures"
done
# Every run is listed before the threads take them: a count beyond 10^8 is refused.
"$B" law --ensemble 1000000000 > /dev/null 2> "$tmp/err"
expect_eq "$?" 2 "law --ensemble 1000000000 exit code"
grep -q -- "--ensemble 1000000000 makes" "$tmp/err" || fail "law names --ensemble: $(cat "$tmp/err")"
# Too few ticks for a slope: exit 1 naming --ticks, no NaN figures.
"$B" law --decades 3..4 --ensemble 2 --digits 20,25 --references 1 --lambda 0.01 --ticks 10 > "$tmp/out" 2> "$tmp/err"
expect_eq "$?" 1 "law --ticks 10 exit code"
grep -q -- "within --ticks 10" "$tmp/err" || fail "law --ticks 10 names --ticks: $(cat "$tmp/err")"
grep -q "rounding floor" "$tmp/err" && fail "law --ticks 10 warns of a floor"
expect_eq "$(cat "$tmp/out")" "" "law --ticks 10 prints no NaN slopes"
# A floor never reached within --ticks is no floor: no warning.
"$B" law --decades 3..4 --ensemble 2 --lambda 0.01 --ticks 1000 --digits 20,25 --precision digits:200 \
  --references 1 > "$tmp/out" 2> "$tmp/err" || fail "law with a floor beyond --ticks exit code: $(cat "$tmp/err")"
expect_eq "$(awk -F'\t' '$1 == "across_floor" { print $2 }' "$tmp/out")" never "floor never reached"
grep -q "rounding floor" "$tmp/err" && fail "law warns of a floor never reached: $(cat "$tmp/err")"

# What made an output, in it: the command given back, every default filled
# in, makes the same output byte for byte, here in another locale than the
# one it was made in, so that the separator must be written too.
for c in "horizon --offset-y 0,001 --offset-y 1e-25 --precision single --precision digits:30 --ticks 3000 --threshold 5" \
         "horizon --ensemble 3 --radius 2e-3 --radius 1e-4 --precision double --ticks 3000 --seed 4 --summary" \
         "horizon --from 1000 --offset-x 0 --offset-y 1e-6 --precision extended --ticks 3000" \
         "law --decades 3..4 --ensemble 2 --digits 20,25 --references 2 --lambda 0.01 --ticks 3000" \
         "law --decades 3..4 --ensemble 2 --digits 20,25 --references 2 --ticks 3000 --tsv" \
         "lyapunov --time 1000 --blocks 2"; do
  # shellcheck disable=SC2086
  LC_ALL=cs_CZ.UTF-8 "$B" $c > "$tmp/made" 2> /dev/null || fail "$c exit code"
  again=$(sed -n 's/^# command trefomat-batch //p; s/^command\ttrefomat-batch //p' "$tmp/made")
  [[ -n "$again" ]] || fail "$c records no command"
  expect_eq "$(grep -c -E "^(# version |version$T)" "$tmp/made")" 1 "$c records the version"
  eval "\"\$B\" $again" > "$tmp/again" 2> /dev/null || fail "$c given back: exit code"
  cmp -s "$tmp/made" "$tmp/again" || fail "$c given back as '$again' differs: $(diff "$tmp/made" "$tmp/again" | head -5)"
done
# --jobs changes no line, so it is left out; a shard's part says which it is,
# and horizon-merge leaves that out or refuses parts out of order.
sweep=(--offset-x 0 --offset-y 1e-3 --offset-y 1e-4 --offset-y 1e-5 --ticks 3000)
"$B" horizon "${sweep[@]}" --jobs 2 > "$tmp/whole"
grep -q -- "--jobs" "$tmp/whole" && fail "--jobs recorded"
for k in 0 1; do "$B" horizon "${sweep[@]}" --shard "$k/2" > "$tmp/shard$k"; done
expect_eq "$(grep '^# shard' "$tmp/shard1")" "# shard 1/2" "a shard's part says which it is"
"$(dirname "$0")/../../scripts/horizon-merge" "$tmp/shard0" "$tmp/shard1" > "$tmp/merged" ||
  fail "horizon-merge exit code"
cmp -s "$tmp/merged" "$tmp/whole" || fail "merged parts differ from the whole: $(diff "$tmp/merged" "$tmp/whole")"
"$(dirname "$0")/../../scripts/horizon-merge" "$tmp/shard1" "$tmp/shard0" > /dev/null 2> "$tmp/err"
expect_eq "$?" 1 "parts out of order refused"
grep -q "is shard 1/2, not 0/2" "$tmp/err" || fail "parts out of order named: $(cat "$tmp/err")"
"$(dirname "$0")/../../scripts/horizon-merge" "$tmp/shard0" > /dev/null 2> /dev/null
expect_eq "$?" 1 "a part missing refused"
# awk skips the "# " lines with a pattern, as the manual shows.
expect_eq "$(awk -F'\t' '/^#/ { next } { n++ } END { print n }' "$tmp/whole")" 4 "awk skips the # lines"

if ((failures > 0)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
