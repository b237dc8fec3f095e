// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/fit.h"

#include <boost/math/statistics/linear_regression.hpp>

#include <cmath>
#include <limits>
#include <vector>

namespace trefomat {

// Fits the line y = usek + sklon * x by least squares and adds the standard error of the slope.
// What the points cannot determine stays NaN: the whole line below two points, only the error at
// exactly two. y needs an element for each one of x.
Primka prolozPrimku(std::span<const long double> x, std::span<const long double> y) {
  constexpr long double kNic = std::numeric_limits<long double>::quiet_NaN();
  Primka p{kNic, kNic, kNic, x.size()};
  if (x.size() < 2) return p;
  const std::vector<long double> vx(x.begin(), x.end());
  const std::vector<long double> vy(y.begin(), y.end());
  const auto [usek, sklon] = boost::math::statistics::simple_ordinary_least_squares(vx, vy);
  p.usek = usek;
  p.sklon = sklon;
  // With two points n - 2 is zero, and the variance below would divide by it.
  if (x.size() < 3) return p;
  // The residual variance over n - 2, divided by the spread of x.
  long double prumerX = 0;
  for (long double xi : x) prumerX += xi;
  prumerX /= static_cast<long double>(x.size());
  long double rezidua = 0;
  long double rozptylX = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const long double r = y[i] - (usek + sklon * x[i]);
    rezidua += r * r;
    rozptylX += (x[i] - prumerX) * (x[i] - prumerX);
  }
  p.chybaSklonu = std::sqrt(rezidua / static_cast<long double>(x.size() - 2) / rozptylX);
  return p;
}

}  // namespace trefomat
