// SPDX-License-Identifier: GPL-3.0-or-later
// The predictability law: how much predictable time a digit of knowledge
// buys, from horizons across the path against the offset's decade and along
// it against the digits of the arithmetic. No text is built.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "trefomat/ensemble.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/fit.h"

namespace trefomat {

/// One point of a sweep: x is the decade d of an offset 10^-d, or the digits
/// of a precision; the horizons of its runs.
struct BodZakona {
  long double x = 0;
  Presnost presnost = Presnost::Single;
  Souhrn souhrn;
};

/// What every run of the sweeps shares: and where the references lie, the
/// first at od along the reference game from start (none: the start scene),
/// each next one rozestup later.
struct NastaveniZakona {
  long double prah = 10;
  long long ticks = 20000;
  int vlaken = 1;
  std::optional<StartHry> start;
  long double od = 0;
  long double rozestup = 30000;
  /// Across, above 0: run i of every decade of reference k starts from the
  /// first game at reference k's start + i rozestupNapric, a state of its own
  /// (stavyReferenci from there), instead of every run from reference k's.
  long double rozestupNapric = 0;
};

/// Across: for each decade d, pokusu runs whose offset of ball 3 has length
/// 10^-d in directions drawn from seed, or with pokusu 0 a single run straight
/// across the path, (0, 10^-d); all in precision p. Rethrows the first
/// exception that ended a run.
std::vector<BodZakona> zakonNapric(std::span<const int> dekady, long long pokusu,
                                   std::uint64_t seed, Presnost p, const NastaveniZakona& n);

/// Along: one run with posunStartu in each precision; x is
/// cifryPresnosti. Rethrows the first exception that ended a run.
std::vector<BodZakona> zakonPodel(std::span<const Presnost> presnosti, const NastaveniZakona& n);

/// Both sweeps from one reference, and the lines through their points.
struct ReferenceZakona {
  long double od = 0;            // where along the reference game it starts
  std::optional<StartHry> stav;  // the first game there; none: the start scene
  std::vector<BodZakona> napric;
  std::vector<BodZakona> podel;
  Primka primkaNapric;
  Primka primkaPodel;
};

/// Both sweeps from each of referenci references: reference k starts at
/// n.od + k n.rozestup; across, its runs take the directions k pokusu to
/// (k + 1) pokusu - 1 of seed, so that no two references share one; along, the
/// second game is the first a tenth of a time unit ahead (at the start scene,
/// posunStartu). Reference 0 of the start scene is zakonNapric and zakonPodel.
/// All runs share the threads. Rethrows the first exception that ended a run.
std::vector<ReferenceZakona> zakonReferenci(std::span<const int> dekady, long long pokusu,
                                            std::uint64_t seed, Presnost napric,
                                            std::span<const Presnost> podel,
                                            const NastaveniZakona& n, int referenci);
/// The same from the first game's states stavyReferenci gave, one per
/// reference, so that they are made once for this and for other checks; with
/// prvni, stavy[j] is reference prvni + j's, and the references are those
/// alone, the same as among all: each depends only on its index and state.
std::vector<ReferenceZakona> zakonReferenci(std::span<const int> dekady, long long pokusu,
                                            std::uint64_t seed, Presnost napric,
                                            std::span<const Presnost> podel,
                                            const NastaveniZakona& n,
                                            std::span<const std::optional<StartHry>> stavy,
                                            int prvni = 0);

/// Where reference k starts along the first game: n.od + k n.rozestup.
long double odReference(const NastaveniZakona& n, int k);
/// The first game's state at the start of each of referenci references, by
/// stavReference, on n.vlaken threads; none where a reference is the start
/// scene itself (no start, at 0). Rethrows the first reference's exception.
std::vector<std::optional<StartHry>> stavyReferenci(const NastaveniZakona& n, int referenci);

/// How far ahead the second game of a run along the path is: the start
/// scene's 0.1 at unit speed.
inline constexpr long double kNaskokPodel = 0.1L;

/// The run along the path in precision p from the first game's state stav at
/// time od (none: the start scene).
Pokus pokusPodel(Presnost p, const std::optional<StartHry>& stav, long double od);

/// A slope over independent references: the mean of theirs and the standard
/// error of that mean from their spread (NaN under two), over those whose
/// slope is a number.
struct Odhad {
  long double prumer = 0;
  long double chyba = 0;
  std::size_t referenci = 0;
};
Odhad odhadZReferenci(std::span<const long double> sklony);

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
