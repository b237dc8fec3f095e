#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The batch tool as a user runs it: outputs byte for byte, exit codes and
# messages.
set -uo pipefail
B=${1:?path to trefomat-batch}
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LC_NUMERIC
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_eq() { [[ "$1" == "$2" ]] || fail "$3: expected [$2], got [$1]"; }

crlf() { printf '%s\r\n' "$@"; }
T=$'\t'
header="T${T}1.x${T}1.y${T}2.x${T}2.y${T}3.x${T}3.y${T}4.x${T}4.y"
start="0${T}50${T}50${T}150${T}60${T}50.0999984741211${T}50${T}150${T}60"

# Four presses of the step button: the first four contacts.
"$B" step --count 4 > "$tmp/step4" || fail "step exit code"
crlf "$header" "$start" \
  "69.5026321411133${T}119.502632141113${T}50${T}150${T}60${T}119.602630615234${T}50${T}150${T}60" \
  "69.6026306152344${T}119.602630615234${T}50${T}150${T}60${T}119.612396240234${T}49.9703140258789${T}150.090240478516${T}60.0296859741211" \
  "107.182273864746${T}123.272514343262${T}38.8445091247559${T}183.909759521484${T}71.1554946899414${T}123.282279968262${T}38.8148231506348${T}184${T}71.1851806640625" \
  "107.282279968262${T}123.282279968262${T}38.8148231506348${T}184${T}71.1851806640625${T}123.292045593262${T}38.7851371765137${T}183.909759521484${T}71.2148666381836" \
  > "$tmp/step4.expected"
cmp -s "$tmp/step4" "$tmp/step4.expected" || fail "step --count 4 output differs"

# Seven ticks: the first lines come from the tick whose target is 71.
"$B" run --ticks 6 > "$tmp/run6"
expect_eq "$(wc -l < "$tmp/run6")" 2 "run --ticks 6 logs nothing after start-up"
"$B" run --ticks 7 > "$tmp/run7"
head -c "$(stat -c %s "$tmp/step4.expected")" "$tmp/step4.expected" | head -n 4 > "$tmp/first4"
cmp -s "$tmp/run7" "$tmp/first4" || fail "run --ticks 7 should log the two contacts before 71"

expect_eq "$("$B" run --ticks 1 --divergence | od -c | head -2 | tr -s ' ')" \
  "$(printf '11\t0.0999984741210938\r\n' | od -c | head -2 | tr -s ' ')" "divergence after one tick"

# Separators: explicit, and from the regional settings.
expect_eq "$("$B" step --count 0 --separator , | sed -n 2p | tr -d '\r')" "${start/./,}" "--separator ,"
expect_eq "$(LC_ALL=de_DE.UTF-8 "$B" step --count 0 | sed -n 2p | tr -d '\r')" "${start/./,}" "LC_ALL=de_DE"
expect_eq "$(LC_ALL= LC_NUMERIC=fr_FR.UTF-8 "$B" step --count 0 | sed -n 2p | tr -d '\r')" "${start/./,}" "LC_NUMERIC=fr_FR"

# --output writes the same bytes; a failing output names the file, exit 1.
"$B" step --count 4 --output "$tmp/out.log" || fail "--output exit code"
cmp -s "$tmp/out.log" "$tmp/step4" || fail "--output content"
mkdir "$tmp/dir"
"$B" step --count 4 --output "$tmp/dir" 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "output to a folder"
grep -q "$tmp/dir" "$tmp/err" || fail "the message names the file: $(cat "$tmp/err")"
# A write cut short by a size limit: the old file stays, the reason is named.
echo old > "$tmp/dir/kept.log"
(trap '' XFSZ; ulimit -f 10; "$B" run --ticks 1000 --output "$tmp/dir/kept.log") 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "a write cut short"
expect_eq "$(cat "$tmp/dir/kept.log")" old "the old file after a write cut short"
expect_eq "$(ls "$tmp/dir")" kept.log "no file left beside it"
grep -q 'File too large' "$tmp/err" || fail "the reason is named: $(cat "$tmp/err")"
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
grep -q 'File too large' "$tmp/err" || fail "the reason of a size limit: $(cat "$tmp/err")"
expect_eq "$(cat "$tmp/dir/linked.log")" old "the hard-linked file after a size limit"
rm "$tmp/dir/linked.log" "$tmp/dir/other.log"
# A loop of symbolic links: refused, and the links stay links.
ln -s l2 "$tmp/l1"; ln -s l1 "$tmp/l2"
"$B" step --output "$tmp/l1" 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "a loop of symbolic links"
grep -q 'Too many levels of symbolic links' "$tmp/err" || fail "ELOOP named: $(cat "$tmp/err")"
[[ -L "$tmp/l1" && -L "$tmp/l2" ]] || fail "the links of a loop are left as they were"
# Whatever writes to standard output fails when its output cannot be
# written, with the system's reason: a full device, a closed descriptor.
printf '%s\r\n' "$header" "$start" > "$tmp/clean"
for args in "--help" "--version" "run --ticks 10" "step --count 2" "check $tmp/clean" \
            "horizon --offset-x 0 --ticks 10" "lyapunov --time 1000" "horizon --shard 0/4 --ticks 10"; do
  if [[ -w /dev/full ]]; then
    # shellcheck disable=SC2086
    "$B" $args > /dev/full 2> "$tmp/err"; rc=$?
    expect_eq "$rc" 1 "'$args' on a full device"
    grep -q 'No space left on device' "$tmp/err" || fail "'$args' full: $(cat "$tmp/err")"
  fi
  # shellcheck disable=SC2086
  "$B" $args >&- 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 1 "'$args' with standard output closed"
  grep -q 'Bad file descriptor' "$tmp/err" || fail "'$args' closed: $(cat "$tmp/err")"
