#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# trefomat-batch horizon as a user runs it: the sweep of offsets and the
# ensembles, the same on any number of threads and merged from shards, their
# separators, and the values it refuses.
# A check is "CONDITION && pass || fail NAME", an if-then-else: both return
# success.
# shellcheck source-path=SCRIPTDIR source=cli_common.sh disable=SC2015
. "$(dirname "$0")/cli_common.sh"

# horizon: one line per combination, x then y then precision; the same for
# any number of threads, and shards that add up to the whole.
sweep=(--offset-x 0 --offset-x 0.1 --offset-y 0.001 --offset-y 1e-4 --precision single
       --precision double --ticks 3000)
"$B" horizon "${sweep[@]}" --jobs 1 > "$tmp/h1" && pass || fail "horizon exit code"
"$B" horizon "${sweep[@]}" --jobs 2 > "$tmp/h2"
cmp -s "$tmp/h1" "$tmp/h2" && pass || fail "horizon differs between 1 and 2 jobs"
# Above the header, what made the output: the version and the command.
expect_eq "$(sed -n "1p;${comments}p" "$tmp/h1" | cut -d' ' -f1-4 | tr '\n' '|')" \
  "# version $("$B" --version | cut -d' ' -f2)|# command trefomat-batch horizon|" \
  "horizon's version and command"
expect_eq "$(sed -n "1,${comments}p" "$tmp/h1" | cut -d' ' -f2 | tr '\n' ' ')" "$build_keys command " \
  "horizon's build lines"
expect_eq "$(grep -v '^# ' "$tmp/h1" | sed -n '1p;2p' | tr '\t\n' ' |')" \
  "precision offset_x offset_y horizon|single 0 0.001 1141|" "horizon header and first line"
expect_eq "$(grep -v '^# ' "$tmp/h1" | cut -f1-3 | sed -n 3,5p | tr '\t\n' ' |')" \
  "double 0 0.001|single 0 1e-4|double 0 1e-4|" "horizon order"
expect_eq "$(grep -vc '^# ' "$tmp/h1")" 9 "horizon lines"
for k in 0 1 2 3; do "$B" horizon "${sweep[@]}" --shard "$k/4" > "$tmp/part$k"; done
"$(dirname "$0")/../../scripts/horizon-merge" "$tmp"/part{0,1,2,3} > "$tmp/merged"
cmp -s "$tmp/merged" "$tmp/h1" && pass || fail "merged shards differ from the whole: $(diff "$tmp/merged" "$tmp/h1")"
# Parts with "# " lines above their headers: each different line once, above
# the header, the rows as before.
for k in 0 1 2 3; do
  { printf '# version 1\n# command part %s\n' "$k"; cat "$tmp/part$k"; } > "$tmp/cpart$k"
done
"$(dirname "$0")/../../scripts/horizon-merge" "$tmp"/cpart{0,1,2,3} > "$tmp/merged"
expect_eq "$(grep -c '^# ' "$tmp/merged")" $((comments + 5)) "merged comment lines"
cmp -s <(grep -v '^# ' "$tmp/merged") <(grep -v '^# ' "$tmp/h1") && pass ||
  fail "merged commented shards differ from the whole"
expect_eq "$("$B" horizon --offset-x 0 --offset-y 0.001 --ticks 50 | tail -1 | cut -f4)" never \
  "horizon beyond --ticks"


# horizon --ensemble: the directions come from the seed and the run's index
# alone, so the lines are the same for any number of threads and for merged
# shards; another seed draws other directions.
ens=(horizon --ensemble 6 --radius 1e-3 --radius 1e-5 --precision single --precision double
     --ticks 3000 --seed 7)
"$B" "${ens[@]}" --jobs 1 > "$tmp/e1" && pass || fail "ensemble exit code"
"$B" "${ens[@]}" --jobs 2 > "$tmp/e2"
cmp -s "$tmp/e1" "$tmp/e2" && pass || fail "the ensemble differs between 1 and 2 jobs"
expect_eq "$(grep -v '^# ' "$tmp/e1" | head -1 | tr '\t' ' ')" "precision radius run angle offset_x offset_y horizon" \
  "ensemble header"
