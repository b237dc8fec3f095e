// SPDX-License-Identifier: GPL-3.0-or-later
// Contact prediction. Every intermediate value is in the working type; the
// values the algorithm stores are rounded to the stored type exactly there.
// Member templates of Kulecnik, instantiated once per stored type (billiard.cpp,
// and digits_billiard.cpp for numbers of any digits).
#pragma once

#include <cmath>

#include "trefomat/core.h"

namespace trefomat {
namespace {

// Records an event on a ball when it is strictly earlier than the one it
// holds, so among equal times the one offered first stays.
template <class F>
bool zaznamenej(Koule<F>& k, F t, std::int32_t partner) {
  if (!(k.tUdalosti > t)) return false;
  k.tUdalosti = t;
  k.partner = partner;
  return true;
}

}  // namespace

// The earlier root t of |(p_i - p_j) + (v_i - v_j) t| = r_i + r_j.
template <class F, class L>
F Kulecnik<F, L>::fCasSrazky(int i, int j) {
  using std::sqrt;
  Koule<F>& a = stul.koule[i];
  Koule<F>& b = stul.koule[j];
  const F R = storeAs<F>(widen<L>(a.r) + b.r);
  const F dx = storeAs<F>(widen<L>(a.x) - b.x);
  const F dy = storeAs<F>(widen<L>(a.y) - b.y);
  const F dvx = storeAs<F>(widen<L>(a.vx) - b.vx);
  const F dvy = storeAs<F>(widen<L>(a.vy) - b.vy);
  const F vv = storeAs<F>(widen<L>(dvx) * dvx + widen<L>(dvy) * dvy);
  const L c = widen<L>(dy) * dvx - widen<L>(dx) * dvy;
  const F disc = storeAs<F>(widen<L>(R) * R * vv - c * c);

  // The paths never come within F of each other; the disc test comes first.
  if (disc < 0) return kBezUdalosti<F>;
  // Equal velocities: the distance never changes.
  if (vv == 0) return kBezUdalosti<F>;

  const L blizeni = widen<L>(dx) * dvx + widen<L>(dy) * dvy;
  F t = storeAs<F>((-blizeni - sqrt(widen<L>(disc))) / vv);
  if (!(t > 0)) {
    // Moving apart, or already touching or overlapping. Touching balls that
    // still approach collide now; otherwise they would pass through each other.
    if (!(blizeni < 0)) return kBezUdalosti<F>;
    t = +F(0);
  }
  zaznamenej(a, t, j);
  zaznamenej(b, t, i);
  return t;
}

template <class F, class L>
F Kulecnik<F, L>::fCasOdrazu(int i) {
  Koule<F>& k = stul.koule[i];
  const F kNic = kBezUdalosti<F>;
  const F t1 = k.vx != 0 ? storeAs<F>((widen<L>(stul.sirka) - k.r - k.x) / k.vx) : kNic;
  const F t2 = k.vy != 0 ? storeAs<F>((widen<L>(stul.vyska) - k.r - k.y) / k.vy) : kNic;
  const F t3 = k.vx != 0 ? storeAs<F>((widen<L>(k.r) - k.x) / k.vx) : kNic;
  const F t4 = k.vy != 0 ? storeAs<F>((widen<L>(k.r) - k.y) / k.vy) : kNic;

  // A wall counts only while the ball moves towards it. A ball on or a hair
  // beyond a contact line, still moving outwards, is reflected at once
  // instead of being let through.
  struct Kandidat {
    F t;
    bool kStene;
    std::int32_t kod;
  };
  const Kandidat kandidati[] = {
      {t1, k.vx > 0, kStenaPrava},
      {t2, k.vy > 0, kStenaDolni},
      {t3, k.vx < 0, kStenaLeva},
      {t4, k.vy < 0, kStenaHorni},
  };
  F vysledek = kNic;
  for (const Kandidat& c : kandidati) {
    if (!c.kStene) continue;
    const F t = c.t > 0 ? c.t : +F(0);
    if (zaznamenej(k, t, c.kod)) vysledek = t;
  }
  return vysledek;
}

}  // namespace trefomat
