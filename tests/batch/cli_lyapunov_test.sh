#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# trefomat-batch lyapunov as a user runs it: the exponent and the whole
# spectrum, their starts, the command they record, their blocks, and the
# values it refuses, each against what its precision can hold.
# A check is "CONDITION && pass || fail NAME", an if-then-else: both return
# success.
# shellcheck source-path=SCRIPTDIR source=cli_common.sh disable=SC2015
. "$(dirname "$0")/cli_common.sh"

# lyapunov: key and value lines, no progress when standard error is no terminal.
"$B" lyapunov --time 100000 > "$tmp/lyap" 2> "$tmp/err" && pass || fail "lyapunov exit code"
expect_eq "$(cut -f1 "$tmp/lyap" | tr '\n' ' ')" "lambda stderr doubling_time time events stderr_blocking $build_keys command " \
  "lyapunov keys"
awk -F'\t' '$1 == "lambda" { exit !($2 > 0.005 && $2 < 0.0125) }' "$tmp/lyap" && pass ||
  fail "lyapunov exponent: $(head -1 "$tmp/lyap")"
[[ -s "$tmp/err" ]] && fail "lyapunov writes to a standard error that is no terminal" || pass

# The whole spectrum: every key, exponents largest first, pairs summing to
# almost nothing; a start of its own for both methods.
"$B" lyapunov --spectrum --time 100000 > "$tmp/spectrum" 2> "$tmp/err" && pass || fail "spectrum exit code"
keys="" && blocking="" && for i in 1 2 3 4 5 6 7 8; do
  keys+="lambda_$i lambda_${i}_stderr " && blocking+="lambda_${i}_stderr_blocking "
done
expect_eq "$(cut -f1 "$tmp/spectrum" | tr '\n' ' ')" \
  "${keys}ks_entropy ks_entropy_stderr pair_sum_max time events disc_collisions time_per_disc_collision ${blocking}ks_entropy_stderr_blocking $build_keys command " \
  "spectrum keys"
awk -F'\t' '$1 == "lambda_1" { a = $2 } $1 == "lambda_8" { b = $2 }
  END { exit !(a > 0.005 && a < 0.0125 && a + b < 1e-3 && a + b > -1e-3) }' "$tmp/spectrum" && pass ||
  fail "spectrum: $(head -1 "$tmp/spectrum")"
[[ -s "$tmp/err" ]] && fail "spectrum writes to a standard error that is no terminal" || pass
tilted=50,50,0.99500416527802582,0.099833416646828155,150,60,0,0
"$B" lyapunov --time 10000 > "$tmp/lyap1"
"$B" lyapunov --time 10000 --start 50,50,1,0,150,60,0,0 > "$tmp/lyap2" && pass || fail "--start exit code"
cmp -s "$tmp/lyap1" "$tmp/lyap2" && pass || fail "--start with the start scene's values differs"
"$B" lyapunov --time 10000 --start "$tilted" > "$tmp/lyap2"
cmp -s "$tmp/lyap1" "$tmp/lyap2" && fail "--start with a tilted start changes nothing" || pass
"$B" lyapunov --spectrum --precision extended --time 10000 --start "$tilted" > "$tmp/spectrum2" && pass ||
  fail "spectrum --start exit code"
expect_eq "$(wc -l < "$tmp/spectrum2")" 39 "spectrum --start lines"

