// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/ensemble.h"

#include <boost/math/statistics/univariate_statistics.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <vector>

namespace trefomat {

long double uhelSmeru(std::uint64_t seed, std::uint64_t index) {
  // Output number index of SplitMix64 (Steele, Lea and Flood, 2014) started at
  // seed: its state after n draws is seed + n times the golden gamma, so any
  // draw is reached at once and in the same bits with every library.
  std::uint64_t z = seed + (index + 1) * 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // The top 53 bits as a fraction of one: exact in long double, below 1.
  const long double podil = std::ldexp(static_cast<long double>(z >> 11), -53);
  return 2 * std::numbers::pi_v<long double> * podil;
}

Posun posunVeSmeru(long double r, long double uhel) {
  return {r * std::cos(uhel), r * std::sin(uhel)};
}

Souhrn shrn(std::span<const std::optional<long double>> horizonty) {
  std::vector<long double> h;
  for (const auto& x : horizonty) {
    if (x) h.push_back(*x);
  }
  constexpr long double kNic = std::numeric_limits<long double>::quiet_NaN();
  Souhrn s{h.size(), horizonty.size() - h.size(), kNic, kNic, kNic, kNic, kNic};
  if (h.empty()) return s;
  namespace st = boost::math::statistics;
  s.prumer = st::mean(h);
  if (h.size() > 1)
    s.chyba = std::sqrt(st::sample_variance(h) / static_cast<long double>(h.size()));
  const auto [nejmensi, nejvetsi] = std::minmax_element(h.begin(), h.end());
  s.minimum = *nejmensi;
  s.maximum = *nejvetsi;
  s.median = st::median(h.begin(), h.end());  // reorders h
  return s;
}

// What boost::math::statistics computes over the whole list (Boost 1.74):
// mean, from random-access iterators, keeps four running means, one for each
// place in a four, and folds the last n mod 4 horizons into the fourth;
// sample_variance is n / (n - 1) times variance, Welford's running sum of
// squares (Higham, Accuracy and Stability, 1.6a and 1.6b). The ensemble test
// holds the two to the same bits.
void SouhrnPokusu::pridej(std::optional<long double> horizont) {
  if (!horizont) {
    ++nikdy_;
    return;
  }
  const long double x = *horizont;
  ++pokusu_;
  ++hodnoty_[x];
  if (pokusu_ == 1) {
    stred_ = x;
  } else {
    const long double d = (x - stred_) / poradi_;
    ctverce_ += poradi_ * (poradi_ - 1) * d * d;
    stred_ += d;
    poradi_ += 1;
  }
  if (zbytku_ < zbytek_.size()) {
    zbytek_[zbytku_++] = x;
    return;
  }
  const long double podil = 1 / bloku_;
  const std::array<long double, 4> blok{zbytek_[0], zbytek_[1], zbytek_[2], x};
  for (std::size_t j = 0; j < 4; ++j) {
    const long double d = blok[j] - prumery_[j];
    prumery_[j] += d * podil;
  }
  bloku_ += 1;
  zbytku_ = 0;
}

Souhrn SouhrnPokusu::souhrn() const {
  constexpr long double kNic = std::numeric_limits<long double>::quiet_NaN();
  Souhrn s{pokusu_, nikdy_, kNic, kNic, kNic, kNic, kNic};
  if (pokusu_ == 0) return s;
  const std::size_t n = pokusu_;
  // The weights of the first three means and of the fourth, with the rest.
  const long double bloky = static_cast<long double>(n - n % 4) / 4;
  const long double blokyAZbytek = bloky + static_cast<long double>(n % 4);
  long double posledni = prumery_[3];
  long double k = bloku_;
  for (std::size_t j = 0; j < zbytku_; ++j) {
    posledni += (zbytek_[j] - posledni) / k;
    k += 1;
  }
  s.prumer = (bloky * (prumery_[0] + prumery_[1] + prumery_[2]) + blokyAZbytek * posledni) /
             static_cast<long double>(n);
  if (n > 1) {
    const long double rozptyl = n * (ctverce_ / (poradi_ - 1)) / (n - 1);
    s.chyba = std::sqrt(rozptyl / static_cast<long double>(n));
  }
  s.minimum = hodnoty_.begin()->first;
  s.maximum = hodnoty_.rbegin()->first;
  // The horizon with (n - 1) / 2 before it, and for an even n the mean of it
  // and the next, as the median of the list is.
  const std::size_t stred = (n - 1) / 2;
  std::size_t pred = 0;
  auto h = hodnoty_.begin();
  while (pred + h->second <= stred) pred += (h++)->second;
  s.median = h->first;
  if (n % 2 == 0) {
    const long double dalsi = pred + h->second > stred + 1 ? h->first : std::next(h)->first;
    s.median = (h->first + dalsi) / 2;
  }
  return s;
}

}  // namespace trefomat
