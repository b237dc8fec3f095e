// SPDX-License-Identifier: GPL-3.0-or-later
// The first game's reference trajectory with eight infinitesimal deviations
// carried along it: free flight, wall bounces and ball collisions linearised.
#pragma once

#include <Eigen/Core>

#include "trefomat/core.h"

namespace trefomat {

/// Eight deviations of the first game's phase point, one per column, each in
/// the order x, y, vx, vy of ball 1, then of ball 2.
template <class F>
using Odchylky = Eigen::Matrix<F, 8, 8>;

/// What one step of the reference did.
enum class Udalost {
  Zadna,     // reached the target without an event
  Stena,     // a ball bounced off a wall
  Srazka,    // the two balls collided
  BezZmeny,  // an event that changed no velocity (a graze)
};

/// The reference is the program's own event step on the first two balls of a
/// table; the deviations start as the unit vectors.
template <class F>
class TecnaDynamika {
 public:
  explicit TecnaDynamika(const Stul<F>& start);

  /// One event step of the reference that never passes cil (krokNejvyseDo),
  /// with every deviation carried to the step's end.
  Udalost krok(F cil);

  Kulecnik<F> sim;
  Odchylky<F> odchylky = Odchylky<F>::Identity();
};

extern template class TecnaDynamika<double>;
extern template class TecnaDynamika<long double>;

}  // namespace trefomat
