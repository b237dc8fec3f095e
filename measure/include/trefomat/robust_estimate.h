// SPDX-License-Identifier: GPL-3.0-or-later
// Errors that survive heavy tails and correlation: the median of independent
// values with a bootstrap interval, and the error of the mean of consecutive
// blocks of one run, which need not be independent. No text is built.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

namespace trefomat {

/// Resamples of a bootstrap: enough that the interval's ends move by a small
/// part of its width from one seed to the next.
inline constexpr int kVzorkuBootstrapu = 2000;
/// The share of the bootstrap's medians that its interval holds.
inline constexpr long double kHladinaIntervalu = 0.95L;
/// The fewest blocks a level of chybaKorelovanychBloku is taken from: fewer,
/// and the spread of their means is itself too uncertain to say anything.
inline constexpr int kNejmeneBloku = 16;

/// The fine blocks a run's correlated error is made from, whatever the blocks
/// of its table: a power of two, so that every level of merging is whole.
inline constexpr int kJemnychBloku = 1024;

/// The median of values and a percentile bootstrap interval of it.
struct RobustniOdhad {
  long double median = std::numeric_limits<long double>::quiet_NaN();
  long double dolni = std::numeric_limits<long double>::quiet_NaN();
  long double horni = std::numeric_limits<long double>::quiet_NaN();
  std::size_t hodnot = 0;  // the finite values it was made from
};

/// The median of the finite values, and the interval holding the central
/// hladina of the medians of vzorku resamples drawn with replacement from
/// seed (mt19937_64, the same draws with every library). Bounds NaN under two
/// values, everything NaN with none.
RobustniOdhad bootstrapMedianu(std::span<const long double> hodnoty, std::uint64_t seed,
                               int vzorku = kVzorkuBootstrapu,
                               long double hladina = kHladinaIntervalu);

/// The standard error of the mean of equally weighted values, from their
/// spread; NaN under two.
long double chybaPrumeru(std::span<const long double> hodnoty);

/// The standard error of the mean of consecutive blocks of one run, each
/// block's value given. Neighbouring blocks of a chaotic run can be
/// correlated over stretches longer than a block, and the spread of
/// correlated blocks makes the error too small. So the blocks are merged pairwise, level by level,
/// and of the levels that keep at least kNejmeneBloku blocks the largest error is given. NaN under
/// two blocks; with fewer than kNejmeneBloku, the plain error of their spread.
long double chybaKorelovanychBloku(std::span<const long double> bloky);

}  // namespace trefomat
