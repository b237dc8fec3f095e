#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# horizon-slurm.sh and horizon-merge without a cluster: each task of a job
# array, its variables set as Slurm sets them, writes the shard its place in
# the array gives, and the parts merge into the whole whatever they are named.
# (slurm_test.sh runs them on a real one-node Slurm.)
#
#   merge_test.sh TREFOMAT-BATCH SCRIPTS
#
# shellcheck source-path=SCRIPTDIR source=cli_common.sh disable=SC2015
. "$(dirname "$0")/cli_common.sh"
scripts=$(realpath "${2:?path to the scripts folder}")
B=$(realpath "$B")
# Run inside a job, the test must not take that job's variables for its own.
for v in $(compgen -v SLURM_); do unset "$v"; done
# The tasks find the tool where a cluster's would, on the PATH.
PATH=$(dirname "$B"):$PATH

sweep=(--offset-x 0 --offset-x 0.1 --offset-y 1e-3 --offset-y 1e-4 --offset-y 3e-4 --ticks 3000)
"$B" horizon "${sweep[@]}" > "$tmp/whole" || fail "the whole sweep"

# Each array: its --array, then its task ids. A stepped array's tasks are
# shards 0, 1, ... all the same, as is one that starts above 0.
arrays=("0-3:0 1 2 3" "5-7:5 6 7" "0-8:2:0 2 4 6 8" "3-9:3:3 6 9")
for a in "${arrays[@]}"; do
  array=${a%:*}
  read -r -a ids <<< "${a##*:}"
  range=${array%%:*} step=1
  [[ "$array" == *:* ]] && step=${array#*:}
  mkdir -p "$tmp/$range" && cd "$tmp/$range" || exit 1
  parts=()
  for id in "${ids[@]}"; do
    SLURM_ARRAY_TASK_ID=$id SLURM_ARRAY_TASK_MIN=${range%-*} SLURM_ARRAY_TASK_MAX=${range#*-} \
      SLURM_ARRAY_TASK_STEP=$step SLURM_ARRAY_TASK_COUNT=${#ids[@]} \
      "$scripts/horizon-slurm.sh" "${sweep[@]}" > "part$id" 2> "err$id" ||
      fail "--array=$array: task $id: $(head -1 "err$id")"
    expect_eq "$(grep '^# shard' "part$id")" "# shard ${#parts[@]}/${#ids[@]}" \
      "--array=$array: task $id's shard"
    parts+=("part$id")
  done
  "$scripts/horizon-merge" "${parts[@]}" > merged 2> err && cmp -s merged "$tmp/whole" && pass ||
    fail "--array=$array: the merged parts differ from the whole: $(head -1 err)"
done

# Names that awk would read as an assignment or as standard input, all of
# them or one among others, relative or whole paths.
cd "$tmp/0-3" || exit 1
names=("run=0.tsv run=1.tsv run=2.tsv run=3.tsv" "part0 part1 k=2 part3" "- part1 part2 part3"
       "$tmp/0-3/run=0.tsv part1 part2 part3")
for n in "${names[@]}"; do
  read -r -a given <<< "$n"
  for k in 0 1 2 3; do
    [[ -e "${given[k]}" ]] || cp "part$k" "${given[k]}"
  done
  "$scripts/horizon-merge" "${given[@]}" < /dev/null > merged 2> err && pass ||
    fail "parts named $n: exit code, $(head -1 err)"
  cmp -s merged "$tmp/whole" && pass || fail "parts named $n: the merge differs from the whole"
done
# A part that is not there is named as such.
"$scripts/horizon-merge" part0 part1 k=9 part3 > /dev/null 2> err
expect_eq "$?" 1 "a missing part refused"
expect_eq "$(cat err)" "horizon-merge: k=9 is not a file that can be read" "a missing part named"

finish "merge"
