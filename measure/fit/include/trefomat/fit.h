// SPDX-License-Identifier: GPL-3.0-or-later
// A straight line through measured points, with the uncertainty of its slope:
// the one least-squares fit of the program, so that the chart's growth
// exponent and the batch tool's law come out of the same arithmetic.
#pragma once

#include <cstddef>
#include <span>

namespace trefomat {

/// The least-squares line y = usek + sklon x, the standard error of the
/// slope from the scatter about it (NaN under three points), and r2, how
/// much of the spread of y the line explains: 1 for points on it (and for
/// points with one y), near 0 for a cloud.
struct Primka {
  long double sklon = 0;
  long double chybaSklonu = 0;
  long double usek = 0;
  std::size_t bodu = 0;
  long double r2 = 0;
};

/// The running sums of a line fit: a point costs constant time, so a fit can
/// follow a record as it grows. n Σxx - (Σx)² cancels when the points lie far
/// from the origin against their spread; a caller measures x and y from a
/// point near them (the first, or the mean).
class SouctyPrimky {
 public:
  void pridej(long double x, long double y);
  std::size_t bodu() const { return n_; }
  /// The line through the points added so far; its slope, intercept and r2
  /// are NaN until two distinct x.
  Primka primka() const;

 private:
  std::size_t n_ = 0;
  long double sx_ = 0, sy_ = 0, sxx_ = 0, sxy_ = 0, syy_ = 0;
};

/// Fits the points (x[i], y[i]); needs two distinct x at least (else the
/// slope is NaN). x and y have the same length.
Primka prolozPrimku(std::span<const long double> x, std::span<const long double> y);

}  // namespace trefomat
