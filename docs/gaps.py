#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the histogram that `trefomat-batch gaps --histogram` writes.

  trefomat-batch gaps --histogram | python3 docs/gaps.py docs/gaps.png MEAN

The density of each bin on logarithmic axes, beside the exponential
distribution of the mean MEAN (the summary's mean): the gaps of collisions
that came at random, without memory. Needs matplotlib.
"""
import math
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

rows = [line.rstrip("\n").split("\t") for line in sys.stdin if not line.startswith("#")]
bins = [(float(a), float(b), int(n), float(d)) for a, b, n, d in rows[1:]]
mean = float(sys.argv[2])
fig, ax = plt.subplots(figsize=(7, 4.2), dpi=100)
centres = [math.sqrt(a * b) for a, b, n, _ in bins if n > 0]
ax.loglog(centres, [d for _, _, n, d in bins if n > 0], "o", ms=3.5, label="gaps of the run")
xs = [10 ** (k / 20) for k in range(-20, 101)]
ax.loglog(xs, [math.exp(-x / mean) / mean for x in xs], "-", lw=1,
          label="exponential of the same mean")
ax.set_ylim(min(d for _, _, n, d in bins if n > 0) / 3, 1e-1)
ax.set_xlabel("time from one collision of the balls to the next")
ax.set_ylabel("share of the gaps per time unit")
ax.legend(frameon=False)
ax.grid(True, which="major", lw=0.3)
fig.tight_layout()
fig.savefig(sys.argv[1])
