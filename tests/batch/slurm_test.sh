#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# horizon-slurm.sh on a real cluster: a one-node Slurm started here (munged,
# slurmctld and slurmd with their configuration, state and logs in a
# temporary folder, all stopped at the end) runs a horizon sweep and an
# ensemble as job arrays, and horizon-merge must give back, byte for byte,
# what one machine writes. Exit status 77 (skipped) where Slurm cannot run:
# its daemons missing (scripts/deps --test installs them) or not root, which
# slurmd needs to start jobs.
set -uo pipefail
B=$(realpath "${1:?path to trefomat-batch}")
scripts=$(realpath "${2:?path to the scripts folder}")
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LC_NUMERIC
# Run inside a job, the test must not take that job's variables for its own.
for v in $(compgen -v SLURM_); do unset "$v"; done

skip() {
  echo "SKIP: $*"
  exit 77
}
for tool in munged mungekey slurmctld slurmd sbatch squeue sinfo scancel; do
  command -v "$tool" > /dev/null || skip "$tool is not installed (scripts/deps --test installs it)"
done
[[ $(id -u) -eq 0 ]] || skip "slurmd starts jobs as root only"

tmp=$(mktemp -d)
chmod 700 "$tmp"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pids=()
jobs_submitted=()
stop() {
  # Jobs first, so that no step outlives its slurmd; then the daemons, each
  # by the id it was started with.
  if ((${#jobs_submitted[@]})); then
    scancel "${jobs_submitted[@]}" 2> /dev/null
    for _ in $(seq 50); do
      [[ -z "$(squeue -h -j "$(IFS=,; echo "${jobs_submitted[*]}")" 2> /dev/null)" ]] && break
      sleep 0.1
    done
  fi
  ((${#pids[@]})) && kill "${pids[@]}" 2> /dev/null
  for p in "${pids[@]}"; do wait "$p" 2> /dev/null; done
  rm -rf "$tmp"
}
trap stop EXIT
show_logs() {
  for f in "$tmp"/*.log "$tmp"/work/*.err; do
    [[ -s "$f" ]] && { echo "--- $f"; tail -20 "$f"; }
  done
}

# Two free ports next to each other, away from Slurm's own 6817 and 6818.
free() { ! (exec 3<> "/dev/tcp/127.0.0.1/$1") 2> /dev/null; }
for _ in $(seq 20); do
  port=$((20000 + RANDOM % 20000))
  free "$port" && free $((port + 1)) && break
done

mkdir -p "$tmp/munge" "$tmp/state" "$tmp/spool" "$tmp/work"
chmod 700 "$tmp/munge"
mungekey --create --keyfile="$tmp/munge/munge.key" || skip "mungekey cannot make a key"
munged --foreground --force --key-file="$tmp/munge/munge.key" --socket="$tmp/munge/socket" \
  --pid-file="$tmp/munge/pid" --seed-file="$tmp/munge/seed" --log-file="$tmp/munged.log" \
  > "$tmp/munged.out" 2>&1 &
pids+=($!)

export SLURM_CONF=$tmp/slurm.conf
cat > "$SLURM_CONF" << EOF
ClusterName=trefomat
SlurmctldHost=localhost
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$port
SlurmdPort=$((port + 1))
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$tmp/munge/socket
StateSaveLocation=$tmp/state
SlurmdSpoolDir=$tmp/spool
SlurmctldPidFile=$tmp/slurmctld.pid
SlurmdPidFile=$tmp/slurmd.pid
SlurmctldLogFile=$tmp/slurmctld.log
SlurmdLogFile=$tmp/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MpiDefault=none
MailProg=/bin/true
ReturnToService=2
NodeName=localhost CPUs=$(nproc) State=UNKNOWN
PartitionName=trefomat Nodes=localhost Default=YES MaxTime=INFINITE State=UP
EOF
for _ in $(seq 50); do
  [[ -S "$tmp/munge/socket" ]] && break
  sleep 0.1
done
slurmctld -D -i > "$tmp/slurmctld.out" 2>&1 &
pids+=($!)
slurmd -D -N localhost > "$tmp/slurmd.out" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  [[ "$(sinfo -h -o %t 2> /dev/null)" == idle ]] && break
  sleep 0.1
done
if [[ "$(sinfo -h -o %t 2> /dev/null)" != idle ]]; then
  fail "the node did not come up: $(sinfo 2>&1)"
  show_logs
  exit 1
fi

# The tasks find the tool where one machine would, on the PATH.
PATH=$(dirname "$B"):$PATH
export PATH
sweep=(--offset-x 0 --offset-x 0.1 --offset-y 1e-3 --offset-y 1e-4 --offset-y 3e-4
       --precision single --precision double --ticks 3000)
ensemble=(--ensemble 7 --radius 1e-3 --radius 1e-6 --precision double --ticks 3000 --seed 5)
cd "$tmp/work" || exit 1
# The sweep in 4 tasks, which do not divide its 12 runs evenly; the ensemble
# in 3 numbered 5, 7 and 9, which the shards must not take for theirs.
submit() {
  local id
  id=$(sbatch --parsable --cpus-per-task=1 "$1" "$scripts/horizon-slurm.sh" "${@:2}") || return 1
  jobs_submitted+=("$id")
}
submit --array=0-3 "${sweep[@]}" || fail "sbatch of the sweep: $(show_logs)"
submit --array=5-9:2 "${ensemble[@]}" || fail "sbatch of the ensemble: $(show_logs)"
((${#jobs_submitted[@]} == 2)) || exit 1
for _ in $(seq 400); do
  [[ -z "$(squeue -h -j "$(IFS=,; echo "${jobs_submitted[*]}")")" ]] && break
  sleep 0.1
done
[[ -n "$(squeue -h -j "$(IFS=,; echo "${jobs_submitted[*]}")")" ]] && fail "the jobs did not end in 40 s"

check() {
  local job=$1 name=$2
  shift 2
  "$B" horizon "$@" > "$tmp/one.tsv" || fail "$name on one machine"
  # shellcheck disable=SC2012
  mapfile -t parts < <(ls "horizon-${job}_"*.tsv | sort -t_ -k2 -n)
  if ((${#parts[@]} == 0)); then
    fail "$name: no task wrote its part"
    return
  fi
  "$scripts/horizon-merge" "${parts[@]}" > "$tmp/merged.tsv" || fail "$name: horizon-merge"
  cmp -s "$tmp/merged.tsv" "$tmp/one.tsv" ||
    fail "$name: the merged parts differ from one machine's run: $(diff "$tmp/merged.tsv" "$tmp/one.tsv" | head -20)"
  for f in "horizon-${job}_"*.err; do
    [[ -s "$f" ]] && fail "$name: $f: $(head -5 "$f")"
  done
}
check "${jobs_submitted[0]}" "sweep" "${sweep[@]}"
check "${jobs_submitted[1]}" "ensemble" "${ensemble[@]}"
expect_parts() {
  local parts=("horizon-${1}_"*.tsv)
  [[ ${#parts[@]} == "$2" && -e "${parts[0]}" ]] || fail "$3"
}
expect_parts "${jobs_submitted[0]}" 4 "the sweep's 4 tasks each write a part"
expect_parts "${jobs_submitted[1]}" 3 "the ensemble's 3 tasks each write a part"

((failures == 0)) || show_logs
cd / || exit 1
if ((failures)); then
  echo "$failures failures"
  exit 1
fi
echo "all slurm tests passed"