done
# With standard output closed, a file opened for --output is still written.
"$B" step --count 4 --output "$tmp/closed.log" >&- || fail "--output with standard output closed"
cmp -s "$tmp/closed.log" "$tmp/step4" || fail "--output with standard output closed: content"
# A path that names an open descriptor is written through it, never replaced
# by a file beside it: appending keeps the old lines, and a pipe or a process
# substitution (whose link names no file) takes the log.
for path in /dev/stdout /dev/fd/1 /proc/self/fd/1; do
  echo old > "$tmp/app.log"
  "$B" step --count 4 --output "$path" >> "$tmp/app.log" || fail "--output $path >> exit code"
  { echo old; cat "$tmp/step4"; } | cmp -s - "$tmp/app.log" || fail "--output $path >> appends"
done
echo old > "$tmp/app.log"
"$B" step --count 4 --output /dev/stderr 2>> "$tmp/app.log" > /dev/null || fail "/dev/stderr exit code"
{ echo old; cat "$tmp/step4"; } | cmp -s - "$tmp/app.log" || fail "--output /dev/stderr 2>> appends"
expect_eq "$("$B" step --count 4 --output /dev/stdout | wc -l)" 6 "--output /dev/stdout into a pipe"
"$B" step --count 4 --output >(cat > "$tmp/substituted") 2> "$tmp/err" ||
  fail "--output to a process substitution: $(cat "$tmp/err")"
wait $!
cmp -s "$tmp/substituted" "$tmp/step4" || fail "--output to a process substitution: content"
"$B" step --output /dev/fd/9 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "--output to a descriptor that is not open"
# Out of memory while reading: a message and exit 1, not an abort. The
# sanitizers reserve more address space than the limit allows. (Not a pipe
# into grep -q: under pipefail, ldd's broken pipe would read as no match.)
if [[ ! "$(ldd "$B")" =~ lib[at]san ]]; then
  (ulimit -v 800000; yes 'a line that never ends in a number' | "$B" check /dev/stdin) \
    > /dev/null 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 1 "out of memory while reading"
  grep -q 'Cannot allocate memory' "$tmp/err" || fail "out of memory named: $(cat "$tmp/err")"
fi

# Bad arguments: one line naming the problem, the usage, exit 2. The usage is
# the command's own, then where its help is; without a command, the tool's.
bad_args=("frob" "" "run --ticks -1" "run --ticks x" "step --divergence" "check"
          "check a b" "run --separator 5" "run --separator ab" "run extra" "run --nope"
          "check f --output x" "--ticks 5" "horizon --shard 3/3" "lyapunov --time 0"
          "law --decades 5..3")
for args in "${bad_args[@]}"; do
  # shellcheck disable=SC2086
  "$B" $args > "$tmp/out" 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 2 "exit code of '$args'"
  grep -q '^Usage: trefomat-batch' "$tmp/err" || fail "usage for '$args'"
  [[ -s "$tmp/out" ]] && fail "nothing on standard output for '$args'"
  command=${args%% *}
  if [[ "$command" =~ ^(run|step|check|horizon|lyapunov|law)$ ]]; then
    expect_eq "$(grep -c '^Usage: ' "$tmp/err")" 1 "one usage for '$args'"
    grep -q "^Usage: trefomat-batch $command " "$tmp/err" || fail "$command's usage for '$args'"
    grep -Eq "^ *trefomat-batch (run|step|check|horizon|lyapunov|law) " "$tmp/err" &&
      fail "no other command's usage for '$args': $(cat "$tmp/err")"
    see="See 'trefomat-batch $command --help'."
  else
    see="See 'trefomat-batch --help'."
  fi
  expect_eq "$(tail -1 "$tmp/err")" "$see" "where the help is, for '$args'"
done
# Each command's usage line names every option its help lists.
for command in run step check horizon lyapunov law; do
  usage=$("$B" "$command" --nope 2>&1 | tail -n +2)
  for option in $("$B" "$command" --help | grep -o '^  --[a-z-]*'); do
    grep -Eq -- "[[ ]$option[] ]" <<< "$usage" || fail "$command's usage lacks $option: $usage"
  done
done
"$B" --help | grep -q 'check' || fail "--help"
"$B" --version | grep -q '^trefomat-batch [0-9]' || fail "--version"