# Provenance: the command with every default filled in makes the same output
# again, in either locale; tables carry it as "# " lines above the header.
for c in "lyapunov --time 2000" "lyapunov --spectrum --time 2000 --precision extended" \
         "lyapunov --time 1000 --blocks 4" "lyapunov --spectrum --time 1000 --blocks 3"; do
  # shellcheck disable=SC2086
  LC_ALL=cs_CZ.UTF-8 "$B" $c > "$tmp/p1" && pass || fail "'$c' exit code"
  again=$(sed -n 's/^\(# \)\{0,1\}command[ \t]trefomat-batch //p' "$tmp/p1")
  [[ -n "$again" ]] && pass || fail "'$c' records no command: $(cat "$tmp/p1")"
  grep -Eq '^(# )?version[ 	]1\.' "$tmp/p1" && pass || fail "'$c' records no version"
  eval "\"\$B\" $again" > "$tmp/p2"
  cmp -s "$tmp/p1" "$tmp/p2" && pass || fail "'$again' differs from '$c': $(diff "$tmp/p1" "$tmp/p2")"
done
expect_eq "$(grep -c '^# ' "$tmp/p1")" "$comments" "comment lines above a table"
"$B" lyapunov --time 1000 --blocks 4 > "$tmp/blocks"
expect_eq "$(grep -v '^#' "$tmp/blocks" | cut -f1-3 | tr '\t\n' ' |')" \
  "block from to|1 0 250|2 250 500|3 500 750|4 750 1000|" "lyapunov --blocks table"
expect_eq "$(awk '!/^#/ && ++r > 1 { n++ } END { print n }' "$tmp/blocks")" 4 "awk skips the comments"
expect_eq "$("$B" lyapunov --spectrum --time 1000 --blocks 3 | grep -v '^#' | head -1 | wc -w)" 11 \
  "lyapunov --spectrum --blocks columns"

# A single block has no spread: no standard error, and the run says so.
"$B" lyapunov --time 10 > "$tmp/out" 2> "$tmp/err" && pass || fail "single block exit code"
expect_eq "$(awk -F'\t' '$1 == "stderr" { print $2 }' "$tmp/out")" none "single block's stderr"
grep -q "no standard error" "$tmp/err" && pass || fail "single block unexplained: $(cat "$tmp/err")"
# --spectrum takes no --interval, and its default must not refuse a short run.
"$B" lyapunov --spectrum --time 5 > "$tmp/out" 2> "$tmp/err" && pass || fail "spectrum --time 5: $(cat "$tmp/err")"
# Head-on: the instability across the line, seen by both methods, in single
# precision too (which overflowed).
for c in "--precision single" "--precision double" "--spectrum"; do
  # shellcheck disable=SC2086
  "$B" lyapunov --time 100000 --start 50,50,1,0,150,50,0,0 $c > "$tmp/out" 2> "$tmp/err" && pass ||
    fail "head-on $c: $(cat "$tmp/err")"
  awk -F'\t' '$1 == "lambda" || $1 == "lambda_1" { exit !($2 > 0.015 && $2 < 0.018) }' "$tmp/out" && pass ||
    fail "head-on $c: $(head -1 "$tmp/out")"
done

