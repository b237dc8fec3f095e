// SPDX-License-Identifier: GPL-3.0-or-later
// Contact prediction. Every intermediate value is in the working type; the
// values the algorithm stores are rounded to the stored type exactly there.
// Member templates of Kulecnik, instantiated once per stored type (billiard.cpp,
// and digits_billiard.cpp for numbers of any digits).
#pragma once

#include <cmath>
#include <limits>

#include "trefomat/core.h"

namespace trefomat {
namespace {

// Records an event when it is strictly earlier than the one held, so among
// equal times the one offered first stays.
template <class F>
bool zaznamenej(F& tUdalosti, std::int32_t& partner, F t, std::int32_t kod) {
  if (!(tUdalosti > t)) return false;
  tUdalosti = t;
  partner = kod;
  return true;
}

template <class F>
bool zaznamenej(Koule<F>& k, F t, std::int32_t partner) {
  return zaznamenej(k.tUdalosti, k.partner, t, partner);
}

// The earlier root t of |(p_a - p_b) + (v_a - v_b) t| = r_a + r_b into t, or
// false when there is none to record. Swapping a and b negates dx, dy, dvx
// and dvy exactly and leaves every product, and so every stored value and
// every fault, as it was: the pair's time does not depend on its order.
template <class F, class L>
bool casSrazky(const Koule<F>& a, const Koule<F>& b, F& t) {
  using std::sqrt;
  const F R = storeAs<F>(widen<L>(a.r) + b.r);
  const F dx = storeAs<F>(widen<L>(a.x) - b.x);
  const F dy = storeAs<F>(widen<L>(a.y) - b.y);
  const F dvx = storeAs<F>(widen<L>(a.vx) - b.vx);
  const F dvy = storeAs<F>(widen<L>(a.vy) - b.vy);
  const F vv = storeAs<F>(widen<L>(dvx) * dvx + widen<L>(dvy) * dvy);
  const L c = widen<L>(dy) * dvx - widen<L>(dx) * dvy;
  const F disc = storeAs<F>(widen<L>(R) * R * vv - c * c);

  // The paths never come within F of each other; the disc test comes first.
  if (disc < 0) return false;
  // Equal velocities: the distance never changes.
  if (vv == 0) return false;

  const L blizeni = widen<L>(dx) * dvx + widen<L>(dy) * dvy;
  t = storeAs<F>((-blizeni - sqrt(widen<L>(disc))) / vv);
  if (!(t > 0)) {
    // Moving apart, or already touching or overlapping. Touching balls that
    // still approach collide now; otherwise they would pass through each other.
    if (!(blizeni < 0)) return false;
    t = +F(0);
  }
  return true;
}

// The wall candidates of ball k, each a quotient rounded to F.
template <class F, class L>
F casKPraveStene(const Stul<F>& s, const Koule<F>& k) {
  return storeAs<F>((widen<L>(s.sirka) - k.r - k.x) / k.vx);
}
template <class F, class L>
F casKDolniStene(const Stul<F>& s, const Koule<F>& k) {
  return storeAs<F>((widen<L>(s.vyska) - k.r - k.y) / k.vy);
}
template <class F, class L>
F casKLeveStene(const Koule<F>& k) {
  return storeAs<F>((widen<L>(k.r) - k.x) / k.vx);
}
template <class F, class L>
F casKHorniStene(const Koule<F>& k) {
  return storeAs<F>((widen<L>(k.r) - k.y) / k.vy);
}

// Whether the candidate of a wall the ball moves away from, citatel / v, with
// rychlost = |v|, could overflow F when rounded: only then is it worked out
// (and its fault raised), since nothing else of it is used. A quotient below
// half of F's largest value rounds within range; a number of any digits has
// no such bound, so it always divides.
template <class F, class L>
bool moznePreteceni(const L& citatel, const F& rychlost) {
  if constexpr (std::numeric_limits<F>::is_iec559) {
    using std::fabs;
    return !(fabs(citatel) < widen<L>(rychlost) * widen<L>(std::numeric_limits<F>::max() / 2));
  } else {
    return true;
  }
}

}  // namespace

template <class F, class L>
F Kulecnik<F, L>::fCasSrazky(int i, int j) {
  Koule<F>& a = stul.koule[i];
  Koule<F>& b = stul.koule[j];
  F t;
  if (!casSrazky<F, L>(a, b, t)) return kBezUdalosti<F>;
  zaznamenej(a, t, j);
  zaznamenej(b, t, i);
  return t;
}

template <class F, class L>
F Kulecnik<F, L>::fCasOdrazu(int i) {
  Koule<F>& k = stul.koule[i];
  const F kNic = kBezUdalosti<F>;
  const F t1 = k.vx != 0 ? casKPraveStene<F, L>(stul, k) : kNic;
  const F t2 = k.vy != 0 ? casKDolniStene<F, L>(stul, k) : kNic;
  const F t3 = k.vx != 0 ? casKLeveStene<F, L>(k) : kNic;
  const F t4 = k.vy != 0 ? casKHorniStene<F, L>(k) : kNic;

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

template <class F, class L>
void Kulecnik<F, L>::zaznamenejVsechnyUdalosti() {
  const int n = stul.pocet;
  // Every unordered pair is offered twice, as (i, j) and (j, i); all ball
  // contacts come before any wall, so a ball contact wins a tie on one ball.
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (i != j && stul.koule[i].skupina == stul.koule[j].skupina) fCasSrazky(i, j);
    }
  }
  for (int i = 0; i < n; ++i) fCasOdrazu(i);
}