# check: a clean log, a hand-broken one, an odd header, arbitrary bytes.
"$B" check "$tmp/step4" > "$tmp/out" || fail "a clean log checks"
grep -q '^balls: 4$' "$tmp/out" || fail "ball count: $(cat "$tmp/out")"
{
  crlf "$header" "$start" "1${T}2${T}x3${T}4" ""
  printf '5%s6,5%s7' "$T" "$T"
} > "$tmp/broken"
"$B" check "$tmp/broken" > "$tmp/out" 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "a broken log fails"
grep -q ":3: field 3: \"x3\"" "$tmp/out" || fail "line 3 named: $(cat "$tmp/out")"
grep -q ":4: field 1: \"\"" "$tmp/out" || fail "empty line 4 named: $(cat "$tmp/out")"
grep -q ":5: field 2: \"6,5\"" "$tmp/out" || fail "line 5 named: $(cat "$tmp/out")"
"$B" check "$tmp/broken" --separator , > "$tmp/out"
grep -q ":2: field 6: \"50.0999984741211\"" "$tmp/out" || fail "other separator: $(cat "$tmp/out")"
printf 'T\ta\tb\tc\r\n0\t1\t2\t3\r\n' > "$tmp/odd"
"$B" check "$tmp/odd" > "$tmp/out" 2> "$tmp/err" || fail "odd header with readable lines"
grep -q 'Nesedí počet sloupečků a 2D prostor' "$tmp/err" || fail "odd header warning"
grep -q '^balls: 1$' "$tmp/out" || fail "odd header ball count"
# The text ends at the first zero byte, which no log has: a device without end
# and a file with a zero byte after its header read at once, the rest unread,
# the zero byte named by its line and exit status 1 (the window refuses them).
zero_line=": a zero byte, which no log has; the rest of the file is not read"
timeout 20 "$B" check /dev/zero > "$tmp/out"; rc=$?
expect_eq "$rc" 1 "check /dev/zero ends"
expect_eq "$(tr '\n' '|' < "$tmp/out")" "balls: 0|/dev/zero:1$zero_line|data lines: 0, not readable: 0|" "check /dev/zero"
{ crlf "$header"; printf '\0'; crlf "not a number"; } > "$tmp/zero"
"$B" check "$tmp/zero" > "$tmp/out"; rc=$?
expect_eq "$rc" 1 "a log cut by a zero byte fails"
expect_eq "$(tr '\n' '|' < "$tmp/out")" "balls: 4|$tmp/zero:2$zero_line|data lines: 0, not readable: 0|" "zero after the header"
# A zero byte in line 11 of a clean log of 22 lines.
"$B" step --count 20 > "$tmp/step20"
head -c "$(($(head -n 10 "$tmp/step20" | wc -c) + 4))" "$tmp/step20" > "$tmp/zero11"
printf '\0' >> "$tmp/zero11"
tail -c "+$(($(head -n 10 "$tmp/step20" | wc -c) + 5))" "$tmp/step20" >> "$tmp/zero11"
"$B" check "$tmp/zero11" > "$tmp/out"; rc=$?
expect_eq "$rc" 1 "a zero byte in line 11 fails"
expect_eq "$(grep -c 'zero byte' "$tmp/out")" 1 "one zero byte named"
grep -q "^$tmp/zero11:11$zero_line\$" "$tmp/out" || fail "zero byte in line 11: $(cat "$tmp/out")"
# UTF-16, with a byte-order mark or every other byte zero: refused, exit 1.
for bytes in '\xff\xfeT\0\t\0x\0\r\0\n\0' 'T\0\t\0x\0\r\0\n\0' '\0T\0\t\0x\0\r\0\n' '\xff\xfe\x54\x4e'; do
  # shellcheck disable=SC2059
  printf "$bytes" > "$tmp/utf16"
  "$B" check "$tmp/utf16" > "$tmp/out" 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 1 "UTF-16 fails: $bytes"
  grep -q "utf16 is text in UTF-16" "$tmp/err" || fail "UTF-16 named: $bytes: $(cat "$tmp/err")"
  [[ -s "$tmp/out" ]] && fail "nothing on standard output for UTF-16: $bytes"
done
"$B" check "$B" > /dev/null 2>&1; rc=$?
[[ $rc -le 1 ]] || fail "arbitrary bytes: exit $rc"
"$B" check "$tmp/missing" 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "a missing file"
grep -q "$tmp/missing" "$tmp/err" || fail "missing file named"

# Offsets and precision: the defaults spelled out write the same bytes.
"$B" run --ticks 500 > "$tmp/default"
"$B" run --ticks 500 --offset-x 0.1 --offset-y 0 --precision single > "$tmp/explicit"
cmp -s "$tmp/default" "$tmp/explicit" || fail "explicit defaults change the log"
# Across the motion, 0.001 parts the games at 1141; the regional separator reads too.
first10() { tr -d '\r' | awk -F'\t' '{ v = $2; sub(",", ".", v) } v + 0 >= 10 { print $1; exit }'; }
expect_eq "$("$B" run --ticks 3000 --divergence --offset-x 0 --offset-y 0.001 | first10)" 1141 \
  "offset across the motion"
expect_eq "$(LC_ALL=de_DE.UTF-8 "$B" run --ticks 3000 --divergence --offset-x 0 --offset-y 0,001 |
  first10)" 1141 "offset with the regional separator"
