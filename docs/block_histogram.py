#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws tables of lyapunov --blocks N --histogram B as one picture.

  docs/block_histogram.py OUT.png TABLE.tsv [TABLE.tsv ...]

Each table is drawn as the share of its blocks per unit of lambda, so that
tables of different block lengths compare; its label is its block length,
from the command in its "# command" line.
"""
import re
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def table(path):
    rows, time, blocks = [], None, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("# command"):
                time = float(re.search(r"--time (\S+)", line).group(1))
                blocks = int(re.search(r"--blocks (\d+)", line).group(1))
            elif not line.startswith("#") and not line.startswith("from"):
                a, b, n = line.split("\t")
                rows.append((float(a), float(b), int(n)))
    return rows, time / blocks


def main():
    out, paths = sys.argv[1], sys.argv[2:]
    fig, ax = plt.subplots(figsize=(7, 4), dpi=100)
    for path in paths:
        rows, length = table(path)
        total = sum(n for _, _, n in rows)
        ax.stairs([n / total / (b - a) for a, b, n in rows],
                  [rows[0][0]] + [b for _, b, _ in rows],
                  label=f"blocks of {length:g} time units")
    ax.set_xlabel("finite-time exponent of a block (per time unit)")
    ax.set_ylabel("share of blocks per unit of lambda")
    ax.legend()
    fig.tight_layout()
    fig.savefig(out)


if __name__ == "__main__":
    main()
