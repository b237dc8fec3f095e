// SPDX-License-Identifier: GPL-3.0-or-later
// The table a horizon run starts from: the start scene, or a second game made
// from the first at any moment of its path, so that runs can start from
// independent stretches of one reference game or from any first game.
#pragma once

#include <optional>

#include "trefomat/core.h"
#include "trefomat/experiment.h"

namespace trefomat {

/// Builds the table of pokus in sim. Without a start and at od 0 it is the
/// start scene with pokus.posun (Kulecnik::postavScenu). Otherwise the first
/// game stands at pokus.start (the start scene's when none) with the clock at
/// od, and the second game is made as its copy, with ball 3 moved by posun,
/// or, with napred above 0, as the whole first game napred time units further
/// on. Returns the clock then, from which the horizon counts. Throws
/// std::runtime_error when the offset puts ball 3 off the table or into ball
/// 4, or the clock cannot move napred on.
template <class F>
long double postavPokus(Kulecnik<F>& sim, const Pokus& pokus);

/// The first game of start (none: the start scene's) at time od: its balls'
/// positions and velocities after running alone in extended precision, so
/// that runs in every precision start from one state. Throws
/// std::runtime_error when the clock cannot reach od.
StartHry stavReference(const std::optional<StartHry>& start, long double od);

/// The offset s as a run in p holds it beside the coordinate zaklad: their
/// sum stored in p, less zaklad (0 when the offset rounds away).
long double pouzityPosun(const SlozkaPosunu& s, long double zaklad, Presnost p);

/// The distance of the two games of pokus when they are made, in double: what
/// the record starts from.
long double pocatecniVzdalenost(const Pokus& pokus);

}  // namespace trefomat