# In double precision every number reads back exactly: 100 - sqrt(924) to
# 16 digits where float has 7 correct.
line=$("$B" step --count 2 --precision double | sed -n 4p | tr -d '\r')
expect_eq "${line%%"$T"*}" "69.60263169285868" "double-precision time"
expect_eq "$("$B" step --count 0 --precision extended --offset-x 1e-4 | sed -n 2p | cut -f6)" \
  "50.0001" "extended-precision start"

# horizon: one line per combination, x then y then precision; the same for
# any number of threads, and shards that add up to the whole.
sweep=(--offset-x 0 --offset-x 0.1 --offset-y 0.001 --offset-y 1e-4 --precision single
       --precision double --ticks 3000)
"$B" horizon "${sweep[@]}" --jobs 1 > "$tmp/h1" || fail "horizon exit code"
"$B" horizon "${sweep[@]}" --jobs 2 > "$tmp/h2"
cmp -s "$tmp/h1" "$tmp/h2" || fail "horizon differs between 1 and 2 jobs"
# Above the header, what made the output: the version and the command.
expect_eq "$(sed -n '1p;2p' "$tmp/h1" | cut -d' ' -f1-4 | tr '\n' '|')" \
  "# version $("$B" --version | cut -d' ' -f2)|# command trefomat-batch horizon|" \
  "horizon's version and command"
expect_eq "$(sed -n '3p;4p' "$tmp/h1" | tr '\t\n' ' |')" \
  "precision offset_x offset_y horizon|single 0 0.001 1141|" "horizon header and first line"
expect_eq "$(cut -f1-3 "$tmp/h1" | sed -n 5,7p | tr '\t\n' ' |')" \
  "double 0 0.001|single 0 1e-4|double 0 1e-4|" "horizon order"
expect_eq "$(wc -l < "$tmp/h1")" 11 "horizon lines"
for k in 0 1 2 3; do "$B" horizon "${sweep[@]}" --shard "$k/4" > "$tmp/part$k"; done
"$(dirname "$0")/../../scripts/horizon-merge" "$tmp"/part{0,1,2,3} > "$tmp/merged"
cmp -s "$tmp/merged" "$tmp/h1" || fail "merged shards differ from the whole: $(diff "$tmp/merged" "$tmp/h1")"
# Parts with "# " lines above their headers: each different line once, above
# the header, the rows as before.
for k in 0 1 2 3; do
  { printf '# version 1\n# command part %s\n' "$k"; cat "$tmp/part$k"; } > "$tmp/cpart$k"
done
"$(dirname "$0")/../../scripts/horizon-merge" "$tmp"/cpart{0,1,2,3} > "$tmp/merged"
expect_eq "$(grep -c '^# ' "$tmp/merged")" 7 "merged comment lines"
cmp -s <(grep -v '^# ' "$tmp/merged") <(grep -v '^# ' "$tmp/h1") ||
  fail "merged commented shards differ from the whole"
expect_eq "$("$B" horizon --offset-x 0 --offset-y 0.001 --ticks 50 | tail -1 | cut -f4)" never \
  "horizon beyond --ticks"

# lyapunov: key and value lines, no progress when standard error is no terminal.
"$B" lyapunov --time 100000 > "$tmp/lyap" 2> "$tmp/err" || fail "lyapunov exit code"
expect_eq "$(cut -f1 "$tmp/lyap" | tr '\n' ' ')" "lambda stderr doubling_time time events version command " \
  "lyapunov keys"
awk -F'\t' '$1 == "lambda" { exit !($2 > 0.005 && $2 < 0.0125) }' "$tmp/lyap" ||
  fail "lyapunov exponent: $(head -1 "$tmp/lyap")"
[[ -s "$tmp/err" ]] && fail "lyapunov writes to a standard error that is no terminal"

# The whole spectrum: every key, exponents largest first, pairs summing to
# almost nothing; a start of its own for both methods.
"$B" lyapunov --spectrum --time 100000 > "$tmp/spectrum" 2> "$tmp/err" || fail "spectrum exit code"
keys="" && for i in 1 2 3 4 5 6 7 8; do keys+="lambda_$i lambda_${i}_stderr "; done
expect_eq "$(cut -f1 "$tmp/spectrum" | tr '\n' ' ')" \
  "${keys}ks_entropy ks_entropy_stderr pair_sum_max time events disc_collisions time_per_disc_collision version command " \
  "spectrum keys"
awk -F'\t' '$1 == "lambda_1" { a = $2 } $1 == "lambda_8" { b = $2 }
  END { exit !(a > 0.005 && a < 0.0125 && a + b < 1e-3 && a + b > -1e-3) }' "$tmp/spectrum" ||
  fail "spectrum: $(head -1 "$tmp/spectrum")"
[[ -s "$tmp/err" ]] && fail "spectrum writes to a standard error that is no terminal"
tilted=50,50,0.99500416527802582,0.099833416646828155,150,60,0,0
"$B" lyapunov --time 10000 > "$tmp/lyap1"
"$B" lyapunov --time 10000 --start 50,50,1,0,150,60,0,0 > "$tmp/lyap2" || fail "--start exit code"
cmp -s "$tmp/lyap1" "$tmp/lyap2" || fail "--start with the start scene's values differs"
"$B" lyapunov --time 10000 --start "$tilted" > "$tmp/lyap2"
cmp -s "$tmp/lyap1" "$tmp/lyap2" && fail "--start with a tilted start changes nothing"
"$B" lyapunov --spectrum --precision extended --time 10000 --start "$tilted" > "$tmp/spectrum2" ||
  fail "spectrum --start exit code"
