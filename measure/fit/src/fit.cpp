// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trefomat {

void SouctyPrimky::pridej(long double x, long double y) {
  ++n_;
  sx_ += x;
  sy_ += y;
  sxx_ += x * x;
  sxy_ += x * y;
  syy_ += y * y;
}

Primka SouctyPrimky::primka() const {
  constexpr long double kNic = std::numeric_limits<long double>::quiet_NaN();
  Primka p{kNic, kNic, kNic, n_, kNic};
  if (n_ < 2) return p;
  const long double n = static_cast<long double>(n_);
  const long double prumerX = sx_ / n;
  const long double prumerY = sy_ / n;
  // The sums about the means.
  const long double xx = sxx_ - sx_ * prumerX;
  const long double xy = sxy_ - sx_ * prumerY;
  const long double yy = syy_ - sy_ * prumerY;
  if (!(xx > 0)) return p;
  p.sklon = xy / xx;
  p.usek = prumerY - p.sklon * prumerX;
  p.r2 = yy > 0 ? std::min(1.0L, p.sklon * xy / yy) : 1.0L;
  if (n_ < 3) return p;
  // The residual variance over n - 2, divided by the spread of x. Rounding
  // can take a perfect line's residuals a hair below zero.
  const long double rezidua = std::max(0.0L, yy - p.sklon * xy);
  p.chybaSklonu = std::sqrt(rezidua / (n - 2) / xx);
  return p;
}

Primka prolozPrimku(std::span<const long double> x, std::span<const long double> y) {
  if (x.empty()) return SouctyPrimky().primka();
  // About the means: the law's horizons are thousands of time units that
  // differ by hundreds, and the sums keep their digits only about a centre.
  long double prumerX = 0;
  long double prumerY = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    prumerX += x[i];
    prumerY += y[i];
  }
  prumerX /= static_cast<long double>(x.size());
  prumerY /= static_cast<long double>(x.size());
  SouctyPrimky soucty;
  for (std::size_t i = 0; i < x.size(); ++i) soucty.pridej(x[i] - prumerX, y[i] - prumerY);
  Primka p = soucty.primka();
  p.usek += prumerY - p.sklon * prumerX;
  return p;
}

}  // namespace trefomat
