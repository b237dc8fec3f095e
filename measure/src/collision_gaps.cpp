// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/collision_gaps.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "trefomat/run.h"

namespace trefomat {
namespace {

// Runs the two-ball game for a given time, measures the gaps between one ball-to-ball collision
// and the next, and sorts such gaps into logarithmic bins. A step reports only that some event
// happened, so the velocities before and after it decide whether that was a collision: yes if both
// balls changed, no if neither did. A lone change counts too, unless it just flips the sign of one
// component, as from (3, 2) to (-3, 2).
template <class F>
bool srazka(const Koule<F> (&pred)[2], const Koule<F>* po) {
  bool zmena[2];
  for (int i = 0; i < 2; ++i) zmena[i] = po[i].vx != pred[i].vx || po[i].vy != pred[i].vy;
  if (zmena[0] && zmena[1]) return true;
  if (!zmena[0] && !zmena[1]) return false;
  const int k = zmena[0] ? 0 : 1;
  const Koule<F>& p = pred[k];
  const Koule<F>& q = po[k];
  const bool odraz = (q.vx == -p.vx && q.vy == p.vy) || (q.vy == -p.vy && q.vx == p.vx);
  return !odraz;
}

}  // namespace

template <class F>
MezerySrazek mezerySrazek(const std::optional<StartHry>& start, long double cas) {
  Kulecnik<F> sim;
  sim.stul = prvniHra<F>(start);
  const auto zacatek = static_cast<long double>(sim.stul.cas);
  const F konec = storeAs<F>(static_cast<Pracovni<F>>(sim.stul.cas) + cas);
  MezerySrazek m;
  // The balls just after the last collision: the start of the gap that the
  // next one ends.
  std::optional<ZacatekMezery> posledni;
  long double nejdelsiMezera = 0;
  int bezPosunu = 0;
  while (sim.stul.cas < konec) {
    const Koule<F> pred[2] = {sim.stul.koule[0], sim.stul.koule[1]};
    const F t0 = sim.stul.cas;
    const bool udalost = sim.krokNejvyseDo(konec);
    // A step may leave the clock where it was; only an unbroken row of kMaxKrokuBezPosunuCasu such
    // steps ends the run with an exception.
    if (sim.stul.cas != t0) {
      bezPosunu = 0;
    } else if (++bezPosunu >= kMaxKrokuBezPosunuCasu) {
      throw std::runtime_error(textZastavenychHodin(static_cast<long double>(sim.stul.cas)));
    }
    if (!udalost) continue;
    ++m.udalosti;
    const Koule<F>* po = sim.stul.koule.data();
    if (!srazka(pred, po)) continue;
    ++m.srazek;
    const auto t = static_cast<long double>(sim.stul.cas);
    if (posledni) {
      const long double g = t - posledni->cas;
      m.mezery.push_back(static_cast<double>(g));
      // The first gap is taken even if it is zero; later ones must be strictly longer, so among
      // equal longest gaps the earliest keeps its start.
      if (!m.nejdelsi || g > nejdelsiMezera) {
        nejdelsiMezera = g;
        m.nejdelsi = posledni;
      }
    }
    const auto vy = [&](int i) { return std::abs(static_cast<long double>(po[i].vy)); };
    posledni = ZacatekMezery{
        t, std::max(vy(0), vy(1)),
        std::abs(static_cast<long double>(po[0].y) - static_cast<long double>(po[1].y))};
  }
  m.cas = static_cast<long double>(sim.stul.cas) - zacatek;
  return m;
}

// Bin k holds gaps from 10^(k/n) up to but not including 10^((k+1)/n). With naDekadu 2, a gap of 5
// gives log10 of about 0.699, doubled 1.398, so k is 1 and the edges are about 3.16 and 10.
// naDekadu must be positive.
std::vector<TridaMezer> tridyMezer(std::span<const double> mezery, int naDekadu) {
  std::vector<TridaMezer> tridy;
  double nejmensi = 0;
  double nejvetsi = 0;
  for (double g : mezery) {
    if (!(g > 0)) continue;
    nejmensi = nejmensi > 0 ? std::min(nejmensi, g) : g;
    nejvetsi = std::max(nejvetsi, g);
  }
  if (!(nejmensi > 0)) return tridy;
  const auto n = static_cast<long double>(naDekadu);
  // The bin of a gap from its logarithm, moved by one where the rounded edge
  // disagrees, so that every gap lies within its bin's edges as printed.
  const auto hrana = [n](long k) { return std::pow(10.0L, static_cast<long double>(k) / n); };
  const auto trida = [&](long double g) {
    auto k = static_cast<long>(std::floor(std::log10(g) * n));
    if (g < hrana(k)) --k;
    if (g >= hrana(k + 1)) ++k;
    return k;
  };
  const long prvni = trida(nejmensi);
  const long posledni = trida(nejvetsi);
  // Bins between the extremes are made even when they stay empty, so k less prvni is a gap's
  // index; k itself is negative for gaps below 1.
  for (long k = prvni; k <= posledni; ++k) tridy.push_back({hrana(k), hrana(k + 1), 0});
  for (double g : mezery) {
    if (g > 0) ++tridy[static_cast<std::size_t>(trida(g) - prvni)].pocet;
  }
  return tridy;
}

template MezerySrazek mezerySrazek<float>(const std::optional<StartHry>&, long double);
template MezerySrazek mezerySrazek<double>(const std::optional<StartHry>&, long double);
template MezerySrazek mezerySrazek<long double>(const std::optional<StartHry>&, long double);

}  // namespace trefomat
