// SPDX-License-Identifier: GPL-3.0-or-later
// The rate at which the two games' distance grows: the phase of exponential
// growth in a distance record and the line through it. The chart shows it as
// its growth exponent; kept here, below the windows, so that the batch tool
// can give the same figure from the same record.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "trefomat/fit.h"

namespace trefomat {

/// A point of the distance record: the time of a tick and the distance of
/// the two games then.
struct BodKrivky {
  double cas = 0;
  double vzdalenost = 0;
};

/// A straight line ln(vzdalenost) = lnZacatku + lambda (cas - odCasu) fitted
/// over the phase of exponential growth.
struct Rust {
  double lambda = 0;     // per time unit
  double lnZacatku = 0;  // ln of the fitted distance at odCasu
  double odCasu = 0;
  double doCasu = 0;
  std::size_t bodu = 0;
  /// How much of the points' spread the line explains: 1 for points on it,
  /// near 0 for a cloud or steps that no straight line follows.
  double r2 = 1;
  /// True when the slope means something as a number: the line explains
  /// the points (r2 at least kPresvedcivy) over at least kNejkratsiFaze time
  /// units, a few collisions, not the single jump of one.
  bool presvedcivy() const { return r2 >= kPresvedcivy && doCasu - odCasu >= kNejkratsiFaze; }
  static constexpr double kPresvedcivy = 0.9;
  static constexpr double kNejkratsiFaze = 200;
  /// ln 2 / lambda.
  double casDoZdvojeni() const;
  double vzdalenostV(double cas) const;
};

/// Finds the phase of exponential growth in a record as it grows, point by
/// point in constant time, and fits it by least squares (SouctyPrimky).
class RustovaFaze {
 public:
  /// Where the table's size starts to bound the distance: a tenth of its
  /// height.
  static constexpr double kNasyceni = 10;

  void pridej(BodKrivky bod);
  /// The fit, or nullopt while the growth is not yet clear.
  std::optional<Rust> vysledek() const;

 private:
  void zacniOd(BodKrivky bod);

  double prvni_ = 0;  // the first positive distance
  bool ukoncena_ = false;
  double odCasu_ = 0;
  double posledni_ = 0;
  double doCasu_ = 0;
  // Sums over the phase so far, times taken from its start for precision.
  SouctyPrimky soucty_;
};

/// The fit of a whole record: RustovaFaze fed with every point.
std::optional<Rust> prolozRust(const std::vector<BodKrivky>& body);

}  // namespace trefomat