# Bad values: exit 2, a message naming the option.
bad_values=("lyapunov --time 0:--time"
            "lyapunov --delta x:--delta"
            "lyapunov --offset-x 1:does not apply"
            "lyapunov --spectrum --precision single:--spectrum"
            "lyapunov --spectrum --interval 5:does not apply"
            "lyapunov --start 50,50,1,0,150,60,0:eight numbers"
            "lyapunov --start 50,50,1,0,150,60,0,x:not a finite"
            "lyapunov --start 50,50,1,0,150,60,0,1e9999:not a finite"
            "lyapunov --start 10,50,1,0,150,60,0,0:off the table"
            "lyapunov --start 50,50,1,0,150,84.5,0,0:off the table"
            "lyapunov --start 50,50,1,0,81,50,0,0:into each other"
            "lyapunov --spectrum --start 50,50,0,0,150,60,0,0:at rest"
            "lyapunov --time 1e300:--time"
            "lyapunov --time 1 --interval 1e-300:--interval"
            "lyapunov --delta 1e-4000:--delta"
            "lyapunov --precision single --delta 3e-5:--delta"
            "lyapunov --precision single --time 1e9 --interval 1e8:--time"
            "lyapunov --precision single --time 1e6 --interval 0.01:--interval"
            "lyapunov --precision extended --time 1e19 --interval 1:--interval"
            "lyapunov --precision single --delta 1e39:--delta"
            "lyapunov --delta 100:--delta"
            "lyapunov --delta 1e308:--delta"
            "lyapunov --spectrum --interval 1e-300:does not apply"
            "lyapunov --time 1e6 --interval 6e5:--time 1e+06 is no whole number"
            "lyapunov --transient 5:--transient"
            "lyapunov --blocks 0:--blocks"
            "lyapunov --time 100 --blocks 11:--blocks"
            "lyapunov --start 50,50,1e-320,0,150,60,0,0:--start"
            "lyapunov --start 50,50,1e300,0,150,60,0,0:--start"
            "lyapunov --start 50,50,1e10,0,150,60,0,0:--start"
            "lyapunov --precision single --start 50,50,1,1e300,150,60,0,0:--start"
            "lyapunov --precision single --start 50,50,1,1e-300,150,60,0,0:--start"
            "lyapunov --spectrum --start 50,50,1e-320,0,150,60,0,0:--start"
            "lyapunov --precision single --start 50,50,1e-40,0,150,60,0,0:subnormal in single"
            "lyapunov --interval 6:of --interval 6: give a --time of 999996 or 1000002$"
            "lyapunov --interval 7 --time 1000:give a --time of 994 or 1001$"
            "lyapunov --interval 0.1 --time 1000.05:give a --time of 1000 or 1000.1$"
            "lyapunov --start 50,50,1e10,0,150,50,0,0 --time 100:take about .*: lower --time or the speeds of --start$"
            "lyapunov --interval 1e-4:take about .*: lower --time or raise --interval$"
            "lyapunov --spectrum --time 1e12:take about .*: lower --time or --transient$")
expect_refused "${bad_values[@]}"
expect_refused "lyapunov --histogram 5:give both" "lyapunov --blocks 10 --histogram 0:--histogram" \
  "lyapunov --spectrum --blocks 10 --histogram 5:does not apply"

# The float clock: from 2^21 its spacing, 0.25, swallows the hundredth of
# the interval by which copies straddling an event are moved past it. A run
# that reaches it is warned of, naming that time; one that stops short, or
# takes steps the clock still resolves, is not.
for c in "--precision single --time 3000000:2097152" "--precision single --time 2000000:" \
         "--precision single --time 3000000 --interval 100:" "--time 3000000:"; do
  "$B" lyapunov ${c%%:*} 2>&1 >/dev/null | grep -o 'from time [0-9]*' > "$tmp/clock"
  want=${c#*:}
  expect_eq "$(cat "$tmp/clock")" "${want:+from time $want}" "clock warning of lyapunov ${c%%:*}"
done

# The histogram counts every block once, in bins that cover the blocks' range.
"$B" lyapunov --time 100000 --blocks 200 --histogram 7 | grep -v '^#' > "$tmp/hist"
expect_eq "$(head -1 "$tmp/hist")" "$(printf 'from\tto\tblocks')" "histogram header"
expect_eq "$(awk -F'\t' 'NR > 1 { n += $3; b++ } END { print b, n }' "$tmp/hist")" "7 200" "histogram counts"
"$B" lyapunov --time 100000 --blocks 200 | grep -v '^#' | awk -F'\t' 'NR > 1 { print $4 }' | sort -g > "$tmp/lams"
expect_eq "$(awk -F'\t' 'NR == 2 { a = $1 } END { print a, $2 }' "$tmp/hist")" \
  "$(head -1 "$tmp/lams") $(tail -1 "$tmp/lams")" "histogram spans the blocks"
# The times a refused --time offers are taken.
for t in 994 1001; do
  "$B" lyapunov --interval 7 --time $t > /dev/null && pass || fail "lyapunov --interval 7 --time $t"
done

finish batch.lyapunov
