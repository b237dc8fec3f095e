// SPDX-License-Identifier: GPL-3.0-or-later
// The event step and the collision responses.
// Member templates of Kulecnik, instantiated once per stored type (billiard.cpp,
// and digits_billiard.cpp for numbers of any digits).
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "prediction.ipp"
#include "trefomat/core.h"

namespace trefomat {
namespace {

// A gap narrower than this share of the table's longer side counts as closed
// where a wedge is sought: some ten units in the last place of a float at the
// table's scale, well above what rounding leaves between touching balls.
inline constexpr long double kMezeraKlinu = 0x1p-20L;

// Whether ball k, meeting a wall after the time t since the last event, can
// close a wedge: within one, the contacts follow each other across gaps below
// kMezeraKlinu, so a ball that came further is not looked at. Keeps the event
// step as fast as before the wedge was sought.
template <class F, class L>
bool moznaKlin(const Stul<F>& stul, int k, F t) {
  const Koule<F>& b = stul.koule[k];
  const bool svisle = b.partner == kStenaHorni || b.partner == kStenaDolni;
  // In the stored type: a bound, where a rounding more or less changes nothing.
  const F draha = t * (svisle ? b.vy : b.vx);
  const F mez = std::max(stul.sirka, stul.vyska) * F(2 * kMezeraKlinu);
  return draha <= mez && -draha <= mez;
}

// Ball k meets a wall while balls of its group, touching one another, reach
// from it to the opposite wall: the column is wedged across the table. Its
// momentum along the wall's normal would run to and fro between the walls
// through gaps the table's numbers cannot resolve, one contact every few
// units in the last place of the clock, and the tick would never reach its
// target. The column stops along that normal instead (as it would pressed
// between the walls) and keeps its motion along them; returns whether it was
// wedged. The program's own scenes have no column that spans the table.
template <class F, class L>
[[gnu::noinline]] bool zastavKlin(Stul<F>& stul, int k) {
  const Koule<F>& naraz = stul.koule[k];
  const std::int32_t stena = naraz.partner;
  const bool svisle = stena == kStenaHorni || stena == kStenaDolni;
  if (!svisle && stena != kStenaLeva && stena != kStenaPrava) return false;
  // Where the opposite wall is: at the coordinate 0 or at the table's size.
  const bool protejsiUNuly = stena == kStenaDolni || stena == kStenaPrava;
  const L strana = widen<L>(svisle ? stul.vyska : stul.sirka);
  const L mezera = widen<L>(std::max(stul.sirka, stul.vyska)) * L(kMezeraKlinu);
  auto uProtejsi = [&](const Koule<F>& b) {
    const L c = widen<L>(svisle ? b.y : b.x);
    return protejsiUNuly ? c <= widen<L>(b.r) + mezera : c + b.r + mezera >= strana;
  };
  const int n = stul.pocet;
  // Cheap first: nothing of the group lies at the opposite wall.
  bool nekdo = false;
  for (int j = 0; j < n && !nekdo; ++j) {
    nekdo = stul.koule[j].skupina == naraz.skupina && uProtejsi(stul.koule[j]);
  }
  if (!nekdo) return false;

  std::vector<int> sloupec{k};
  std::vector<char> vSloupci(static_cast<std::size_t>(n), 0);
  vSloupci[static_cast<std::size_t>(k)] = 1;
  bool napric = false;
  for (std::size_t a = 0; a < sloupec.size(); ++a) {
    const Koule<F>& b = stul.koule[sloupec[a]];
    napric = napric || uProtejsi(b);
    for (int j = 0; j < n; ++j) {
      const Koule<F>& c = stul.koule[j];
      if (vSloupci[static_cast<std::size_t>(j)] || c.skupina != b.skupina) continue;
      const L dx = widen<L>(b.x) - c.x;
      const L dy = widen<L>(b.y) - c.y;
      const L dosah = widen<L>(b.r) + c.r + mezera;
      if (dx * dx + dy * dy <= dosah * dosah) {
        vSloupci[static_cast<std::size_t>(j)] = 1;
        sloupec.push_back(j);
      }
    }
  }
  if (!napric) return false;
  for (const int i : sloupec) (svisle ? stul.koule[i].vy : stul.koule[i].vx) = F(0);
  return true;
}

// The coordinate c moved by v for dt, dt * v + c rounded to F, unchecked.
template <class F, class L>
F posunuta(F dt, F v, F c) {
  if constexpr (std::is_same_v<OneStepType<L, F>, double>) {
    const double s = widen<double>(dt) * v + c;
    if (roundsOnceToFloat(s)) return static_cast<F>(s);
  }
  return static_cast<F>(widen<L>(dt) * v + c);
}

}  // namespace

template <class F, class L>
bool Kulecnik<F, L>::krokDo(F cil, Mez mez, bool plne) {
  const int n = stul.pocet;

  // The lowest index wins a tie, so the lower-numbered ball owns a contact.
  F tmin = kBezUdalosti<F>;
  int k = -1;
  bool hotovo = false;
  bool vMezich = false;
  if (!plne) {
    try {
      hotovo = zaznamenejUdalostiRychle(vMezich, tmin, k);
    } catch (const FloatError&) {
      // No time is written yet: the full order raises the fault at its place,
      // with the records it has made by then.
    }
  }
  if (!hotovo) {
    zaznamenejVsechnyUdalosti();
    for (int i = 0; i < n; ++i) {
      if (tmin > stul.koule[i].tUdalosti) {
        tmin = stul.koule[i].tUdalosti;
        k = i;
      }
    }
  }

  const bool udalost = k >= 0 && widen<L>(stul.cas) + tmin < mez;
  if (udalost) {
    stul.cas = storeAs<F>(widen<OneStepType<L, F>>(stul.cas) + tmin);
    posunVse(tmin, vMezich);
    const std::int32_t p = stul.koule[k].partner;
    if (p >= 0) {
      fHybnosti(k, p);
    } else if (!(moznaKlin<F, L>(stul, k, tmin) && zastavKlin<F, L>(stul, k))) {
      fOdraz(k);
    }
  } else {
    const F dt = storeAs<F>(widen<OneStepType<L, F>>(cil) - stul.cas);
    posunVse(dt, vMezich);
    stul.cas = cil;
  }

  for (Koule<F>& koule : stul.koule) koule.tUdalosti = kBezUdalosti<F>;
  return udalost;
}

template <class F, class L>
void Kulecnik<F, L>::krok(F cil) {
  // An event less than one unit past the target is still taken.
  krokDo(cil, widen<L>(cil) + L(1));
}

template <class F, class L>
void Kulecnik<F, L>::krokVPlnemPoradi(F cil) {
  krokDo(cil, widen<L>(cil) + L(1), true);
}

template <class F, class L>
bool Kulecnik<F, L>::krokNejvyseDo(F cil) {
  // The smallest L above cil: an event at cil itself is taken.
  return krokDo(cil, nextAbove(widen<L>(cil)));
}

template <class F, class L>
void Kulecnik<F, L>::posunVse(F dt, bool vMezich) {
  if constexpr (std::numeric_limits<F>::is_iec559) {
    using std::fabs;
    // Positions and velocities below 2^(E/4 - 2), and so is dt: the results
    // lie far below 2^E.
    if (vMezich && fabs(dt) < Meze<F>::kMezVstupu) {
      for (int i = 0; i < stul.pocet; ++i) {
        Koule<F>& k = stul.koule[i];
        k.x = posunuta<F, L>(dt, k.vx, k.x);
        k.y = posunuta<F, L>(dt, k.vy, k.y);
      }
      return;
    }
  }
  for (int i = 0; i < stul.pocet; ++i) fPosun(i, dt);
}

template <class F, class L>
void Kulecnik<F, L>::fPosun(int i, F dt) {
  Koule<F>& k = stul.koule[i];
  k.x = storeAs<F>(widen<L>(dt) * k.vx + k.x);
  k.y = storeAs<F>(widen<L>(dt) * k.vy + k.y);
}

// Moves the whole normal component of the momentum difference from ball i to
// ball j; with equal masses this is the elastic exchange of normal velocities.
template <class F, class L>
void Kulecnik<F, L>::fHybnosti(int i, int j) {
  using std::sqrt;
  if (i == j) ohlas("chyba: f-ce fHybnosti; " + std::to_string(i));
  Koule<F>& a = stul.koule[i];
  Koule<F>& b = stul.koule[j];

  const L ddx = widen<L>(a.x) - b.x;
  const L ddy = widen<L>(a.y) - b.y;
  const F d = storeAs<F>(sqrt(ddx * ddx + ddy * ddy));
  // Touching balls are r_i + r_j apart up to rounding.
  if (widen<L>(d) - L(0.001L) > widen<L>(a.r) + b.r)
    ohlas("chyba: f-ce fHybnosti; koule jsou podezřele daleko");

  // With i == j, d is 0 and this division is the error that ends the step.
  const F nx = storeAs<F>(divide(widen<L>(a.x) - b.x, d));
  const F ny = storeAs<F>(divide(widen<L>(a.y) - b.y, d));

  // A mass of 1 multiplies and divides exactly: the stored value is the
  // operand itself, already checked when it was stored.
  auto hybnost = [](const F& m, const F& v) {
    if constexpr (std::is_floating_point_v<F>) {
      if (m == 1) return v;
    }
    return storeAs<F>(widen<L>(m) * v);
  };
  auto rychlost = [](const F& p, const F& m) {
    if constexpr (std::is_floating_point_v<F>) {
      if (m == 1) return p;
    }
    return storeAs<F>(divide(widen<L>(p), widen<L>(m)));
  };
  const F pxi = hybnost(a.m, a.vx);
  const F pyi = hybnost(a.m, a.vy);
  const F pxj = hybnost(b.m, b.vx);
  const F pyj = hybnost(b.m, b.vy);

  const F dpx = storeAs<F>(widen<OneStepType<L, F>>(pxi) - pxj);
  const F dpy = storeAs<F>(widen<OneStepType<L, F>>(pyi) - pyj);
  const F s = storeAs<F>(widen<L>(nx) * dpx + widen<L>(ny) * dpy);

  const F pxi2 = storeAs<F>(widen<L>(pxi) - widen<L>(nx) * s);
  const F pyi2 = storeAs<F>(widen<L>(pyi) - widen<L>(ny) * s);
  const F pxj2 = storeAs<F>(widen<L>(nx) * s + pxj);
  const F pyj2 = storeAs<F>(widen<L>(ny) * s + pyj);

  a.vx = rychlost(pxi2, a.m);
  a.vy = rychlost(pyi2, a.m);
  b.vx = rychlost(pxj2, b.m);
  b.vy = rychlost(pyj2, b.m);
}

template <class F, class L>
void Kulecnik<F, L>::fOdraz(int i) {
  Koule<F>& k = stul.koule[i];
  switch (k.partner) {
    case kStenaDolni:
    case kStenaHorni:
      k.vy = -k.vy;
      break;
    case kStenaPrava:
    case kStenaLeva:
      k.vx = -k.vx;
      break;
    default:
      ohlas("chyba: f-ce fOdraz");
      break;
  }
}

}  // namespace trefomat
