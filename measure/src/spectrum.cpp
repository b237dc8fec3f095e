// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/spectrum.h"

#include <Eigen/QR>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "trefomat/fp.h"
#include "trefomat/robust_estimate.h"
#include "trefomat/tangent_dynamics.h"

namespace trefomat {
namespace {

using L = long double;

// Sums of the logarithms of the stretches, per exponent, over one block.
struct Blok {
  std::array<L, 8> soucet{};
  L cas = 0;
};

// The unit vectors are no start for the deviations: the first is a shift of x1,
// exactly the direction of motion of a ball rolling along x, which neither grows
// nor shrinks, and it would hold the place of the largest exponent until
// rounding has grown to size one. The Q of a matrix of uniform draws has a part
// along every direction. mt19937_64's draws are the same with every library.
template <class F>
Odchylky<F> nahodnaBaze(std::uint64_t seed) {
  std::mt19937_64 los(seed);
  // A matrix of run-time size: a QR of its own, so that the fixed-size one of
  // every orthonormalisation keeps a single caller and stays inlined there
  // (shared, it cost the spectrum a sixth of its speed).
  Eigen::Matrix<F, Eigen::Dynamic, Eigen::Dynamic> m(8, 8);
  for (int j = 0; j < 8; ++j) {
    for (int i = 0; i < 8; ++i) m(i, j) = F(std::ldexp(static_cast<L>(los() >> 11), -52) - 1);
  }
  const Eigen::HouseholderQR<Eigen::Matrix<F, Eigen::Dynamic, Eigen::Dynamic>> qr(m);
  return Odchylky<F>(qr.householderQ());
}

// Replaces the deviations by the orthonormal Q of their QR and adds the
// logarithms of R's diagonal, the stretch of each along the earlier ones.
// The same logarithms go to the fine block jemny too.
template <class F>
void ortonormalizuj(Odchylky<F>& d, Blok& blok, Blok& jemny) {
  const Eigen::HouseholderQR<Odchylky<F>> qr(d);
  for (int i = 0; i < 8; ++i) {
    const L natazeni = std::log(std::abs(L(qr.matrixQR()(i, i))));
    blok.soucet[i] += natazeni;
    jemny.soucet[i] += natazeni;
  }
  d = qr.householderQ();
}

L rychlost(const Blok& b, int i) { return b.cas > 0 ? b.soucet[i] / b.cas : 0; }

// A deviation that only shears, along an exponent that vanishes, grows in
// proportion to the time: after the transient t0 its rate over t is
// ln(1 + t / t0) / t, a hair above zero (ln(t) / t without a transient).
// Only exponents clearly above that mark, by three standard errors, count as
// positive (by nothing more with no error, from a single block).
L linearniRust(const Spektrum& s) {
  if (!(s.cas > 0)) return 0;
  if (s.prechod > 0) return std::log1p(s.cas / s.prechod) / s.cas;
  return std::log(std::max(s.cas, L(1))) / s.cas;
}

bool kladny(const Spektrum& s, int i) {
  return s.lambda[i] > linearniRust(s) + (std::isnan(s.chyba[i]) ? 0 : 3 * s.chyba[i]);
}

// The correlated errors from the fine blocks that hold some time, each
// exponent's in the order of Spektrum::lambda.
void shrnJemne(const std::vector<Blok>& jemne, const std::array<int, 8>& poradi, Spektrum& s) {
  std::vector<const Blok*> plne;
  for (const Blok& b : jemne) {
    if (b.cas > 0) plne.push_back(&b);
  }
  std::vector<L> mira(plne.size());
  for (int i = 0; i < 8; ++i) {
    for (std::size_t b = 0; b < plne.size(); ++b) mira[b] = rychlost(*plne[b], poradi[i]);
    s.chybaKorelovana[i] = chybaKorelovanychBloku(mira);
  }
  for (std::size_t b = 0; b < plne.size(); ++b) {
    mira[b] = 0;
    for (int i = 0; i < 8; ++i) {
      if (kladny(s, i)) mira[b] += rychlost(*plne[b], poradi[i]);
    }
  }
  s.ksChybaKorelovana = chybaKorelovanychBloku(mira);
}

void shrn(const std::vector<Blok>& bloky, const std::vector<Blok>& jemne, Spektrum& s) {
  L soucet[8] = {};
  for (const Blok& b : bloky) {
    for (int i = 0; i < 8; ++i) soucet[i] += b.soucet[i];
  }
  // Largest first, each block's rates following their exponent; pairs are
  // formed in this order, not in the orthonormalisation's.
  std::array<int, 8> poradi{};
  std::iota(poradi.begin(), poradi.end(), 0);
  std::stable_sort(poradi.begin(), poradi.end(),
                   [&](int a, int b) { return soucet[a] > soucet[b]; });
  std::vector<L> mira(bloky.size());
  for (int i = 0; i < 8; ++i) {
    const int k = poradi[i];
    s.lambda[i] = s.cas > 0 ? soucet[k] / s.cas : 0;
    for (std::size_t b = 0; b < bloky.size(); ++b) {
      mira[b] = rychlost(bloky[b], k);
      s.bloky[b].lambda[i] = mira[b];
    }
    s.chyba[i] = chybaPrumeru(mira);
  }
  for (std::size_t b = 0; b < bloky.size(); ++b) {
    mira[b] = 0;
    for (int i = 0; i < 8; ++i) {
      if (kladny(s, i)) mira[b] += s.bloky[b].lambda[i];
    }
  }
  s.ks = 0;
  for (int i = 0; i < 8; ++i) {
    if (kladny(s, i)) s.ks += s.lambda[i];
  }
  s.ksChyba = chybaPrumeru(mira);
  s.parovySoucetMax = 0;
  shrnJemne(jemne, poradi, s);
  for (int i = 0; i < 4; ++i)
    s.parovySoucetMax = std::max(s.parovySoucetMax, std::abs(s.lambda[i] + s.lambda[7 - i]));
}

}  // namespace

template <class F>
Spektrum spektrum(const Stul<F>& start, const NastaveniSpektra& n,
                  const std::function<void(double)>& prubeh) {
  TecnaDynamika<F> td(start);
  td.odchylky = nahodnaBaze<F>(n.seed);
  Spektrum s;
  const int bloku = std::max(1, n.bloku);
  std::vector<Blok> bloky(static_cast<std::size_t>(bloku));
  const L t0 = start.cas;
  const L prechod = std::max(L(0), n.prechod);
  const L celkem = prechod + n.cas;
  // Fine blocks no shorter than the longest stretch between
  // orthonormalisations, so that each holds at least one.
  const auto jemnych = static_cast<std::size_t>(std::clamp<L>(
      std::floor(n.cas / std::max(n.nejdeleBezOrtonormalizace, L(1))), 1, kJemnychBloku));
  std::vector<Blok> jemne(jemnych);
  const L sirkaJemneho = n.cas / static_cast<L>(jemnych);
  Blok zahozenyJemny;
  L zacatek = t0;
  L posledni = t0;  // the clock at the last orthonormalisation
  // Carries the deviations to konec, orthonormalising after every collision
  // of the balls and at least every nejdeleBezOrtonormalizace.
  const auto dojdi = [&](F konec, Blok& blok, bool pocitej) {
    while (td.sim.stul.cas < konec) {
      const F cil = std::min(konec, storeAs<F>(td.sim.stul.cas + n.nejdeleBezOrtonormalizace));
      for (;;) {
        const Udalost u = td.krok(cil);
        if (pocitej && u != Udalost::Zadna) ++s.udalosti;
        if (pocitej && u == Udalost::Srazka) ++s.srazek;
        if (u == Udalost::Srazka || !(td.sim.stul.cas < cil)) break;
      }
      Blok* jemny = &zahozenyJemny;
      if (pocitej) {
        const L j = std::floor((L(td.sim.stul.cas) - zacatek) / sirkaJemneho);
        jemny = &jemne[static_cast<std::size_t>(std::clamp<L>(j, 0, L(jemnych - 1)))];
      }
      ortonormalizuj(td.odchylky, blok, *jemny);
      jemny->cas += L(td.sim.stul.cas) - posledni;
      posledni = td.sim.stul.cas;
      if (prubeh) prubeh(static_cast<double>((L(td.sim.stul.cas) - t0) / celkem));
    }
  };
  Blok zahozeny;
  dojdi(storeAs<F>(t0 + prechod), zahozeny, false);
  zacatek = td.sim.stul.cas;
  s.prechod = zacatek - t0;
  s.bloky.resize(bloky.size());
  for (int b = 0; b < bloku; ++b) {
    const L zacatekBloku = td.sim.stul.cas;
    dojdi(storeAs<F>(zacatek + n.cas * (b + 1) / bloku), bloky[b], true);
    bloky[b].cas = L(td.sim.stul.cas) - zacatekBloku;
    s.bloky[b].od = zacatekBloku;
    s.bloky[b].po = td.sim.stul.cas;
  }
  s.cas = L(td.sim.stul.cas) - zacatek;
  shrn(bloky, jemne, s);
  return s;
}

template Spektrum spektrum(const Stul<double>&, const NastaveniSpektra&,
                           const std::function<void(double)>&);
template Spektrum spektrum(const Stul<long double>&, const NastaveniSpektra&,
                           const std::function<void(double)>&);

}  // namespace trefomat