expect_eq "$(wc -l < "$tmp/spectrum2")" 25 "spectrum --start lines"

# Provenance: the command with every default filled in makes the same output
# again, in either locale; tables carry it as "# " lines above the header.
for c in "lyapunov --time 2000" "lyapunov --spectrum --time 2000 --precision extended" \
         "lyapunov --time 1000 --blocks 4" "lyapunov --spectrum --time 1000 --blocks 3"; do
  # shellcheck disable=SC2086
  LC_ALL=cs_CZ.UTF-8 "$B" $c > "$tmp/p1" || fail "'$c' exit code"
  again=$(sed -n 's/^\(# \)\{0,1\}command[ \t]trefomat-batch //p' "$tmp/p1")
  [[ -n "$again" ]] || fail "'$c' records no command: $(cat "$tmp/p1")"
  grep -Eq '^(# )?version[ 	]1\.' "$tmp/p1" || fail "'$c' records no version"
  eval "\"\$B\" $again" > "$tmp/p2"
  cmp -s "$tmp/p1" "$tmp/p2" || fail "'$again' differs from '$c': $(diff "$tmp/p1" "$tmp/p2")"
done
expect_eq "$(grep -c '^# ' "$tmp/p1")" 2 "comment lines above a table"
"$B" lyapunov --time 1000 --blocks 4 > "$tmp/blocks"
expect_eq "$(grep -v '^#' "$tmp/blocks" | cut -f1-3 | tr '\t\n' ' |')" \
  "block from to|1 0 250|2 250 500|3 500 750|4 750 1000|" "lyapunov --blocks table"
expect_eq "$(awk '!/^#/ && NR > 3 { n++ } END { print n }' "$tmp/blocks")" 4 "awk skips the comments"
expect_eq "$("$B" lyapunov --spectrum --time 1000 --blocks 3 | grep -v '^#' | head -1 | wc -w)" 11 \
  "lyapunov --spectrum --blocks columns"

# A single block has no spread: no standard error, and the run says so.
"$B" lyapunov --time 10 > "$tmp/out" 2> "$tmp/err" || fail "single block exit code"
expect_eq "$(awk -F'\t' '$1 == "stderr" { print $2 }' "$tmp/out")" none "single block's stderr"
grep -q "no standard error" "$tmp/err" || fail "single block unexplained: $(cat "$tmp/err")"
# --spectrum takes no --interval, and its default must not refuse a short run.
"$B" lyapunov --spectrum --time 5 > "$tmp/out" 2> "$tmp/err" || fail "spectrum --time 5: $(cat "$tmp/err")"
# Head-on: the instability across the line, seen by both methods, in single
# precision too (which overflowed).
for c in "--precision single" "--precision double" "--spectrum"; do
  # shellcheck disable=SC2086
  "$B" lyapunov --time 100000 --start 50,50,1,0,150,50,0,0 $c > "$tmp/out" 2> "$tmp/err" ||
    fail "head-on $c: $(cat "$tmp/err")"
  awk -F'\t' '$1 == "lambda" || $1 == "lambda_1" { exit !($2 > 0.015 && $2 < 0.018) }' "$tmp/out" ||
    fail "head-on $c: $(head -1 "$tmp/out")"
done

# Where the float clock can no longer advance by 10 the run stops, exit 1,
# after the lines of the ticks that moved it.
"$B" run --ticks 40000000 --divergence 2> "$tmp/err" | awk 'END { print NR, $1 }' > "$tmp/out"
rc=${PIPESTATUS[0]}
expect_eq "$rc" 1 "a run whose clock stops"
expect_eq "$(tr -d '\r' < "$tmp/out")" "24326963 268435456" "the lines before the clock stops"
grep -q 'clock stops at 268435456' "$tmp/err" || fail "why the run stopped: $(cat "$tmp/err")"

