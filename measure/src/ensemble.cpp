// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/ensemble.h"

#include <boost/math/statistics/univariate_statistics.hpp>

#include <algorithm>
#include <cmath>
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

}  // namespace trefomat
