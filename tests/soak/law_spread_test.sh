#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The law's headline figure against its own interval: eight disjoint sets of
# references (law --from k * 480000, sixteen references 30000 apart each) give
# across slopes whose spread lies within the width of the interval each set
# reports. Prints each set's figures, for the docs.
set -uo pipefail
B=${1:?path to trefomat-batch}
export LC_ALL=C.UTF-8 LANG=C.UTF-8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for k in 0 1 2 3 4 5 6 7; do
  "$B" law --from $((k * 480000)) --jobs 4 2> /dev/null |
    awk -F'\t' -v k="$k" '{ v[$1] = $2 } END { print k, v["across_median"], v["across_median_low"],
      v["across_median_high"], v["across_per_decade"], v["across_stderr"] }' >> "$tmp/sets" || exit 1
done
cat "$tmp/sets"
# The median width: one set's interval may be wide or narrow by chance.
width=$(awk '{ print $4 - $3 }' "$tmp/sets" | sort -g | awk '{ w[NR] = $1 } END { print (w[4] + w[5]) / 2 }')
awk -v width="$width" '{ m[NR] = $2; s += $2 }
  END {
    n = NR; mu = s / n
    for (i = 1; i <= n; i++) q += (m[i] - mu) ^ 2
    sd = sqrt(q / (n - 1))
    printf "spread of the medians %.4g, median interval width %.4g\n", sd, width
    exit !(n == 8 && sd > 0 && sd <= width)
  }' "$tmp/sets"
