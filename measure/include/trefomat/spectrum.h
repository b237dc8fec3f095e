// SPDX-License-Identifier: GPL-3.0-or-later
// The whole Lyapunov spectrum of the first game by tangent-space dynamics,
// re-orthonormalised by QR (G. Benettin, L. Galgani, A. Giorgilli,
// J.-M. Strelcyn, Meccanica 15, 9 (1980); for hard discs C. Dellago,
// H. A. Posch, W. G. Hoover, Phys. Rev. E 53, 1485 (1996)).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "trefomat/robust_estimate.h"
#include "trefomat/types.h"

namespace trefomat {

/// The default transient: about ten collisions of the balls, time for a random
/// basis to turn towards the stretching directions (its misalignment shrinks
/// by e every 1 / (lambda_i - lambda_(i+1)), a few hundred time units here).
inline constexpr long double kVychoziPrechod = 3000;

struct NastaveniSpektra {
  long double cas = 1e6;                         // time averaged over, after the transient
  long double nejdeleBezOrtonormalizace = 1000;  // besides after every ball collision
  int bloku = 20;                                // blocks of the standard errors
  long double prechod = kVychoziPrechod;         // run first, left out of every average
  std::uint64_t seed = 1;                        // of the random orthonormal starting basis
};

/// The exponents of one block, per time unit, in the order of Spektrum::lambda.
struct BlokSpektra {
  long double od = 0;  // the game's clock at the block's start and end
  long double po = 0;
  std::array<long double, 8> lambda{};
};

struct Spektrum {
  // Per time unit, sorted largest first (the orthonormalisation gives them in
  // that order only in the limit: in a finite run two nearly equal ones may
  // swap); each with its standard error from the spread of block means, NaN
  // with a single block.
  std::array<long double, 8> lambda{};
  std::array<long double, 8> chyba{};
  // Kolmogorov-Sinai entropy: the sum of the positive exponents, those more
  // than three standard errors above what a deviation growing in proportion
  // to the time shows, ln(1 + cas / prechod) / cas.
  long double ks = 0;
  long double ksChyba = 0;
  // The same errors from up to kJemnychBloku fine blocks of at least
  // nejdeleBezOrtonormalizace each, merged level by level
  // (chybaKorelovanychBloku), which hold where neighbouring blocks are
  // correlated.
  std::array<long double, 8> chybaKorelovana{};
  long double ksChybaKorelovana = 0;
  long double parovySoucetMax = 0;  // largest |lambda_i + lambda_(9-i)|, sorted
  long double prechod = 0;          // time of the transient before the averages
  long double cas = 0;              // time averaged over
  long long udalosti = 0;           // events and collisions after the transient
  long long srazek = 0;             // collisions of the two balls
  std::vector<BlokSpektra> bloky;
};

/// Runs balls 1 and 2 of start (the first game) with eight deviations from a
/// random orthonormal basis drawn from nastaveni.seed: first for
/// nastaveni.prechod, then for nastaveni.cas, which alone is averaged over;
/// prubeh(podil) is called after each orthonormalisation with the share of
/// the whole time done. A FloatError propagates. Instantiated for double and
/// long double.
template <class F>
Spektrum spektrum(const Stul<F>& start, const NastaveniSpektra& nastaveni,
                  const std::function<void(double podil)>& prubeh = {});

}  // namespace trefomat
