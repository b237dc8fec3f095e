// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/spectrum.h"

#include <Eigen/QR>

#include <algorithm>
#include <cmath>
#include <vector>

#include "trefomat/fp.h"
#include "trefomat/tangent_dynamics.h"

namespace trefomat {
namespace {

using L = long double;

// Sums of the logarithms of the stretches, per exponent, over one block.
struct Blok {
  std::array<L, 8> soucet{};
  L cas = 0;
};

// Replaces the deviations by the orthonormal Q of their QR and adds the
// logarithms of R's diagonal, the stretch of each along the earlier ones.
template <class F>
void ortonormalizuj(Odchylky<F>& d, Blok& blok) {
  const Eigen::HouseholderQR<Odchylky<F>> qr(d);
  for (int i = 0; i < 8; ++i) blok.soucet[i] += std::log(std::abs(L(qr.matrixQR()(i, i))));
  d = qr.householderQ();
}

L rychlost(const Blok& b, int i) { return b.cas > 0 ? b.soucet[i] / b.cas : 0; }

// The standard error of the mean of block rates.
L chybaPrumeru(const std::vector<L>& hodnoty) {
  const auto n = static_cast<L>(hodnoty.size());
  if (hodnoty.size() < 2) return 0;
  L prumer = 0;
  for (L h : hodnoty) prumer += h;
  prumer /= n;
  L rozptyl = 0;
  for (L h : hodnoty) rozptyl += (h - prumer) * (h - prumer);
  return std::sqrt(rozptyl / (n - 1) / n);
}

// The exponents that vanish grow like log(t) / t in a finite run, a hair
// above zero; only those clearly above their error count as positive.
bool kladny(const Spektrum& s, int i) { return s.lambda[i] > 3 * s.chyba[i]; }

void shrn(const std::vector<Blok>& bloky, Spektrum& s) {
  L soucet[8] = {};
  for (const Blok& b : bloky) {
    for (int i = 0; i < 8; ++i) soucet[i] += b.soucet[i];
  }
  std::vector<L> mira(bloky.size());
  for (int i = 0; i < 8; ++i) {
    s.lambda[i] = s.cas > 0 ? soucet[i] / s.cas : 0;
    for (std::size_t b = 0; b < bloky.size(); ++b) mira[b] = rychlost(bloky[b], i);
    s.chyba[i] = chybaPrumeru(mira);
  }
  for (std::size_t b = 0; b < bloky.size(); ++b) {
    mira[b] = 0;
    for (int i = 0; i < 8; ++i) {
      if (kladny(s, i)) mira[b] += rychlost(bloky[b], i);
    }
  }
  s.ks = 0;
  for (int i = 0; i < 8; ++i) {
    if (kladny(s, i)) s.ks += s.lambda[i];
  }
  s.ksChyba = chybaPrumeru(mira);
  for (int i = 0; i < 4; ++i)
    s.parovySoucetMax = std::max(s.parovySoucetMax, std::abs(s.lambda[i] + s.lambda[7 - i]));
}

}  // namespace

template <class F>
Spektrum spektrum(const Stul<F>& start, const NastaveniSpektra& n,
                  const std::function<void(double)>& prubeh) {
  TecnaDynamika<F> td(start);
  Spektrum s;
  const int bloku = std::max(1, n.bloku);
  std::vector<Blok> bloky(static_cast<std::size_t>(bloku));
  const L t0 = start.cas;
  for (int b = 0; b < bloku; ++b) {
    const F konecBloku = uloz<F>(t0 + n.cas * (b + 1) / bloku);
    const L zacatekBloku = td.sim.stul.cas;
    while (td.sim.stul.cas < konecBloku) {
      const F cil = std::min(konecBloku, uloz<F>(td.sim.stul.cas + n.nejdeleBezOrtonormalizace));
      for (;;) {
        const Udalost u = td.krok(cil);
        if (u != Udalost::Zadna) ++s.udalosti;
        if (u == Udalost::Srazka) ++s.srazek;
        if (u == Udalost::Srazka || !(td.sim.stul.cas < cil)) break;
      }
      ortonormalizuj(td.odchylky, bloky[b]);
      if (prubeh) prubeh(static_cast<double>((L(td.sim.stul.cas) - t0) / n.cas));
    }
    bloky[b].cas = L(td.sim.stul.cas) - zacatekBloku;
  }
  s.cas = L(td.sim.stul.cas) - t0;
  shrn(bloky, s);
  return s;
}

template Spektrum spektrum(const Stul<double>&, const NastaveniSpektra&,
                           const std::function<void(double)>&);
template Spektrum spektrum(const Stul<long double>&, const NastaveniSpektra&,
                           const std::function<void(double)>&);

}  // namespace trefomat
