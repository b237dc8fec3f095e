// SPDX-License-Identifier: GPL-3.0-or-later
// The largest Lyapunov exponent of a table, by the two-copy method with
// renormalisation: G. Benettin, L. Galgani, J.-M. Strelcyn, "Kolmogorov
// entropy and numerical experiments", Phys. Rev. A 14, 2338 (1976).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "trefomat/robust_estimate.h"
#include "trefomat/types.h"

namespace trefomat {

struct NastaveniLyapunova {
  long double interval = 10;  // time between renormalisations (tau)
  long double cas = 1e6;      // total time
  long double delta0 = 0;     // phase-space distance of the companion copy
  int bloku = 20;             // blocks of the standard error
  std::uint64_t seed = 1;     // of the companion's first direction
};

/// The exponent of one block, per time unit.
struct BlokLyapunova {
  long double od = 0;  // the clock at the block's start and end
  long double po = 0;
  long double lambda = 0;
};

struct Lyapunov {
  long double lambda = 0;  // per time unit
  long double chyba = 0;   // standard error, from the spread of block means; NaN
                           // with a single block
  // The standard error from up to kJemnychBloku fine blocks merged level by
  // level (chybaKorelovanychBloku), which holds where neighbouring blocks are
  // correlated; NaN with a single interval.
  long double chybaKorelovana = 0;
  std::vector<BlokLyapunova> bloky;
  long double casDoZdvojeni = 0;  // ln 2 / lambda; infinite when lambda <= 0
  long double cas = 0;            // time actually run
  long long udalosti = 0;         // events of the reference copy
};

/// The comparison of two copies that straddle an event moves both on in steps
/// of interval / kKrokuPorovnani until they have taken as many events; a
/// straddle lasts about delta0 / speed, so one step nearly always ends it.
inline constexpr int kKrokuPorovnani = 100;

/// The time from which a clock of bitu bits is spaced so widely that the
/// step of the comparison, interval / kKrokuPorovnani, rounds away (it is no
/// more than half the spacing): from there on copies that straddle an event
/// are compared while one has bounced and the other not yet, and the bounce's
/// difference of velocities is logged as a stretch, which biases the exponent
/// upwards.
long double hraniceHodin(long double interval, int bitu);

/// The default delta0 for a stored type: where the exponent is flat over a
/// decade either way, well above the type's rounding of positions near 100 (a
/// float holds only about 7 digits) and far below the table's size;
/// long double's for Cislice, whose digits are known only at run time.
template <class F>
long double vychoziDelta0();

/// Runs the reference copy from start and a companion at phase-space distance
/// delta0 in a random direction drawn from seed, across the direction of
/// motion (positions and velocities of every ball); every
/// interval, sums ln(d / delta0) and pulls the companion back to delta0 along
/// the separation. prubeh(podil) is called after each interval with the share
/// of the time done. A FloatError propagates.
template <class F>
Lyapunov lyapunov(const Stul<F>& start, const NastaveniLyapunova& nastaveni,
                  const std::function<void(double podil)>& prubeh = {});

/// One bin of histogramBloku: its ends and how many blocks' exponents fall in it.
struct PrihradkaBloku {
  long double od = 0;
  long double po = 0;
  long long bloku = 0;
};

/// The blocks' exponents in prihradek bins of equal width from the least to
/// the greatest, each bin holding its lower end; the last holds its upper end
/// too. bloky must not be empty, prihradek at least 1.
std::vector<PrihradkaBloku> histogramBloku(const std::vector<BlokLyapunova>& bloky,
                                           long long prihradek);

}  // namespace trefomat
