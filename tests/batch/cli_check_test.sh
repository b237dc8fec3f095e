#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# trefomat-batch check as a user runs it: clean and broken logs, files that
# are no log, zero bytes, UTF-16 and bytes that are no UTF-8, which no log
# has, several files, a line too long for memory, and the values it refuses.
# A check is "CONDITION && pass || fail NAME", an if-then-else: both return
# success.
# shellcheck source-path=SCRIPTDIR source=cli_common.sh disable=SC2015
. "$(dirname "$0")/cli_common.sh"

"$B" step --count 4 > "$tmp/step4"

# check: a clean log, a hand-broken one, an odd header, arbitrary bytes.
"$B" check "$tmp/step4" > "$tmp/out" && pass || fail "a clean log checks"
grep -q '^balls: 4$' "$tmp/out" && pass || fail "ball count: $(cat "$tmp/out")"
{
  crlf "$header" "$start" "1${T}2${T}x3${T}4" ""
  printf '5%s6,5%s7' "$T" "$T"
} > "$tmp/broken"
"$B" check "$tmp/broken" > "$tmp/out" 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "a broken log fails"
grep -q ":3: field 3: \"x3\"" "$tmp/out" && pass || fail "line 3 named: $(cat "$tmp/out")"
grep -q ":4: field 1: \"\"" "$tmp/out" && pass || fail "empty line 4 named: $(cat "$tmp/out")"
grep -q ":5: field 2: \"6,5\"" "$tmp/out" && pass || fail "line 5 named: $(cat "$tmp/out")"
"$B" check "$tmp/broken" --separator , > "$tmp/out"
grep -q ":2: field 6: \"50.0999984741211\"" "$tmp/out" && pass || fail "other separator: $(cat "$tmp/out")"
# What Trajektorije cannot draw, and a line one field short, which reads but
# keeps the last ball's x from the line before: each named by its line, the
# summary counting them, exit 1. Each row is LINE|WHAT IS SAID OF IT.
{
  crlf "$header" "$start"
  crlf "1${T}-1e30${T}50${T}150${T}60${T}50${T}50${T}150${T}60"
  crlf "-1e6${T}50${T}50${T}150${T}60${T}50${T}50${T}150${T}60"
  crlf "2${T}50${T}50${T}150${T}60${T}50${T}50${T}150"
} > "$tmp/faults"
"$B" check "$tmp/faults" > "$tmp/out"; rc=$?
expect_eq "$rc" 1 "a log the view cannot draw fails"
while IFS='|' read -r line want; do
  grep -qF "$tmp/faults:$line: $want" "$tmp/out" && pass || fail "line $line: $(cat "$tmp/out")"
done <<EOF2
3|Trajektorije stops here: a value too large to draw (an invalid floating-point operation)
4|Trajektorije stops here: a value too large to draw (an invalid floating-point operation)
5|8 fields where the header has 9: the missing ones keep the previous line's values
EOF2
grep -qF "data lines: 4, not readable: 0, short: 1, not drawable: 2" "$tmp/out" && pass ||
  fail "faults counted: $(cat "$tmp/out")"
# A log written with the other separator: every line that fails reads with
# it, and check says which --separator reads the log.
sed '2,$ s/\./,/g' "$tmp/step4" > "$tmp/comma"
"$B" check "$tmp/comma" > "$tmp/out"
grep -qF 'decimal separator: ",", not "." as read: --separator , reads it' "$tmp/out" && pass ||
  fail "the other separator told: $(cat "$tmp/out")"
"$B" check "$tmp/comma" --separator , > "$tmp/out" && pass || fail "--separator , reads it"
grep -qxF 'decimal separator: ","' "$tmp/out" && pass || fail "its own separator: $(cat "$tmp/out")"

# Files that are no log: refused by the line that shows it, exit 1, nothing
# on standard output. Each line is FILE|BYTES (printf)|MESSAGE after "FILE".
no_log=": a log's header has 9, T and an x and a y column for each of 4 balls; it is no log"
while IFS='|' read -r name bytes want; do
  # shellcheck disable=SC2059
  printf "$bytes" > "$tmp/$name"
  "$B" check "$tmp/$name" > "$tmp/out" 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 1 "exit code for $name"
  expect_eq "$(tail -1 "$tmp/err")" "trefomat-batch: $tmp/$name$want" "message for $name"
  [[ -s "$tmp/out" ]] && fail "nothing on standard output for $name: $(cat "$tmp/out")" || pass
