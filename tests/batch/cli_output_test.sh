#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What every command of trefomat-batch shares in writing its output: --output
# and its failures (a folder, a size limit, a loop of links, a full device, a
# closed descriptor), paths that name open descriptors, and an --output
# interrupted by a signal, which leaves the old file as it was.
# A check is "CONDITION && pass || fail NAME", an if-then-else: both return
# success.
# shellcheck source-path=SCRIPTDIR source=cli_common.sh disable=SC2015
. "$(dirname "$0")/cli_common.sh"

"$B" step --count 4 > "$tmp/step4"

# --output writes the same bytes; a failing output names the file, exit 1.
"$B" step --count 4 --output "$tmp/out.log" && pass || fail "--output exit code"
cmp -s "$tmp/out.log" "$tmp/step4" && pass || fail "--output content"
mkdir "$tmp/dir"
"$B" step --count 4 --output "$tmp/dir" 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "output to a folder"
grep -q "$tmp/dir" "$tmp/err" && pass || fail "the message names the file: $(cat "$tmp/err")"
# A write cut short by a size limit: the old file stays, the reason is named.
echo old > "$tmp/dir/kept.log"
(trap '' XFSZ; ulimit -f 10; "$B" run --ticks 1000 --output "$tmp/dir/kept.log") 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "a write cut short"
expect_eq "$(cat "$tmp/dir/kept.log")" old "the old file after a write cut short"
expect_eq "$(ls "$tmp/dir")" kept.log "no file left beside it"
grep -q 'File too large' "$tmp/err" && pass || fail "the reason is named: $(cat "$tmp/err")"
if [[ -w /dev/full ]]; then
  "$B" run --ticks 100000 > /dev/full 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 1 "writing to a full device"
fi
# Without the trap: a size limit must not kill the tool, and a hard-linked
# file, which is overwritten in place, must stay whole.
echo old > "$tmp/dir/linked.log"
ln "$tmp/dir/linked.log" "$tmp/dir/other.log"
(ulimit -f 10; "$B" run --ticks 1000 --output "$tmp/dir/linked.log") 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "a size limit without the trap"
grep -q 'File too large' "$tmp/err" && pass || fail "the reason of a size limit: $(cat "$tmp/err")"
expect_eq "$(cat "$tmp/dir/linked.log")" old "the hard-linked file after a size limit"
rm "$tmp/dir/linked.log" "$tmp/dir/other.log"
# A loop of symbolic links: refused, and the links stay links.
ln -s l2 "$tmp/l1"; ln -s l1 "$tmp/l2"
"$B" step --output "$tmp/l1" 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "a loop of symbolic links"
grep -q 'Too many levels of symbolic links' "$tmp/err" && pass || fail "ELOOP named: $(cat "$tmp/err")"
[[ -L "$tmp/l1" && -L "$tmp/l2" ]] && pass || fail "the links of a loop are left as they were"
# Whatever writes to standard output fails when its output cannot be
# written, with the system's reason: a full device, a closed descriptor.
printf '%s\r\n' "$header" "$start" > "$tmp/clean"
for args in "--help" "--version" "run --ticks 10" "step --count 2" "check $tmp/clean" \
            "horizon --offset-x 0 --ticks 10" "lyapunov --time 1000" "horizon --shard 0/4 --ticks 10"; do
  if [[ -w /dev/full ]]; then
    # shellcheck disable=SC2086
    "$B" $args > /dev/full 2> "$tmp/err"; rc=$?
    expect_eq "$rc" 1 "'$args' on a full device"
    grep -q 'No space left on device' "$tmp/err" && pass || fail "'$args' full: $(cat "$tmp/err")"
  fi
  # shellcheck disable=SC2086
  "$B" $args >&- 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 1 "'$args' with standard output closed"
  grep -q 'Bad file descriptor' "$tmp/err" && pass || fail "'$args' closed: $(cat "$tmp/err")"
done
# With standard output closed, a file opened for --output is still written.
"$B" step --count 4 --output "$tmp/closed.log" >&- && pass || fail "--output with standard output closed"
cmp -s "$tmp/closed.log" "$tmp/step4" && pass || fail "--output with standard output closed: content"
# A path that names an open descriptor is written through it, never replaced
# by a file beside it: appending keeps the old lines, and a pipe or a process
# substitution (whose link names no file) takes the log.
for path in /dev/stdout /dev/fd/1 /proc/self/fd/1; do
  echo old > "$tmp/app.log"
  "$B" step --count 4 --output "$path" >> "$tmp/app.log" && pass || fail "--output $path >> exit code"
  { echo old; cat "$tmp/step4"; } | cmp -s - "$tmp/app.log" && pass || fail "--output $path >> appends"
done
echo old > "$tmp/app.log"
"$B" step --count 4 --output /dev/stderr 2>> "$tmp/app.log" > /dev/null && pass || fail "/dev/stderr exit code"
{ echo old; cat "$tmp/step4"; } | cmp -s - "$tmp/app.log" && pass || fail "--output /dev/stderr 2>> appends"
expect_eq "$("$B" step --count 4 --output /dev/stdout | wc -l)" 6 "--output /dev/stdout into a pipe"
"$B" step --count 4 --output >(cat > "$tmp/substituted") 2> "$tmp/err" && pass ||
  fail "--output to a process substitution: $(cat "$tmp/err")"
wait $!
cmp -s "$tmp/substituted" "$tmp/step4" && pass || fail "--output to a process substitution: content"
"$B" step --output /dev/fd/9 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "--output to a descriptor that is not open"

# An interrupted --output: the old file stays, and nothing is left beside it.
# (A background job of a script would ignore SIGINT: env gives it back.)
# Where the file system has files without a name, the file written aside has
# none, and no signal, not even KILL, leaves anything; elsewhere INT, TERM and
# HUP remove the one written under a name.
named_aside() { [[ -n $(find "$tmp/sig" -name 'f.*' -size +0) ]]; }
# Whether the run (pid $1) writes aside: a file named beside the old one, or a
# descriptor of its on a file with no name in that folder.
writing_aside() {
  named_aside && return 0
  local fd
  for fd in /proc/"$1"/fd/*; do
    [[ $(readlink "$fd") == "$tmp/sig/"* && -s $fd ]] && return 0
  done 2> /dev/null
  return 1
}
mkdir "$tmp/sig"
for sig in INT TERM HUP KILL USR1; do
  echo old > "$tmp/sig/f"
  env --default-signal=INT "$B" run --ticks 100000000 --output "$tmp/sig/f" 2> /dev/null &
  pid=$!
  for _ in $(seq 200); do
    writing_aside "$pid" && break
    sleep 0.05
  done
  writing_aside "$pid" && pass || fail "SIG$sig: the run had not started writing"
  if [[ $sig == KILL || $sig == USR1 ]] && named_aside; then
    echo "SIG$sig skipped: this file system has no files without a name"
    kill -s TERM "$pid"
    wait "$pid" 2> /dev/null
    continue
  fi
  kill -s "$sig" "$pid"
  { wait "$pid"; } 2> /dev/null; rc=$?
  expect_eq "$rc" $((128 + $(kill -l "$sig"))) "exit status after SIG$sig"
  expect_eq "$(ls "$tmp/sig")" f "nothing beside the file after SIG$sig"
  expect_eq "$(cat "$tmp/sig/f")" old "the old file after SIG$sig"
done

finish batch.output
