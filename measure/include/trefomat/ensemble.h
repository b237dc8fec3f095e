// SPDX-License-Identifier: GPL-3.0-or-later
// Horizons averaged over many starts: offsets of one length in directions
// drawn at random, and the statistics of their horizons. No text is built.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "trefomat/core.h"

namespace trefomat {

/// The direction of run index of the ensemble seed, uniform in [0, 2 pi): it
/// depends on the pair alone, so any split of the runs over threads or
/// machines draws the same directions.
long double uhelSmeru(std::uint64_t seed, std::uint64_t index);

/// The offset of length r in the direction uhel (radians, from the x axis).
Posun posunVeSmeru(long double r, long double uhel);

/// The horizons of one ensemble: those reached counted in pokusu and described
/// by the rest, those never reached counted in nikdy. With no horizon reached
/// the figures are NaN, and so is chyba (the standard error of the mean) with
/// fewer than two.
struct Souhrn {
  std::size_t pokusu = 0;
  std::size_t nikdy = 0;
  long double prumer = 0;
  long double chyba = 0;
  long double minimum = 0;
  long double median = 0;
  long double maximum = 0;
};

/// The statistics of horizons, nullopt for a run that never reached the threshold.
Souhrn shrn(std::span<const std::optional<long double>> horizonty);

/// shrn of the horizons given a run at a time, in the same bits, in memory
/// that does not grow with the runs: the mean and the variance are summed in
/// the order and the arithmetic of shrn's library, and the horizons reached
/// are counted by value for the minimum, the median and the maximum. A horizon
/// is the time of a tick, so there are no more values than ticks.
class SouhrnPokusu {
 public:
  void pridej(std::optional<long double> horizont);
  Souhrn souhrn() const;

 private:
  std::size_t pokusu_ = 0;
  std::size_t nikdy_ = 0;
  // The mean: four running means over the horizons in blocks of four, and
  // the rest, which waits in zbytek_ until its block is whole; bloku_ is one
  // more than the blocks.
  std::array<long double, 4> prumery_{};
  long double bloku_ = 1;
  std::array<long double, 3> zbytek_{};
  std::size_t zbytku_ = 0;
  // The variance: the running mean and the sum of squares from the first.
  long double stred_ = 0;
  long double ctverce_ = 0;
  long double poradi_ = 2;
  std::map<long double, std::size_t> hodnoty_;
};

}  // namespace trefomat