// The records zaznamenejVsechnyUdalosti leaves, with less work: each
// unordered pair once, and a division only for the walls a ball moves
// towards. On one ball the full order offers the partners in ascending index
// (a pair's second offer repeats its first), and so does the order of pairs
// (i, j), i < j, taken here; the walls come after the pairs in the order of
// their codes. The first pair to fault is the same in both orders, and a wall
// left out faults only where moznePreteceni says it may, so this throws
// exactly when the full order does, before it has written anything: the
// caller then replays the full order, which throws at its own place.
// Returns false, leaving everything to the full order, for more than
// kNejviceKouli balls.
template <class F, class L>
bool Kulecnik<F, L>::zaznamenejUdalostiRychle() {
  // A number of any digits copied into a local could take another
  // precision; its steps are slow enough that the full order costs little.
  if constexpr (!std::is_floating_point_v<F>) return false;
  const int n = stul.pocet;
  if (n > kNejviceKouli) return false;
  F tUdalosti[kNejviceKouli];
  std::int32_t partner[kNejviceKouli];
  for (int i = 0; i < n; ++i) {
    tUdalosti[i] = stul.koule[i].tUdalosti;
    partner[i] = stul.koule[i].partner;
  }
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      F t;
      if (stul.koule[i].skupina == stul.koule[j].skupina &&
          casSrazky<F, L>(stul.koule[i], stul.koule[j], t)) {
        zaznamenej(tUdalosti[i], partner[i], t, j);
        zaznamenej(tUdalosti[j], partner[j], t, i);
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    const Koule<F>& k = stul.koule[i];
    auto nabidni = [&](F t, std::int32_t kod) {
      zaznamenej(tUdalosti[i], partner[i], t > 0 ? t : +F(0), kod);
    };
    // Each axis gives at most one wall; a NaN velocity makes the full
    // order's candidate NaN, which throws here too.
    bool maX = true;
    F tx{};
    std::int32_t kodX = kStenaPrava;
    if (k.vx > 0) {
      tx = casKPraveStene<F, L>(stul, k);
      if (moznePreteceni(widen<L>(k.r) - k.x, k.vx)) casKLeveStene<F, L>(k);
    } else if (k.vx < 0) {
      tx = casKLeveStene<F, L>(k);
      kodX = kStenaLeva;
      if (moznePreteceni(widen<L>(stul.sirka) - k.r - k.x, -k.vx)) casKPraveStene<F, L>(stul, k);
    } else {
      if (k.vx != 0) casKPraveStene<F, L>(stul, k);
      maX = false;
    }
    bool maY = true;
    F ty{};
    std::int32_t kodY = kStenaDolni;
    if (k.vy > 0) {
      ty = casKDolniStene<F, L>(stul, k);
      if (moznePreteceni(widen<L>(k.r) - k.y, k.vy)) casKHorniStene<F, L>(k);
    } else if (k.vy < 0) {
      ty = casKHorniStene<F, L>(k);
      kodY = kStenaHorni;
      if (moznePreteceni(widen<L>(stul.vyska) - k.r - k.y, -k.vy)) casKDolniStene<F, L>(stul, k);
    } else {
      if (k.vy != 0) casKDolniStene<F, L>(stul, k);
      maY = false;
    }
    // In the order of the codes: only the left wall (-3) comes after the
    // bottom one (-2).
    if (maX && maY && kodX == kStenaLeva && kodY == kStenaDolni) {
      nabidni(ty, kodY);
      nabidni(tx, kodX);
    } else {
      if (maX) nabidni(tx, kodX);
      if (maY) nabidni(ty, kodY);
    }
  }
  for (int i = 0; i < n; ++i) {
    stul.koule[i].tUdalosti = tUdalosti[i];
    stul.koule[i].partner = partner[i];
  }
  return true;
}

}  // namespace trefomat