# Bad values: exit 2, a message naming the option.
bad_values=("run --offset-x 150:--offset-x" "run --offset-x -35:--offset-x"
            "step --offset-y 34.5:--offset-y" "run --offset-x 100 --offset-y 10:into ball 4"
            "run --offset-x abc:--offset-x" "run --offset-y 1e:--offset-y"
            "run --offset-x 0.1 --offset-x 0.2:more than once" "run --precision quad:--precision"
            "horizon --jobs 0:--jobs" "horizon --shard 3/3:--shard" "horizon --shard 1:--shard"
            "horizon --threshold -1:--threshold" "lyapunov --time 0:--time"
            "lyapunov --delta x:--delta" "lyapunov --offset-x 1:does not apply"
            "check f --precision double:does not apply" "horizon --divergence:does not apply"
            "lyapunov --spectrum --precision single:--spectrum"
            "lyapunov --spectrum --interval 5:does not apply" "run --spectrum:does not apply"
            "lyapunov --start 50,50,1,0,150,60,0:eight numbers"
            "lyapunov --start 50,50,1,0,150,60,0,x:not a finite"
            "lyapunov --start 50,50,1,0,150,60,0,1e9999:not a finite"
            "lyapunov --start 10,50,1,0,150,60,0,0:off the table"
            "lyapunov --start 50,50,1,0,150,84.5,0,0:off the table"
            "lyapunov --start 50,50,1,0,81,50,0,0:into each other"
            "lyapunov --spectrum --start 50,50,0,0,150,60,0,0:at rest"
            "lyapunov --time 1e300:--time" "lyapunov --time 1 --interval 1e-300:--interval"
            "lyapunov --delta 1e-4000:--delta" "lyapunov --precision single --delta 3e-5:--delta"
            "lyapunov --precision single --time 1e9 --interval 1e8:--time"
            "lyapunov --precision single --time 1e6 --interval 0.01:--interval"
            "lyapunov --precision extended --time 1e19 --interval 1:--interval"
            "lyapunov --precision single --delta 1e39:--delta"
            "lyapunov --delta 100:--delta" "lyapunov --delta 1e308:--delta"
            "lyapunov --spectrum --interval 1e-300:does not apply"
            "lyapunov --time 1e6 --interval 6e5:--time 1e+06 is no whole number"
            "lyapunov --transient 5:--transient" "lyapunov --blocks 0:--blocks"
            "lyapunov --time 100 --blocks 11:--blocks"
            "lyapunov --start 50,50,1e-320,0,150,60,0,0:--start"
            "lyapunov --start 50,50,1e300,0,150,60,0,0:--start"
            "lyapunov --start 50,50,1e10,0,150,60,0,0:--start"
            "lyapunov --precision single --start 50,50,1,1e300,150,60,0,0:--start"
            "lyapunov --precision single --start 50,50,1,1e-300,150,60,0,0:--start"
            "lyapunov --spectrum --start 50,50,1e-320,0,150,60,0,0:--start")
for c in "${bad_values[@]}"; do
  args=${c%%:*} want=${c#*:}
  # shellcheck disable=SC2086
  "$B" $args > "$tmp/out" 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 2 "exit code of '$args'"
  grep -q -- "$want" "$tmp/err" || fail "'$args' should name $want: $(head -1 "$tmp/err")"
done

# horizon --ensemble: the directions come from the seed and the run's index
# alone, so the lines are the same for any number of threads and for merged
# shards; another seed draws other directions.
ens=(horizon --ensemble 6 --radius 1e-3 --radius 1e-5 --precision single --precision double
     --ticks 3000 --seed 7)
"$B" "${ens[@]}" --jobs 1 > "$tmp/e1" || fail "ensemble exit code"
"$B" "${ens[@]}" --jobs 2 > "$tmp/e2"
cmp -s "$tmp/e1" "$tmp/e2" || fail "the ensemble differs between 1 and 2 jobs"
expect_eq "$(sed -n 3p "$tmp/e1" | tr '\t' ' ')" "precision radius run angle offset_x offset_y horizon" \
  "ensemble header"
expect_eq "$(wc -l < "$tmp/e1")" 27 "ensemble lines"
for k in 0 1 2; do "$B" "${ens[@]}" --shard "$k/3" > "$tmp/epart$k"; done
"$(dirname "$0")/../../scripts/horizon-merge" "$tmp"/epart{0,1,2} > "$tmp/emerged"
cmp -s "$tmp/emerged" "$tmp/e1" || fail "merged ensemble shards differ: $(diff "$tmp/emerged" "$tmp/e1")"
"$B" "${ens[@]/7/8}" | grep -v '^# ' | cut -f4 > "$tmp/angles8"
cmp -s "$tmp/angles8" <(grep -v '^# ' "$tmp/e1" | cut -f4) && fail "another seed gives the same directions"
# A run's offsets, typed back, give its horizon.
read -r x y h < <(awk -F'\t' '$1 == "double" && $2 == "1e-5" { print $5, $6, $7; exit }' "$tmp/e1")
expect_eq "$("$B" horizon --offset-x "$x" --offset-y "$y" --precision double --ticks 3000 |
  tail -1 | cut -f4)" "$h" "an ensemble run typed back"
# --summary: the statistics of the lines above; runs beyond --ticks counted apart.
"$B" "${ens[@]}" --summary > "$tmp/es"
expect_eq "$(sed -n 3p "$tmp/es" | tr '\t' ' ')" \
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
              "horizon --ensemble 2 --radius 1e-3 --summary --shard 0/2:--shard")
