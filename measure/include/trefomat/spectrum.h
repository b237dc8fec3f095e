// SPDX-License-Identifier: GPL-3.0-or-later
// The whole Lyapunov spectrum of the first game by tangent-space dynamics,
// re-orthonormalised by QR (G. Benettin, L. Galgani, A. Giorgilli,
// J.-M. Strelcyn, Meccanica 15, 9 (1980); for hard discs C. Dellago,
// H. A. Posch, W. G. Hoover, Phys. Rev. E 53, 1485 (1996)).
#pragma once

#include <array>
#include <functional>

#include "trefomat/types.h"

namespace trefomat {

struct NastaveniSpektra {
  long double cas = 1e6;                         // total time
  long double nejdeleBezOrtonormalizace = 1000;  // besides after every ball collision
  int bloku = 20;                                // blocks of the standard errors
};

struct Spektrum {
  // Per time unit, in the order the orthonormalisation gives them, largest
  // first; each with its standard error from the spread of block means.
  std::array<long double, 8> lambda{};
  std::array<long double, 8> chyba{};
  // Kolmogorov-Sinai entropy: the sum of the positive exponents, those more
  // than three standard errors above zero.
  long double ks = 0;
  long double ksChyba = 0;
  long double parovySoucetMax = 0;  // largest |lambda_i + lambda_(9-i)|
  long double cas = 0;              // time actually run
  long long udalosti = 0;
  long long srazek = 0;  // collisions of the two balls
};

/// Runs balls 1 and 2 of start (the first game) for nastaveni.cas with eight
/// deviations; prubeh(podil) is called after each orthonormalisation with the
/// share of the time done. A FloatError propagates. Instantiated for double and
/// long double.
template <class F>
Spektrum spektrum(const Stul<F>& start, const NastaveniSpektra& nastaveni,
                  const std::function<void(double podil)>& prubeh = {});

}  // namespace trefomat
