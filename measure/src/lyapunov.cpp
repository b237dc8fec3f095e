// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/lyapunov.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <random>
#include <type_traits>
#include <vector>

#include "trefomat/core.h"
#include "trefomat/digits.h"
#include "trefomat/robust_estimate.h"

namespace trefomat {
namespace {

using L = long double;

// The phase-space separation of two copies: every ball's x, y, vx, vy, each
// difference formed in the working type.
template <class F>
std::vector<L> rozdil(const Stul<F>& a, const Stul<F>& b) {
  using W = Pracovni<F>;
  std::vector<L> d;
  d.reserve(a.koule.size() * 4);
  for (std::size_t i = 0; i < a.koule.size(); ++i) {
    const Koule<F>& p = a.koule[i];
    const Koule<F>& q = b.koule[i];
    for (const W& v : {W(q.x) - p.x, W(q.y) - p.y, W(q.vx) - p.vx, W(q.vy) - p.vy})
      d.push_back(static_cast<L>(v));
  }
  return d;
}

L delka(const std::vector<L>& d) {
  L s = 0;
  for (L v : d) s += v * v;
  return std::sqrt(s);
}

// Puts the companion at reference + smer, each value rounded to its stored type.
template <class F>
void umisti(Stul<F>& druha, const Stul<F>& ref, const std::vector<L>& smer) {
  for (std::size_t i = 0; i < ref.koule.size(); ++i) {
    const Koule<F>& p = ref.koule[i];
    Koule<F>& q = druha.koule[i];
    q.x = storeAs<F>(p.x + smer[4 * i]);
    q.y = storeAs<F>(p.y + smer[4 * i + 1]);
    q.vx = storeAs<F>(p.vx + smer[4 * i + 2]);
    q.vy = storeAs<F>(p.vy + smer[4 * i + 3]);
  }
  druha.cas = ref.cas;
}

// A direction of length delta0 with a part along every unstable one, for any
// start. Equal parts in every coordinate are not: for balls rolling head-on
// along one line they shift both balls alike, across the line, and the
// separation never sees the instability across it. Uniform draws
// (mt19937_64's are the same with every library), without their part along
// the motion, which only moves the companion ahead on the same path.
template <class F>
std::vector<L> obecnySmer(const Stul<F>& s, L delta0, std::uint64_t seed) {
  std::mt19937_64 los(seed);
  std::vector<L> d(s.koule.size() * 4);
  for (L& x : d) x = std::ldexp(static_cast<L>(los() >> 11), -52) - 1;
  std::vector<L> tok(d.size(), 0);
  for (std::size_t i = 0; i < s.koule.size(); ++i) {
    tok[4 * i] = static_cast<L>(s.koule[i].vx);
    tok[4 * i + 1] = static_cast<L>(s.koule[i].vy);
  }
  L dt = 0;
  L tt = 0;
  for (std::size_t i = 0; i < d.size(); ++i) dt += d[i] * tok[i], tt += tok[i] * tok[i];
  if (tt > 0) {
    for (std::size_t i = 0; i < d.size(); ++i) d[i] -= dt / tt * tok[i];
  }
  const L delka0 = delka(d);
  for (L& x : d) x *= delta0 / delka0;
  return d;
}

// Steps until the clock reaches cil exactly, counting the events taken.
template <class F>
long long dojdi(Kulecnik<F>& sim, F cil) {
  long long udalosti = 0;
  while (sim.stul.cas < cil) udalosti += sim.krokNejvyseDo(cil) ? 1 : 0;
  return udalosti;
}

}  // namespace

std::vector<PrihradkaBloku> histogramBloku(const std::vector<BlokLyapunova>& bloky,
                                           long long prihradek) {
  long double nejmene = bloky.front().lambda;
  long double nejvice = nejmene;
  for (const BlokLyapunova& b : bloky) {
    nejmene = std::min(nejmene, b.lambda);
    nejvice = std::max(nejvice, b.lambda);
  }
  const long double sirka = (nejvice - nejmene) / static_cast<long double>(prihradek);
  std::vector<PrihradkaBloku> h(static_cast<std::size_t>(prihradek));
  for (std::size_t j = 0; j < h.size(); ++j) {
    const auto od = static_cast<long double>(j);
    h[j].od = nejmene + od * sirka;
    h[j].po = nejmene + (od + 1) * sirka;
  }
  for (const BlokLyapunova& b : bloky) {
    const long double j = sirka > 0 ? std::floor((b.lambda - nejmene) / sirka) : 0;
    ++h[static_cast<std::size_t>(std::clamp<long double>(j, 0, prihradek - 1))].bloku;
  }
  return h;
}

long double hraniceHodin(long double interval, int bitu) {
  // The spacing of the clock from 2^e on is 2^(e + 1 - bitu): the first e
  // whose half spacing reaches the step.
  int exponent = 0;
  const L podil = std::frexp(interval / kKrokuPorovnani, &exponent);
  const int krok = podil > 0.5L ? exponent : exponent - 1;  // ceil(log2 step)
  return std::ldexp(L(1), bitu + krok);
}

template <class F>
long double vychoziDelta0() {
  // Each default lies in the middle of a range of at least a decade either
  // way over which the exponent stays the same within its standard error:
  // below it rounding (positions near 100 are spaced 7.6e-6 in float,
  // 1.4e-14 in double and 7e-18 in long double) biases it upwards, above it
  // the separation is no longer small over an interval. Float's range is the
  // narrowest: 1e-3 already lies at its lower edge.
  if constexpr (std::is_same_v<F, float>) return 1e-2L;
  if constexpr (std::is_same_v<F, double>) return 1e-8L;
  return 1e-10L;
}

template <class F>
Lyapunov lyapunov(const Stul<F>& start, const NastaveniLyapunova& n,
                  const std::function<void(double)>& prubeh) {
  const L delta0 = n.delta0 > 0 ? n.delta0 : vychoziDelta0<F>();
  Kulecnik<F> ref;
  Kulecnik<F> druha;
  ref.stul = start;
  druha.stul = start;
  const std::vector<L> obecny = obecnySmer(start, delta0, n.seed);
  umisti(druha.stul, ref.stul, obecny);

  const long long intervalu = std::max(1LL, std::llround(n.cas / n.interval));
  const int bloku = static_cast<int>(std::clamp<long long>(n.bloku, 1, intervalu));
  std::vector<L> soucetBloku(static_cast<std::size_t>(bloku), 0);
  std::vector<L> casBloku(static_cast<std::size_t>(bloku), 0);
  const auto jemnych = static_cast<int>(std::min<long long>(kJemnychBloku, intervalu));
  std::vector<L> soucetJemnych(static_cast<std::size_t>(jemnych), 0);
  std::vector<L> casJemnych(static_cast<std::size_t>(jemnych), 0);
  Lyapunov v;
  L soucet = 0;
  const L t0 = static_cast<L>(start.cas);
  for (long long k = 1; k <= intervalu; ++k) {
    F cil = storeAs<F>(t0 + k * n.interval);
    const L pred = static_cast<L>(ref.stul.cas);
    long long udalostiRef = dojdi(ref, cil);
    long long udalostiDruhe = dojdi(druha, cil);
    // Copies that took different numbers of events straddle one: one has
    // bounced and the other not yet, and their velocities differ by the
    // bounce, not by the separation being followed. Both go a little further,
    // past the straddled event, before they are compared.
    for (int dal = 0; udalostiRef != udalostiDruhe && dal < kKrokuPorovnani; ++dal) {
      cil = storeAs<F>(cil + n.interval / kKrokuPorovnani);
      udalostiRef += dojdi(ref, cil);
      udalostiDruhe += dojdi(druha, cil);
    }
    v.udalosti += udalostiRef;
    std::vector<L> d = rozdil(ref.stul, druha.stul);
    const L vzdalenost = delka(d);
    const L natazeni = vzdalenost > 0 ? std::log(vzdalenost / delta0) : 0;
    soucet += natazeni;
    const auto b = static_cast<std::size_t>((k - 1) * bloku / intervalu);
    soucetBloku[b] += natazeni;
    casBloku[b] += static_cast<L>(ref.stul.cas) - pred;
    const auto j = static_cast<std::size_t>((k - 1) * jemnych / intervalu);
    soucetJemnych[j] += natazeni;
    casJemnych[j] += static_cast<L>(ref.stul.cas) - pred;
    if (vzdalenost > 0) {
      for (L& x : d) x *= delta0 / vzdalenost;
      umisti(druha.stul, ref.stul, d);
    } else {
      // Copies that rounding made equal have no separation left to follow.
      umisti(druha.stul, ref.stul, obecny);
    }
    if (prubeh) prubeh(static_cast<double>(k) / static_cast<double>(intervalu));
  }

  v.cas = static_cast<L>(ref.stul.cas) - t0;
  v.lambda = v.cas > 0 ? soucet / v.cas : 0;
  L prumer = 0;
  L od = t0;
  for (int b = 0; b < bloku; ++b) {
    const L l = soucetBloku[b] / casBloku[b];
    v.bloky.push_back({od, od + casBloku[b], l});
    od += casBloku[b];
    prumer += l;
  }
  prumer /= bloku;
  L rozptyl = 0;
  for (int b = 0; b < bloku; ++b) rozptyl += std::pow(soucetBloku[b] / casBloku[b] - prumer, 2);
  v.chyba =
      bloku > 1 ? std::sqrt(rozptyl / (bloku - 1) / bloku) : std::numeric_limits<L>::quiet_NaN();
  std::vector<L> jemne(static_cast<std::size_t>(jemnych));
  for (std::size_t j = 0; j < jemne.size(); ++j) jemne[j] = soucetJemnych[j] / casJemnych[j];
  v.chybaKorelovana = chybaKorelovanychBloku(jemne);
  v.casDoZdvojeni =
      v.lambda > 0 ? std::numbers::ln2_v<L> / v.lambda : std::numeric_limits<L>::infinity();
  return v;
}

#define TREFOMAT_LYAPUNOV(F)                                            \
  template long double vychoziDelta0<F>();                              \
  template Lyapunov lyapunov(const Stul<F>&, const NastaveniLyapunova&, \
                             const std::function<void(double)>&);
TREFOMAT_LYAPUNOV(float)
TREFOMAT_LYAPUNOV(double)
TREFOMAT_LYAPUNOV(long double)
TREFOMAT_LYAPUNOV(Cislice)
#undef TREFOMAT_LYAPUNOV

}  // namespace trefomat
