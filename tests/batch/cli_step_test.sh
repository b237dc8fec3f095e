#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# trefomat-batch step as a user runs it: the log of the step button byte for
# byte, its separators and precisions, and the values it refuses.
# A check is "CONDITION && pass || fail NAME", an if-then-else: both return
# success.
# shellcheck source-path=SCRIPTDIR source=cli_common.sh disable=SC2015
. "$(dirname "$0")/cli_common.sh"

# Four presses of the step button: the first four contacts.
"$B" step --count 4 > "$tmp/step4" && pass || fail "step exit code"
first_contacts > "$tmp/step4.expected"
cmp -s "$tmp/step4" "$tmp/step4.expected" && pass || fail "step --count 4 output differs"

# Separators: explicit, and from the regional settings.
expect_eq "$("$B" step --count 0 --separator , | sed -n 2p | tr -d '\r')" "${start/./,}" "--separator ,"
expect_eq "$(LC_ALL=de_DE.UTF-8 "$B" step --count 0 | sed -n 2p | tr -d '\r')" "${start/./,}" "LC_ALL=de_DE"
expect_eq "$(LC_ALL= LC_NUMERIC=fr_FR.UTF-8 "$B" step --count 0 | sed -n 2p | tr -d '\r')" "${start/./,}" "LC_NUMERIC=fr_FR"

# In double precision every number reads back exactly: 100 - sqrt(924) to
# 16 digits where float has 7 correct.
line=$("$B" step --count 2 --precision double | sed -n 4p | tr -d '\r')
expect_eq "${line%%"$T"*}" "69.60263169285868" "double-precision time"
expect_eq "$("$B" step --count 0 --precision extended --offset-x 1e-4 | sed -n 2p | cut -f6)" \
  "50.0001" "extended-precision start"
# digits:D: the offset is read from its text into D digits, not through long
# double.
expect_eq "$("$B" step --count 0 --precision digits:30 --offset-y 1e-25 | sed -n 2p | cut -f7 | tr -d '\r')" \
  "50.0000000000000000000000001" "offset in 30 digits"

# An offset the precision rounds away is named on standard error, as run and
# horizon name it; the steps go on from what the precision holds.
"$B" step --count 1 --offset-y 1e-7 > "$tmp/out" 2> "$tmp/err"
expect_eq "$?" 0 "exit code of an offset that rounds away"
expect_eq "$(cat "$tmp/err")" \
  "trefomat-batch: step: --offset-y 1e-7 rounds away in single beside the table's coordinates (1.53e-05 near 200); the run uses 0" \
  "an offset that rounds away"
expect_eq "$(sed -n 2p "$tmp/out" | cut -f7 | tr -d '\r')" "50" "the start of an offset that rounds away"
"$B" step --count 0 --offset-y 1e-7 --precision double 2> "$tmp/err" > /dev/null
expect_eq "$(cat "$tmp/err")" "" "no warning where the precision holds the offset"

expect_state_goes_on step --count 77 50 119.602630615234375

# Bad values: exit 2, a message naming the option.
expect_refused "step --offset-y 34.5:--offset-y" "step --start 1,2,3:--start takes" \
  "step --start 0,0,60,50,1,0,150,60,0,0,61,50,1,0,150,60,0,0 --offset-x 0.1:do not apply" \
  "step --start -1,0,61,50,1,0,150,60,0,0,61,50,1,0,150,60,0,0:clock"

finish batch.step
