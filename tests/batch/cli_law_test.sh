#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# trefomat-batch law as a user runs it: its keys, its points, which are
# horizon's, and the values it refuses.
# A check is "CONDITION && pass || fail NAME", an if-then-else: both return
# success.
# shellcheck source-path=SCRIPTDIR source=cli_common.sh disable=SC2015
. "$(dirname "$0")/cli_common.sh"

# law: the three slopes as key and value lines; --tsv gives the points, the
# across ones the ensembles of horizon --summary.
"$B" law --decades 3..6 --ensemble 5 --lambda 0.01 --references 1 > "$tmp/law" && pass || fail "law exit code"
expect_eq "$(cut -f1 "$tmp/law" | tr '\n' ' ')" "across_per_decade across_stderr along_per_digit \
along_stderr ln10_over_lambda ln10_over_lambda_stderr lambda lambda_stderr across_points \
along_points across_floor across_median across_median_low across_median_high along_median \
along_median_low along_median_high interval_level bootstrap_resamples bootstrap_seed headline $build_keys \
command " "law keys"
expect_eq "$(awk -F'\t' '$1 == "ln10_over_lambda" { print $2 }' "$tmp/law")" 230.259 \
  "ln 10 / lambda of a given lambda"
"$B" law --decades 3..6 --ensemble 5 --references 1 --tsv > "$tmp/lawtsv"
expect_eq "$(awk -F'\t' '$1 == "across"' "$tmp/lawtsv" | wc -l)" 4 "law: one point a decade"
expect_eq "$(awk -F'\t' '$1 == "across" && $3 == 5 { print $4, $5 }' "$tmp/lawtsv")" \
  "$("$B" horizon --ensemble 5 --radius 1e-5 --precision extended --summary |
    awk -F'\t' '/^#/ { next } ++n == 2 { print $3, $4 }')" "law's ensemble is horizon's"
# --across-spacing: each run across from a state of its own, as horizon's
# --spacing starts them.
"$B" law --decades 3..6 --ensemble 5 --references 1 --tsv --across-spacing 20000 > "$tmp/lawsp"
expect_eq "$(awk -F'\t' '$1 == "across" && $3 == 5 { print $4, $5 }' "$tmp/lawsp")" \
  "$("$B" horizon --ensemble 5 --radius 1e-5 --precision extended --summary --spacing 20000 |
    awk -F'\t' '/^#/ { next } ++n == 2 { print $3, $4 }')" "law's --across-spacing is horizon's --spacing"
cmp -s <(awk -F'\t' '$1 == "across"' "$tmp/lawtsv") <(awk -F'\t' '$1 == "across"' "$tmp/lawsp") &&
  fail "--across-spacing changes nothing" || pass
"$B" law --decades 3..6 --ensemble 5 --references 2 --lambda 0.01 --across-spacing 20000 > /dev/null 2> "$tmp/err"
grep -q "floor is known at the references' starts only" "$tmp/err" && pass ||
  fail "--across-spacing names the floor it cannot check: $(cat "$tmp/err")"
expect_eq "$("$B" law --decades 3..3 --ensemble 1 --digits 30 --references 1 --tsv | awk -F'\t' '$1 == "along" { print $3, $5 }')" \
  "30 $("$B" horizon --precision digits:30 | tail -1 | cut -f4)" "law's run along the path is horizon's"
# The threads share out the references and the ensembles; what they find
# does not depend on how many there are.
for j in 1 3; do
  "$B" law --decades 3..6 --ensemble 5 --references 2 --jobs "$j" | grep -v '^command' > "$tmp/jobs$j"
done
cmp -s "$tmp/jobs1" "$tmp/jobs3" && pass || fail "law: the same with --jobs 1 and 3"
# The median of the references' slopes and its bootstrap interval, drawn from
# --seed: each slope of --tsv lies where the median says it does.
"$B" law --decades 3..6 --ensemble 5 --references 5 --lambda 0.01 > "$tmp/law5"
"$B" law --decades 3..6 --ensemble 5 --references 5 --tsv > "$tmp/law5tsv"
expect_eq "$(awk -F'\t' '$1 == "across_median" { print $2 }' "$tmp/law5")" \
  "$(awk -F'\t' '$1 == "across_slope" { print $5 }' "$tmp/law5tsv" | sort -g | sed -n 3p)" \
  "law: the median of five references' slopes"
awk -F'\t' '{ v[$1] = $2 } END { exit !(v["across_median_low"] <= v["across_median"] &&
  v["across_median"] <= v["across_median_high"] && v["bootstrap_seed"] == 1 && v["headline"] == "median") }' \
  "$tmp/law5" && pass || fail "law: the median within its interval, the seed named"
expect_eq "$(awk -F'\t' '$1 ~ /^across_median_(low|high)$/ { print $2 }' "$tmp/law" | tr '\n' ' ')" \
  "nan nan " "law: one reference has no interval"
expect_refused "law --decades 5..3:--decades" "law --lambda 0:--lambda" "law --offset-x 1:does not apply" \
  "law --across-spacing 100 --ensemble 0 --lambda 0.01:--across-spacing needs --ensemble" \
  "law --across-spacing -1 --lambda 0.01:--across-spacing"
# The start checks of every command, in each precision law runs in (these
# ran for ever), and work beyond the hour a command may take, with what to
# lower.
expect_refused "law --start 50,50,1e30,0,150,50,0,0:--start" \
  "law --start 50,50,1e30,0,150,50,0,0 --lambda 0.01:--start" \
  "law --precision single --start 50,50,1e-40,0,150,60,0,0 --lambda 0.01:subnormal in single" \
  "law --spacing 1e12 --references 1000 --lambda 0.01:take about .*: lower --from, --spacing or --references$" \
  "law --ticks 100000000000 --lambda 0.01:take about .*: lower --ticks or --digits$"

finish batch.law
