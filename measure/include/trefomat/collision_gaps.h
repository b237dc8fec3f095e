// SPDX-License-Identifier: GPL-3.0-or-later
// The gaps between the collisions of the first game's two balls, and their
// distribution: separations grow only at those collisions, so a long gap is
// a stretch in which nothing is amplified. No text is built.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "trefomat/first_game.h"

namespace trefomat {

/// The balls as a gap between collisions begins: the larger of their |vy|
/// (which a wall bounce keeps) and the difference of their heights.
struct ZacatekMezery {
  long double cas = 0;
  long double vy = 0;
  long double dy = 0;
};

/// The collisions of a run of the first game alone, event by event, over
/// cas time units from its start: the gaps between each collision and the
/// next in order (double: their count grows with the run), and the start of
/// the longest.
struct MezerySrazek {
  std::vector<double> mezery;
  std::optional<ZacatekMezery> nejdelsi;
  long double cas = 0;
  long long udalosti = 0;
  long long srazek = 0;
};

/// Runs the first game of start (none: the start scene's) in F, each step
/// to its next event (krokNejvyseDo towards the end), over cas time units.
/// A step is a collision of the balls when it changes both balls'
/// velocities, or one ball's by other than a bounce's reversal. Throws
/// std::runtime_error when the clock stops counting.
template <class F>
MezerySrazek mezerySrazek(const std::optional<StartHry>& start, long double cas);

/// One bin of a histogram on a logarithmic axis: the gaps g with od <= g < po.
struct TridaMezer {
  long double od = 0;
  long double po = 0;
  std::size_t pocet = 0;
};

/// The gaps in bins naDekadu a decade (edges 10^(k / naDekadu)), from the bin
/// of the shortest to that of the longest, empty bins between included;
/// gaps of 0 (collisions at one moment) are left out. Empty without gaps.
std::vector<TridaMezer> tridyMezer(std::span<const double> mezery, int naDekadu);

}  // namespace trefomat
