// SPDX-License-Identifier: GPL-3.0-or-later
// A straight line through measured points, with the uncertainty of its slope.
#pragma once

#include <cstddef>
#include <span>

namespace trefomat {

/// The least-squares line y = usek + sklon x and the standard error of the
/// slope from the scatter about it (NaN under three points).
struct Primka {
  long double sklon = 0;
  long double chybaSklonu = 0;
  long double usek = 0;
  std::size_t bodu = 0;
};

/// Fits the points (x[i], y[i]); needs two distinct x at least (else the
/// slope is NaN). x and y have the same length.
Primka prolozPrimku(std::span<const long double> x, std::span<const long double> y);

}  // namespace trefomat