expect_eq "$(grep -vc '^# ' "$tmp/e1")" 25 "ensemble lines"
for k in 0 1 2; do "$B" "${ens[@]}" --shard "$k/3" > "$tmp/epart$k"; done
"$(dirname "$0")/../../scripts/horizon-merge" "$tmp"/epart{0,1,2} > "$tmp/emerged"
cmp -s "$tmp/emerged" "$tmp/e1" && pass || fail "merged ensemble shards differ: $(diff "$tmp/emerged" "$tmp/e1")"
"$B" "${ens[@]/7/8}" | grep -v '^# ' | cut -f4 > "$tmp/angles8"
cmp -s "$tmp/angles8" <(grep -v '^# ' "$tmp/e1" | cut -f4) && fail "another seed gives the same directions" || pass
# A run's offsets, typed back, give its horizon.
read -r x y h < <(awk -F'\t' '$1 == "double" && $2 == "1e-5" { print $5, $6, $7; exit }' "$tmp/e1")
expect_eq "$("$B" horizon --offset-x "$x" --offset-y "$y" --precision double --ticks 3000 |
  tail -1 | cut -f4)" "$h" "an ensemble run typed back"
# --spacing: run i starts from its own state along the first game, which its
# --from gives back; run 0 is the run of the ensemble without it.
"$B" horizon --ensemble 3 --radius 1e-5 --precision double --ticks 3000 --spacing 20000 > "$tmp/sp" &&
  pass || fail "--spacing exit code"
expect_eq "$(grep -v '^# ' "$tmp/sp" | head -1 | tr '\t' ' ')" \
  "precision radius run from angle offset_x offset_y horizon" "--spacing header"
expect_eq "$(grep -v '^# ' "$tmp/sp" | cut -f4 | tail -n +2 | tr '\n' ' ')" "0 20000 40000 " "--spacing starts"
expect_eq "$(awk -F'\t' '!/^#/ && $3 == 0 { print $5, $6, $7, $8 }' "$tmp/sp")" \
  "$("$B" horizon --ensemble 3 --radius 1e-5 --precision double --ticks 3000 |
     awk -F'\t' '!/^#/ && $3 == 0 { print $4, $5, $6, $7 }')" "--spacing's run 0"
while IFS=$'\t' read -r _ _ _ from _ x y h; do
  expect_eq "$("$B" horizon --from "$from" --offset-x "$x" --offset-y "$y" --precision double --ticks 3000 |
    tail -1 | cut -f4)" "$h" "a run from $from typed back"
done < <(grep -v '^# ' "$tmp/sp" | tail -n 2)
"$B" horizon --ensemble 3 --radius 1e-5 --precision double --ticks 3000 --spacing 20000 --summary > "$tmp/sps"
expect_eq "$(awk -F'\t' '!/^#/ && $1 == "double" { print $3, $6, $8 }' "$tmp/sps")" \
  "$(grep -v '^# ' "$tmp/sp" | tail -n +2 | cut -f8 | sort -n | awk '{ h[NR] = $1 } END { print NR, h[1], h[NR] }')" \
  "--spacing summary"
# --summary: the statistics of the lines above; runs beyond --ticks counted apart.
"$B" "${ens[@]}" --summary > "$tmp/es"
expect_eq "$(grep -v '^# ' "$tmp/es" | head -1 | tr '\t' ' ')" \
  "precision radius runs mean stderr min median max never at_floor" "summary header"
