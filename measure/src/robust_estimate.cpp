// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/robust_estimate.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace trefomat {
namespace {

using L = long double;

// Reorders x, which must not be empty. For an even count the lower middle value is the largest
// before stred: 4, 1, 3, 2 gives (3 + 2) / 2 = 2.5.
L median(std::vector<L>& x) {
  const std::size_t n = x.size();
  const auto stred = x.begin() + static_cast<std::ptrdiff_t>(n / 2);
  std::nth_element(x.begin(), stred, x.end());
  if (n % 2 == 1) return *stred;
  return (*stred + *std::max_element(x.begin(), stred)) / 2;
}

}  // namespace

// Treats the values as independent: 1, 2, 3 gives sqrt(2 / 2 / 3), about 0.58.
long double chybaPrumeru(std::span<const long double> hodnoty) {
  if (hodnoty.size() < 2) return std::numeric_limits<L>::quiet_NaN();
  const auto n = static_cast<L>(hodnoty.size());
  L prumer = 0;
  for (L h : hodnoty) prumer += h;
  prumer /= n;
  L rozptyl = 0;
  for (L h : hodnoty) rozptyl += (h - prumer) * (h - prumer);
  return std::sqrt(rozptyl / (n - 1) / n);
}

RobustniOdhad bootstrapMedianu(std::span<const long double> hodnoty, std::uint64_t seed, int vzorku,
                               long double hladina) {
  std::vector<L> x;
  for (L h : hodnoty) {
    if (std::isfinite(h)) x.push_back(h);
  }
  RobustniOdhad o;
  o.hodnot = x.size();
  if (x.empty()) return o;
  // median reorders its argument, so it works on this copy and x stays intact for the draws.
  std::vector<L> vzorek = x;
  o.median = median(vzorek);
  if (x.size() < 2 || vzorku < 1) return o;
  // An index from the draw's high bits times the count: unlike
  // uniform_int_distribution, the same with every library.
  std::mt19937_64 los(seed);
  const auto n = static_cast<unsigned __int128>(x.size());
  std::vector<L> mediany(static_cast<std::size_t>(vzorku));
  for (L& m : mediany) {
    // The upper half of the 128-bit product is always below n: a draw of 2^63 among 5 values gives
    // index 2.
    for (L& v : vzorek) v = x[static_cast<std::size_t>((los() * n) >> 64)];
    m = median(vzorek);
  }
  std::sort(mediany.begin(), mediany.end());
  // The empirical quantiles, the nearest rank on either side.
  const L ocas = (1 - hladina) / 2 * static_cast<L>(vzorku);
  // With 100 samples and hladina = 0.5 the tail is 25, and the bounds are elements 25 and 74.
  const auto dolni = static_cast<std::size_t>(std::clamp<L>(std::floor(ocas), 0, vzorku - 1));
  o.dolni = mediany[dolni];
  o.horni = mediany[mediany.size() - 1 - dolni];
  return o;
}

// Neighbouring blocks that are correlated make the plain error too small. Averaging them in pairs,
// level by level, brings it out, and the largest error of all levels is returned. The blocks must
// therefore come in time order.
long double chybaKorelovanychBloku(std::span<const long double> bloky) {
  std::vector<L> uroven(bloky.begin(), bloky.end());
  if (uroven.size() < 2) return std::numeric_limits<L>::quiet_NaN();
  if (uroven.size() < static_cast<std::size_t>(kNejmeneBloku)) return chybaPrumeru(uroven);
  L nejvetsi = 0;
  while (uroven.size() >= static_cast<std::size_t>(kNejmeneBloku)) {
    nejvetsi = std::max(nejvetsi, chybaPrumeru(uroven));
    // An odd block out at the end is left out of the coarser levels.
    for (std::size_t i = 0; 2 * i + 1 < uroven.size(); ++i)
      uroven[i] = (uroven[2 * i] + uroven[2 * i + 1]) / 2;
    uroven.resize(uroven.size() / 2);
  }
  return nejvetsi;
}

}  // namespace trefomat
