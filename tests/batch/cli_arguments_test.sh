#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What every command of trefomat-batch shares in reading its arguments: the
# usage and the help, options before the command, the exact wording of each
# refusal, values of any length, and "--".
# A check is "CONDITION && pass || fail NAME", an if-then-else: both return
# success.
# shellcheck source-path=SCRIPTDIR source=cli_common.sh disable=SC2015
. "$(dirname "$0")/cli_common.sh"

# Bad arguments: one line naming the problem, the usage, exit 2. The usage is
# the command's own, then where its help is; without a command, the tool's.
bad_args=("frob" "" "run --ticks -1" "run --ticks x" "step --divergence" "check"
          "frob --help" "run --separator 5" "run --separator ab" "run extra" "run --nope"
          "check f --output x" "--ticks 5" "horizon --shard 3/3" "lyapunov --time 0"
          "law --decades 5..3")
for args in "${bad_args[@]}"; do
  # shellcheck disable=SC2086
  "$B" $args > "$tmp/out" 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 2 "exit code of '$args'"
  grep -q '^Usage: trefomat-batch' "$tmp/err" && pass || fail "usage for '$args'"
  [[ -s "$tmp/out" ]] && fail "nothing on standard output for '$args'" || pass
  command=${args%% *}
  if [[ "$command" =~ ^(run|step|check|horizon|lyapunov|law)$ ]]; then
    expect_eq "$(grep -c '^Usage: ' "$tmp/err")" 1 "one usage for '$args'"
    grep -q "^Usage: trefomat-batch $command " "$tmp/err" && pass || fail "$command's usage for '$args'"
    grep -Eq "^ *trefomat-batch (run|step|check|horizon|lyapunov|law) " "$tmp/err" &&
      fail "no other command's usage for '$args': $(cat "$tmp/err")" || pass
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
    grep -Eq -- "[[ ]$option[] ]" <<< "$usage" && pass || fail "$command's usage lacks $option: $usage"
  done
done
# The notes below each command's options name none it lacks.
for command in run step check horizon lyapunov law echo gaps; do
  help=$("$B" "$command" --help)
  notes=$(awk '/^Options:/ { o = 1; next } o && /^$/ { n = 1 } n' <<< "$help")
  for option in $(grep -o -- '--[a-z][a-z-]*' <<< "$notes" | sort -u); do
    grep -q -- "^  $option " <<< "$help" && pass || fail "$command's notes name $option, which it lacks"
  done
  if grep -q 'digits:D' <<< "$notes"; then
    refusal=$("$B" "$command" --precision digits:20 --time 1 2>&1 | grep 'takes --precision')
    [[ -z "$refusal" ]] && pass ||
      fail "$command's notes offer digits:D, which its --precision refuses"
  fi
done
"$B" --help | grep -q 'check' && pass || fail "--help"
# check takes one FILE or more, and its help says so.
"$B" check --help | grep -q '^Usage: trefomat-batch check \[OPTIONS\] FILE\.\.\.$' && pass ||
  fail "check's usage: $("$B" check --help | grep Usage)"
"$B" --version | grep -q '^trefomat-batch [0-9]' && pass || fail "--version"

# Each command has its own help, also asked before the command.
"$B" lyapunov --help > "$tmp/out" && pass || fail "lyapunov --help exit code"
grep -q -- '--interval' "$tmp/out" && ! grep -q -- '--divergence' "$tmp/out" && pass ||
  fail "lyapunov --help lists lyapunov's options only: $(cat "$tmp/out")"
"$B" --help lyapunov > "$tmp/out2" && pass || fail "--help lyapunov exit code"
cmp -s "$tmp/out" "$tmp/out2" && pass || fail "--help before the command differs from after it"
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
  [[ -s "$tmp/out" ]] && fail "nothing on standard output for '$args'" || pass
done

# Exact messages of refused arguments, each line ARGS|MESSAGE with ARGS as the
# shell reads them: every refusal names what was typed, in one wording.
while IFS='|' read -r args want; do
  eval "set -- $args"
  "$B" "$@" > "$tmp/out" 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 2 "exit code of $args"
  expect_eq "$(head -1 "$tmp/err")" "trefomat-batch: $want" "message of $args"
  [[ -s "$tmp/out" ]] && fail "nothing on standard output for $args" || pass
done <<'EOF'
run --divergence ''|unexpected argument: ''
run --divergence 'a b'|unexpected argument: 'a b'
frob ''|unknown command: frob
frob --help|unknown command: frob
--help frob|unknown command: frob
frob --help-all|unknown command: frob
frob --version|unknown command: frob
check|missing FILE
run --ticks=5=|--ticks takes a whole number of 0 or more, not "5="
run --offset-x=0.1=|--offset-x takes a decimal number such as 0.001 or 1e-4, not "0.1="
horizon --jobs=2=|--jobs takes a whole number from 1 to 1024, not "2="
run --precision=double=|--precision takes single, double, extended or digits:D with D from 20 to 1000, not "double="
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
  [[ $(head -1 "$tmp/err" | wc -c) -lt 240 ]] && pass || fail "a long value's echo: $(head -c 300 "$tmp/err")"
  grep -q $'\u2026' "$tmp/err" || [[ "$args" =~ ^run\ --separator ]] && pass ||
    fail "a long value is shortened with an ellipsis: $(head -c 300 "$tmp/err")"
done
# "--" ends the options: check -- run checks a file named run.
mkdir "$tmp/dir"
crlf "$header" "$start" > "$tmp/dir/run"
b=$(realpath "$B")
(cd "$tmp/dir" && "$b" check -- run) > "$tmp/out" 2> "$tmp/err" && pass || fail "check -- run: $(cat "$tmp/err")"
grep -q '^balls: 4$' "$tmp/out" && pass || fail "check -- run: $(cat "$tmp/out")"

finish batch.arguments
