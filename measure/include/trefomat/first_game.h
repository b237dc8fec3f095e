// SPDX-License-Identifier: GPL-3.0-or-later
// The first game alone (balls 1 and 2), from the start scene or from any
// positions and velocities.
#pragma once

#include <array>
#include <optional>

#include "trefomat/types.h"

namespace trefomat {

/// x, y, vx, vy of ball 1, then of ball 2.
using StartHry = std::array<long double, 8>;

enum class VadaStartu {
  NeniKonecny,  // a value is infinite or not a number
  MimoStul,     // a centre lies closer to a wall than the radius
  Prekryti,     // the balls overlap
  Klid,         // both balls at rest
};

/// The start scene's own start of the first game.
StartHry vychoziStartHry();

/// Why the balls of the start scene's first game cannot start so, or nothing.
std::optional<VadaStartu> vadaStartu(const StartHry& start);

/// The speed the balls' energy gives, sqrt(v1^2 + v2^2): the most either
/// ball can reach, as the balls' masses are equal.
long double rychlostHry(const StartHry& start);

/// About how many events the first game from start (none: the start scene's)
/// makes a time unit: the crossings of the table's free length and breadth at
/// rychlostHry. The start scene makes 0.0215 a time unit, a tilted start
/// 0.023 and a head-on one 0.015; this gives 0.0207 for any of them.
long double miraUdalosti(const std::optional<StartHry>& start);

/// The start scene's balls 1 and 2 alone; with start, at those positions and
/// velocities rounded to F. start must have no VadaStartu.
template <class F>
Stul<F> prvniHra(const std::optional<StartHry>& start = std::nullopt);

}  // namespace trefomat