for c in "${bad_ensemble[@]}"; do
  args=${c%%:*} want=${c#*:}
  # shellcheck disable=SC2086
  "$B" $args > /dev/null 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 2 "exit code of '$args'"
  grep -q -- "$want" "$tmp/err" || fail "'$args' should name $want: $(head -1 "$tmp/err")"
done

# law: the three slopes as key and value lines; --tsv gives the points, the
# across ones the ensembles of horizon --summary.
"$B" law --decades 3..6 --ensemble 5 --lambda 0.01 --references 1 > "$tmp/law" || fail "law exit code"
expect_eq "$(cut -f1 "$tmp/law" | tr '\n' ' ')" "across_per_decade across_stderr along_per_digit \
along_stderr ln10_over_lambda ln10_over_lambda_stderr lambda lambda_stderr across_points \
along_points across_floor version command " "law keys"
expect_eq "$(awk -F'\t' '$1 == "ln10_over_lambda" { print $2 }' "$tmp/law")" 230.259 \
  "ln 10 / lambda of a given lambda"
"$B" law --decades 3..6 --ensemble 5 --references 1 --tsv > "$tmp/lawtsv"
expect_eq "$(awk -F'\t' '$1 == "across"' "$tmp/lawtsv" | wc -l)" 4 "law: one point a decade"
expect_eq "$(awk -F'\t' '$1 == "across" && $3 == 5 { print $4, $5 }' "$tmp/lawtsv")" \
  "$("$B" horizon --ensemble 5 --radius 1e-5 --precision extended --summary |
    awk -F'\t' '/^#/ { next } ++n == 2 { print $3, $4 }')" "law's ensemble is horizon's"
expect_eq "$("$B" law --decades 3..3 --ensemble 1 --digits 30 --references 1 --tsv | awk -F'\t' '$1 == "along" { print $3, $5 }')" \
  "30 $("$B" horizon --precision digits:30 | tail -1 | cut -f4)" "law's run along the path is horizon's"