done <<EOF2
empty|| is empty: a log starts with its header, T and an x and a y column for each of 4 balls; it is no log
old|old|:1: the header has 1 column$no_log
t|T\r\n0\t1\r\n|:1: the header has 1 column$no_log
odd|T\ta\tb\tc\r\n0\t1\t2\t3\r\n|:1: the header has 4 columns$no_log
blank|\r\n$start\r\n|:1: the header is empty: a log's header is T and an x and a y column for each of 4 balls; it is no log
column|${header/2.y/2.z}\n$start\n|:1: the header's column 5 is "2.z": a log's header has "2.y" there; it is no log
EOF2
# The odd header also has the window's warning.
"$B" check "$tmp/odd" 2> "$tmp/err"
grep -q '^Nesedí počet sloupečků a 2D prostor$' "$tmp/err" && pass || fail "odd header warning: $(cat "$tmp/err")"
# A million columns is no log, read at once.
{ printf 'T'; printf '\t1.x%.0s' $(seq 1000000); printf '\r\n'; } > "$tmp/wide"
"$B" check "$tmp/wide" > "$tmp/out" 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "a million columns"
grep -q ':1: the header has 1000001 columns' "$tmp/err" && pass || fail "a million columns: $(cat "$tmp/err")"
# Bytes that are no UTF-8 are named by their line, as a zero byte is.
{ crlf "$header" "$start"; printf '1\t2\xff\r\n'; crlf "not read"; } > "$tmp/latin"
"$B" check "$tmp/latin" > "$tmp/out"; rc=$?
expect_eq "$rc" 1 "bytes that are no UTF-8"
expect_eq "$(tr '\n' '|' < "$tmp/out")" "balls: 4|$tmp/latin:3: bytes that are no UTF-8, which no log has; the rest of the file is not read|data lines: 1, not readable: 0|decimal separator: \".\"|" "bytes that are no UTF-8"
# Several files, each in turn, the summaries named; any failure makes 1.
"$B" check "$tmp/step4" "$tmp/broken" "$tmp/missing" > "$tmp/out" 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "several files, one broken"
expect_eq "$(grep -v ': field ' "$tmp/out" | tr '\n' '|')" "$tmp/step4: balls: 4|$tmp/step4: data lines: 5, not readable: 0|$tmp/step4: decimal separator: \".\"|$tmp/broken: balls: 4|$tmp/broken: data lines: 4, not readable: 3|$tmp/broken: decimal separator: \".\" in 1 line, \",\" in 1 line|" "several files"
expect_eq "$(grep -c ': field ' "$tmp/out")" 3 "several files: the broken lines"
grep -q "cannot open $tmp/missing" "$tmp/err" && pass || fail "several files: the missing one: $(cat "$tmp/err")"
"$B" check "$tmp/step4" "$tmp/step4" > /dev/null && pass || fail "several clean logs check"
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
grep -q "^$tmp/zero11:11$zero_line\$" "$tmp/out" && pass || fail "zero byte in line 11: $(cat "$tmp/out")"
# UTF-16, with a byte-order mark or every other byte zero: refused, exit 1.
for bytes in '\xff\xfeT\0\t\0x\0\r\0\n\0' 'T\0\t\0x\0\r\0\n\0' '\0T\0\t\0x\0\r\0\n' '\xff\xfe\x54\x4e'; do
  # shellcheck disable=SC2059
  printf "$bytes" > "$tmp/utf16"
  "$B" check "$tmp/utf16" > "$tmp/out" 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 1 "UTF-16 fails: $bytes"
  grep -q "utf16 is text in UTF-16" "$tmp/err" && pass || fail "UTF-16 named: $bytes: $(cat "$tmp/err")"
  [[ -s "$tmp/out" ]] && fail "nothing on standard output for UTF-16: $bytes" || pass
done
"$B" check "$B" > /dev/null 2>&1; rc=$?
[[ $rc -le 1 ]] && pass || fail "arbitrary bytes: exit $rc"
"$B" check "$tmp/missing" 2> "$tmp/err"; rc=$?
expect_eq "$rc" 1 "a missing file"
grep -q "$tmp/missing" "$tmp/err" && pass || fail "missing file named"

# Out of memory while reading: a message and exit 1, not an abort. The
# sanitizers reserve more address space than the limit allows. (Not a pipe
# into grep -q: under pipefail, ldd's broken pipe would read as no match.)
if [[ ! "$(ldd "$B")" =~ lib[at]san ]]; then
  (ulimit -v 800000; { crlf "$header"; tr '\0' 7 < /dev/zero; } | "$B" check /dev/stdin) \
    > /dev/null 2> "$tmp/err"; rc=$?
  expect_eq "$rc" 1 "out of memory while reading"
  grep -q 'Cannot allocate memory' "$tmp/err" && pass || fail "out of memory named: $(cat "$tmp/err")"
  # A log of 110 MB is read a line at a time: 150 MB of address space hold
  # the tool and a line (it needs about 60), not the log (holding it takes
  # over 300).
  (ulimit -v 150000; "$B" step --count 780000 | "$B" check /dev/stdin) > "$tmp/out" 2> "$tmp/err"
  expect_eq "$(cat "$tmp/out" "$tmp/err")" $'balls: 4\ndata lines: 780001, not readable: 0\ndecimal separator: "."' "a log of 110 MB"
fi

# Bad values: exit 2, a message naming the option.
expect_refused "check f --precision double:does not apply"

finish batch.check