want=$(awk -F'\t' '$1 == "single" && $2 == "1e-3" { n++; s += $7; if (!n1 || $7 < lo) lo = $7; n1 = 1 }
  END { printf "single 1e-3 %d %.6g %s", n, s / n, lo }' "$tmp/e1")
expect_eq "$(awk -F'\t' '$1 == "single" && $2 == "1e-3" { print $1, $2, $3, $4, $6 }' "$tmp/es")" \
  "$want" "summary of single 1e-3"
expect_eq "$("$B" horizon --ensemble 3 --radius 1e-3 --ticks 50 --summary | tail -1 | cut -f3,4,9)" \
  "0${T}nan${T}3" "runs that never reach the threshold"
bad_ensemble=("horizon --ensemble 0 --radius 1:--ensemble" "horizon --ensemble 2:--radius"
              "horizon --radius 1e-3:--ensemble" "horizon --ensemble 2 --radius 35:--radius"
              "horizon --ensemble 2 --radius 1e-3 --offset-y 1:--offset-y"
              "horizon --ensemble 2 --radius 1e-3 --summary --shard 0/2:--shard"
              "horizon --spacing 100:--spacing needs --ensemble"
              "horizon --ensemble 2 --radius 1e-3 --spacing -1:--spacing"
              "horizon --ensemble 2 --radius 1e-3 --spacing 2e7:beyond what the single clock")
expect_refused "${bad_ensemble[@]}"

# digits:D outside 20..1000 is refused like any bad value.
for p in digits:19 digits:1001 digits:x; do
  "$B" horizon --precision "$p" > /dev/null 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 2 "exit code of --precision $p"
  grep -q -- "--precision" "$tmp/err" && pass || fail "--precision $p should name --precision"
done
# Bad values: exit 2, a message naming the option.
expect_refused "horizon --jobs 0:--jobs" "horizon --shard 3/3:--shard" "horizon --shard 1:--shard" \
  "horizon --threshold -1:--threshold" "horizon --divergence:does not apply"

# One set of --start checks in every precision: a speed that overflows, that
# makes the events endless or the balls never meet, a subnormal value or one
# out of range is refused at once (these ran for ever, or ran and ended in
# "error" or "never"). Work beyond the hour a command may take is refused with
# how long it would take and what to lower. Each case is "ARGS|WANT", as the
# precisions hold colons.
fast=()
for p in single double extended digits:20 digits:1000; do
  for s in 1e-40 1e-320 1e20 1e30 1e300 1e4000; do
    fast+=("horizon --jobs 1 --precision $p --start 50,50,$s,0,150,50,0,0 --ticks 10|--start")
  done
done
fast+=("horizon --ticks 10 --precision double --from 1e15|take about .* days, .*: lower --from$"
       "horizon --ticks 10 --precision extended --from 1e18|take about .* years, .*: lower --from$"
       "horizon --ticks 10 --precision digits:1000 --from 1e300|--from 1e+300"
       "horizon --ticks 100000000000|take about .* hours, .*: lower --ticks$"
       "horizon --precision digits:20 --start 50,50,1e5,0,150,60,0,0|lower --ticks or the speeds of --start$")
for c in "${fast[@]}"; do
  # shellcheck disable=SC2086
  timeout 60 "$B" ${c%%|*} > /dev/null 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 2 "exit code of '${c%%|*}'"
  grep -q -- "${c#*|}" "$tmp/err" && pass || fail "'${c%%|*}' should say ${c#*|}: $(head -1 "$tmp/err")"
done
# A faster start within the limits still runs.
"$B" horizon --start 50,50,2,0,150,60,0,0 --ticks 100 > /dev/null && pass || fail "a start at speed 2"

# The default offset is written with the separator of the horizons.
expect_eq "$(LC_ALL=cs_CZ.UTF-8 "$B" horizon --ticks 3000 --offset-y 0,001 | grep -v '^# ' | sed -n 2p | tr '\t' ' ')" \
  "single 0,1 0,001 1141" "horizon's default offset under cs_CZ"
expect_eq "$("$B" horizon --ticks 3000 --offset-y 0.001 --separator , | grep -v '^# ' | sed -n 2p | tr '\t' ' ')" \
  "single 0,1 0,001 1141" "horizon's offsets with --separator ,"

# A thread that cannot start (a small address space, large thread stacks):
# the threads that did start do the work, with the same lines.
if [[ ! "$(ldd "$B")" =~ lib[at]san ]]; then
  (ulimit -s 200000; ulimit -v 600000; "$B" horizon "${sweep[@]}" --jobs 64) > "$tmp/hlim" 2> "$tmp/err"
  rc=$?
  expect_eq "$rc" 0 "horizon when threads cannot start: $(head -3 "$tmp/err")"
  cmp -s "$tmp/hlim" "$tmp/h1" && pass || fail "horizon when threads cannot start: lines differ"
fi

finish batch.horizon