for c in "law --decades 5..3:--decades" "law --lambda 0:--lambda" "law --offset-x 1:does not apply"; do
  args=${c%%:*} want=${c#*:}
  # shellcheck disable=SC2086
  "$B" $args > /dev/null 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 2 "exit code of '$args'"
  grep -q -- "$want" "$tmp/err" || fail "'$args' should name $want: $(head -1 "$tmp/err")"
done

# digits:D: the offset is read from its text into D digits, not through long
# double; D outside 20..1000 is refused like any bad value.
expect_eq "$("$B" step --count 0 --precision digits:30 --offset-y 1e-25 | sed -n 2p | cut -f7 | tr -d '\r')" \
  "50.0000000000000000000000001" "offset in 30 digits"
for p in digits:19 digits:1001 digits:x; do
  "$B" horizon --precision "$p" > /dev/null 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 2 "exit code of --precision $p"
  grep -q -- "--precision" "$tmp/err" || fail "--precision $p should name --precision"
done

# Each command has its own help, also asked before the command.
"$B" lyapunov --help > "$tmp/out" || fail "lyapunov --help exit code"
grep -q -- '--interval' "$tmp/out" && ! grep -q -- '--divergence' "$tmp/out" ||
  fail "lyapunov --help lists lyapunov's options only: $(cat "$tmp/out")"
"$B" --help lyapunov > "$tmp/out2" || fail "--help lyapunov exit code"
cmp -s "$tmp/out" "$tmp/out2" || fail "--help before the command differs from after it"
# A command's options go after it: before it they are refused, with the line
# that would do, exit 2; a second command word is no command.
before=("--ticks 1 run --divergence:option --ticks goes after the command: trefomat-batch run --ticks 1 --divergence"
        "--offset-y=0.5 step --count 2:option --offset-y goes after the command: trefomat-batch step --offset-y=0.5 --count 2"
        "--count 5 run:option --count does not apply to run"
        "--divergence:option --divergence goes after the command: trefomat-batch run --divergence"
        "--ticks 5:option --ticks goes after a command that takes it: run, horizon or law"
        "run --ticks 2 step --count 5:unexpected argument: step"
        "horizon --ticks 3 lyapunov --time 10:unexpected argument: lyapunov")
for c in "${before[@]}"; do
  args=${c%%:*} want=${c#*:}
  # shellcheck disable=SC2086
  "$B" $args > "$tmp/out" 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 2 "exit code of '$args'"
  expect_eq "$(head -1 "$tmp/err")" "trefomat-batch: $want" "message of '$args'"
  [[ -s "$tmp/out" ]] && fail "nothing on standard output for '$args'"
done

# Exact messages of refused arguments, each line ARGS|MESSAGE with ARGS as the
# shell reads them: every refusal names what was typed, in one wording.
while IFS='|' read -r args want; do
  eval "set -- $args"
  "$B" "$@" > "$tmp/out" 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 2 "exit code of $args"
  expect_eq "$(head -1 "$tmp/err")" "trefomat-batch: $want" "message of $args"
  [[ -s "$tmp/out" ]] && fail "nothing on standard output for $args"
done <<'EOF'
run --divergence ''|unexpected argument: ''
run --divergence 'a b'|unexpected argument: 'a b'
frob ''|unknown command: frob
run -v|Unknown option '-v'.
run -xyz|Unknown option '-xyz'.
run --nope|Unknown option 'nope'.
horizon --jobs 0|--jobs takes a whole number from 1 to 1024, not "0"
horizon --jobs -1|--jobs takes a whole number from 1 to 1024, not "-1"
horizon --jobs 1025|--jobs takes a whole number from 1 to 1024, not "1025"
run --ticks ' 5'|--ticks takes a whole number of 0 or more, not " 5"
run --ticks '5 '|--ticks takes a whole number of 0 or more, not "5 "
run --ticks 99999999999999999999|--ticks takes a whole number of 0 or more, not "99999999999999999999"
run --ticks '+-5'|--ticks takes a whole number of 0 or more, not "+-5"
run --offset-x ' 0.5'|--offset-x takes a decimal number such as 0.001 or 1e-4, not " 0.5"
run --offset-x 1e-4950|--offset-x "1e-4950" is too small to be represented: the smallest is about 3.4e-4932
run --offset-y -1e-5000|--offset-y "-1e-5000" is too small to be represented: the smallest is about 3.4e-4932
run --offset-x 0.0000001e-4926|--offset-x "0.0000001e-4926" is too small to be represented: the smallest is about 3.4e-4932
horizon --threshold 1e5000|--threshold "1e5000" is too large to be represented
horizon --threshold 1e-99999999999999999999999|--threshold "1e-99999999999999999999999" is too small to be represented: the smallest is about 3.4e-4932
run --separator $'\u0085'|--separator takes one character that is not a digit, sign, E, space, control character or line separator
run --separator $'\u2028'|--separator takes one character that is not a digit, sign, E, space, control character or line separator
run --separator $'\u200e'|--separator takes one character that is not a digit, sign, E, space, control character or line separator
run --separator $'\xff'|--separator takes one character in UTF-8, not bytes that are no UTF-8 (or U+FFFD)
EOF
# A value of any length is refused at once, its echo cut short.
long=$(printf '%030000d' 0 | tr 0 9)
for args in "run --offset-y $long" "run --offset-x 15$long" "run --offset-x 150.$long" \
            "run --ticks $long" "horizon --threshold -0.$long" "horizon --jobs $long" \
            "lyapunov --start $long" "lyapunov --start 1,$long" "law --decades $long" \
            "law --digits $long" "run --separator $long" "run --precision $long" "run $long" \
            "run --$long" "run -$long" "horizon --shard $long" "horizon --ensemble $long"; do
  # shellcheck disable=SC2086
  timeout 10 "$B" $args > /dev/null 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 2 "exit code of a long value: ${args:0:30}"
  [[ $(head -1 "$tmp/err" | wc -c) -lt 240 ]] || fail "a long value's echo: $(head -c 300 "$tmp/err")"
  grep -q $'\u2026' "$tmp/err" || [[ "$args" =~ ^run\ --separator ]] ||
    fail "a long value is shortened with an ellipsis: $(head -c 300 "$tmp/err")"
done
# "--" ends the options: check -- run checks a file named run.
crlf "$header" "$start" > "$tmp/dir/run"
b=$(realpath "$B")
(cd "$tmp/dir" && "$b" check -- run) > "$tmp/out" 2> "$tmp/err" || fail "check -- run: $(cat "$tmp/err")"
grep -q '^balls: 4$' "$tmp/out" || fail "check -- run: $(cat "$tmp/out")"
# The default offset is written with the separator of the horizons.
expect_eq "$(LC_ALL=cs_CZ.UTF-8 "$B" horizon --ticks 3000 --offset-y 0,001 | sed -n 4p | tr '\t' ' ')" \
  "single 0,1 0,001 1141" "horizon's default offset under cs_CZ"
expect_eq "$("$B" horizon --ticks 3000 --offset-y 0.001 --separator , | sed -n 4p | tr '\t' ' ')" \
  "single 0,1 0,001 1141" "horizon's offsets with --separator ,"

# An interrupted --output: the old file stays, and nothing is left beside it.
# (A background job of a script would ignore SIGINT: env gives it back.)
mkdir "$tmp/sig"
for sig in INT TERM HUP; do
  echo old > "$tmp/sig/f"
  env --default-signal=INT "$B" run --ticks 100000000 --output "$tmp/sig/f" 2> /dev/null &
  pid=$!
  for _ in $(seq 200); do
    [[ -n $(find "$tmp/sig" -name 'f.*' -size +0) ]] && break
    sleep 0.05
  done
  [[ -n $(find "$tmp/sig" -name 'f.*' -size +0) ]] || fail "SIG$sig: the run had not started writing"
  kill -s "$sig" "$pid"
  { wait "$pid"; } 2> /dev/null; rc=$?
  expect_eq "$rc" $((128 + $(kill -l "$sig"))) "exit status after SIG$sig"
  expect_eq "$(ls "$tmp/sig")" f "nothing beside the file after SIG$sig"
  expect_eq "$(cat "$tmp/sig/f")" old "the old file after SIG$sig"
done
# A thread that cannot start (a small address space, large thread stacks):
# the threads that did start do the work, with the same lines.
if [[ ! "$(ldd "$B")" =~ lib[at]san ]]; then
  (ulimit -s 200000; ulimit -v 600000; "$B" horizon "${sweep[@]}" --jobs 64) > "$tmp/hlim" 2> "$tmp/err"
  rc=$?
  expect_eq "$rc" 0 "horizon when threads cannot start: $(head -3 "$tmp/err")"
  cmp -s "$tmp/hlim" "$tmp/h1" || fail "horizon when threads cannot start: lines differ"
fi

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "batch tool: all checks passed"
