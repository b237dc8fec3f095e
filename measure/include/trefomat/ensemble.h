// SPDX-License-Identifier: GPL-3.0-or-later
// Horizons averaged over many starts: offsets of one length in directions
// drawn at random, and the statistics of their horizons. No text is built.
#pragma once

#include <cstddef>
#include <cstdint>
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

}  // namespace trefomat
