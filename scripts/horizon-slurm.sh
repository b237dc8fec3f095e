#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A Slurm job array that splits a horizon sweep into one shard per task; each
# task writes horizon-<job>_<task>.tsv. Give the sweep's options after the
# script, and the number of tasks with --array:
#
#   sbatch --array=0-9 scripts/horizon-slurm.sh \
#     --offset-x 0 $(for e in $(seq 1 9); do echo --offset-y 1e-$e; done) \
#     --precision single --precision double --precision extended
#
# When every task has ended, merge the parts in task order:
#
#   scripts/horizon-merge $(ls horizon-<job>_*.tsv | sort -t_ -k2 -n) > horizons.tsv
#
#SBATCH --job-name=trefomat-horizon
#SBATCH --cpus-per-task=2
#SBATCH --output=horizon-%A_%a.tsv
#SBATCH --error=horizon-%A_%a.err
set -euo pipefail
: "${SLURM_ARRAY_TASK_ID:?submit this script with sbatch --array=0-(N-1)}"
tasks=${SLURM_ARRAY_TASK_COUNT:?}
# Task ids run from the array's minimum by its step (--array=0-8:2 gives 0, 2,
# ..., 8), shards from 0 by 1.
shard=$(((SLURM_ARRAY_TASK_ID - ${SLURM_ARRAY_TASK_MIN:-0}) / ${SLURM_ARRAY_TASK_STEP:-1}))
exec trefomat-batch horizon --jobs "${SLURM_CPUS_PER_TASK:-1}" --shard "$shard/$tasks" "$@"
