// SPDX-License-Identifier: GPL-3.0-or-later
// The predictability law: how much predictable time a digit of knowledge
// buys, from horizons across the path against the offset's decade and along
// it against the digits of the arithmetic. No text is built.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "trefomat/ensemble.h"
#include "trefomat/experiment.h"
#include "trefomat/fit.h"

namespace trefomat {

/// One point of a sweep: x is the decade d of an offset 10^-d, or the digits
/// of a precision; the horizons of its runs.
struct BodZakona {
  long double x = 0;
  Presnost presnost = Presnost::Single;
  Souhrn souhrn;
};

/// What every run of the sweeps shares.
struct NastaveniZakona {
  long double prah = 10;
  long long ticks = 20000;
  int vlaken = 1;
};

/// Across: for each decade d, behu runs whose offset of ball 3 has length
/// 10^-d in directions drawn from seed, or with behu 0 a single run straight
/// across the path, (0, 10^-d); all in precision p. Rethrows the first
/// exception that ended a run.
std::vector<BodZakona> zakonNapric(std::span<const int> dekady, long long behu, std::uint64_t seed,
                                   Presnost p, const NastaveniZakona& n);

/// Along: one run with posunStartu in each precision; x is
/// cifryPresnosti. Rethrows the first exception that ended a run.
std::vector<BodZakona> zakonPodel(std::span<const Presnost> presnosti, const NastaveniZakona& n);

/// The start scene's offset, (0.1, 0), with its text, so that a finer type
/// reads 0.1 as exactly as horizon --offset-x 0.1 does.
Posun posunStartu();

/// The decimal digits a precision holds: its significand's bits times
/// log10 2 (about 7.2, 16.0 and 19.3 for float, double and long double).
long double cifryPresnosti(Presnost p);

/// The line horizon = usek + sklon x through the mean horizons of the points
/// where some run reached the threshold.
Primka prolozBody(std::span<const BodZakona> body);

}  // namespace trefomat
