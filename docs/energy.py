#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The largest change of each game's kinetic energy in a run's states.

  trefomat-batch run --ticks N --precision P --state | python3 docs/energy.py

Reads the state lines (the clock, the target, then x, y, vx, vy of balls 1
to 4, each the exact decimal of the stored value) and prints the number of
states and, for the first game (balls 1 and 2) and the second (3 and 4), the
largest |E - E0| over them, E the sum of (vx^2 + vy^2) / 2 of its balls,
computed in 60 decimal digits so that no rounding of the check itself shows,
E0 that of the first state.
"""
import sys
from decimal import Decimal, getcontext

getcontext().prec = 60
start = None
worst = [Decimal(0), Decimal(0)]
states = 0
for line in sys.stdin:
    fields = line.rstrip("\n").split("\t")
    if not fields[0][:1].isdigit():
        continue
    v = [Decimal(fields[i]) for i in (4, 5, 8, 9, 12, 13, 16, 17)]
    energy = [sum(x * x for x in v[4 * g:4 * g + 4]) / 2 for g in range(2)]
    if start is None:
        start = energy
    for g in range(2):
        worst[g] = max(worst[g], abs(energy[g] - start[g]))
    states += 1
print(states, "%.3e" % worst[0], "%.3e" % worst[1])
