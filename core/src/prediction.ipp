// SPDX-License-Identifier: GPL-3.0-or-later
// Contact prediction. Every intermediate value is in the working type; the
// values the algorithm stores are rounded to the stored type exactly there.
// Member templates of Kulecnik, instantiated once per stored type (billiard.cpp,
// and digits_billiard.cpp for numbers of any digits).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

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

// 2^e in a hardware type, at compile time.
template <class F>
constexpr F mocnina2(int e) {
  F v = 1;
  for (; e > 0; --e) v *= 2;
  for (; e < 0; ++e) v /= 2;
  return v;
}

// Bounds under which the prediction cannot overflow F, for a hardware F
// whose largest values lie below 2^E. With every position, velocity and
// radius and the table's size below kMezVstupu = 2^(E/4 - 2): R, dx, dy, dvx
// and dvy lie below 2^(E/4 - 1), vv below 2^(E/2 - 1), c^2 below 2^(E - 2),
// R^2 vv below 2^(E - 3), so disc is in range; the pair's time is so too
// while vv is at least kMezVV = 2^(E/2 + 2 - E) (its numerator stays below
// 2^(E/2)); a wall's numerator lies below 2^(E/4), so both its quotients
// stay below 2^(E - 3) while |v| is at least kMezRychlosti = 2^(E/4 + 1 - E).
template <class F>
struct Meze {
  static constexpr int E = std::numeric_limits<F>::max_exponent;
  static constexpr F kMezVstupu = mocnina2<F>(E / 4 - 2);
  static constexpr F kMezVV = mocnina2<F>(E / 2 + 2 - E);
  static constexpr F kMezRychlosti = mocnina2<F>(E / 4 + 1 - E);
};

// The value rounded to F: checked (storeAs) unless the bounds above have
// already shown that it is in range.
template <class F, bool kHlidat, class V>
F uloz(V&& v) {
  if constexpr (kHlidat) {
    return storeAs<F>(std::forward<V>(v));
  } else {
    return static_cast<F>(v);
  }
}

// A pair's time rounded to F: checked unless the bounds have shown it in range.
template <class F, bool kHlidat, class V>
F ulozCas(const F& vv, V&& podil) {
  if constexpr (kHlidat) {
    return storeAs<F>(std::forward<V>(podil));
  } else {
    return vv < Meze<F>::kMezVV ? storeAs<F>(podil) : static_cast<F>(podil);
  }
}

// The earlier root t of |(p_a - p_b) + (v_a - v_b) t| = r_a + r_b, with
// dotyk set, or kBezUdalosti when there is none to record. Swapping a and b negates dx, dy, dvx
// and dvy exactly and leaves every product, and so every stored value and
// every fault, as it was: the pair's time does not depend on its order.
template <class F, class L, bool kHlidat = true>
F casSrazky(const Koule<F>& a, const Koule<F>& b, bool& dotyk) {
  using std::sqrt;
  dotyk = false;
  using P = OneStepType<L, F>;
  const F R = uloz<F, kHlidat>(widen<P>(a.r) + b.r);
  const F dx = uloz<F, kHlidat>(widen<P>(a.x) - b.x);
  const F dy = uloz<F, kHlidat>(widen<P>(a.y) - b.y);
  const F dvx = uloz<F, kHlidat>(widen<P>(a.vx) - b.vx);
  const F dvy = uloz<F, kHlidat>(widen<P>(a.vy) - b.vy);
  const F vv = [&] {
    if constexpr (std::is_same_v<P, double>) {
      const double v = widen<P>(dvx) * dvx + widen<P>(dvy) * dvy;
      if (roundsOnceToFloat(v)) return uloz<F, kHlidat>(v);
    }
    return uloz<F, kHlidat>(widen<L>(dvx) * dvx + widen<L>(dvy) * dvy);
  }();
  const L c = widen<L>(dy) * dvx - widen<L>(dx) * dvy;
  const F disc = uloz<F, kHlidat>(widen<L>(R) * R * vv - c * c);

  // The paths never come within F of each other; the disc test comes first.
  if (disc < 0) return kBezUdalosti<F>;
  // Equal velocities: the distance never changes.
  if (vv == 0) return kBezUdalosti<F>;

  const L blizeni = widen<L>(dx) * dvx + widen<L>(dy) * dvy;
  F t = ulozCas<F, kHlidat>(vv, (-blizeni - sqrt(widen<L>(disc))) / vv);
  if (!(t > 0)) {
    // Moving apart, or already touching or overlapping. Touching balls that
    // still approach collide now; otherwise they would pass through each other.
    if (!(blizeni < 0)) return kBezUdalosti<F>;
    t = +F(0);
  }
  dotyk = true;
  return t;
}

// The numerators of ball k's wall candidates, its time to a wall times its
// velocity towards it.
template <class F, class L>
L citatelKPrave(const Stul<F>& s, const Koule<F>& k) {
  return widen<L>(s.sirka) - k.r - k.x;
}
template <class F, class L>
L citatelKDolni(const Stul<F>& s, const Koule<F>& k) {
  return widen<L>(s.vyska) - k.r - k.y;
}
template <class F, class L>
L citatelKLeve(const Koule<F>& k) {
  return widen<L>(k.r) - k.x;
}
template <class F, class L>
L citatelKHorni(const Koule<F>& k) {
  return widen<L>(k.r) - k.y;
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

// The candidate of the one wall of an axis the ball moves towards, with
// velocity v along it, and that wall's code; false for v = 0. kVelikosti()
// and kNule() give the numerators of the walls at the table's size and at 0.
// The other wall's quotient is worked out only where it could fault (a NaN v
// faults with the first).
template <class F, class L, bool kHlidat, class CitatelVelikosti, class CitatelNuly>
[[gnu::always_inline]] inline bool casKeStene(F v, CitatelVelikosti kVelikosti, CitatelNuly kNule,
                                              std::int32_t kodVelikosti, std::int32_t kodNuly, F& t,
                                              std::int32_t& kod) {
  auto zbytek = [&](const L& kStene, F rychlost, const auto& odStene) {
    if constexpr (!kHlidat) {
      if (!(rychlost < Meze<F>::kMezRychlosti)) {
        t = static_cast<F>(kStene / v);
        return;
      }
    }
    t = storeAs<F>(kStene / v);
    const L druhy = odStene();
    if (!kHlidat || moznePreteceni(druhy, rychlost)) storeAs<F>(druhy / v);
  };
  if (v > 0) {
    kod = kodVelikosti;
    zbytek(kVelikosti(), v, kNule);
  } else if (v < 0) {
    kod = kodNuly;
    zbytek(kNule(), -v, kVelikosti);
  } else {
    if (v != 0) storeAs<F>(kVelikosti() / v);
    return false;
  }
  return true;
}

// Whether every input of the prediction lies below Meze<F>::kMezVstupu in
// magnitude (a NaN does not). Sums of magnitudes, each rounded up to at
// least its largest term, bound them all at once; a float ball's x, y, vx
// and vy side by side are summed as one vector.
template <class F>
bool vstupyVMezich(const Stul<F>& s) {
  using std::fabs;
  F soucet = fabs(s.sirka) + fabs(s.vyska);
  if constexpr (std::is_same_v<F, float> && offsetof(Koule<F>, x) == 0 &&
                offsetof(Koule<F>, vy) == 3 * sizeof(F)) {
    using Ctverice = float __attribute__((vector_size(16)));
    using Maska = std::uint32_t __attribute__((vector_size(16)));
    Ctverice ctverice{};
    for (int i = 0; i < s.pocet; ++i) {
      const Koule<F>& k = s.koule[i];
      Maska bity;
      std::memcpy(&bity, &k, sizeof bity);
      ctverice += reinterpret_cast<Ctverice>(bity & 0x7fffffffU);
      soucet += fabs(k.r);
    }
    soucet += (ctverice[0] + ctverice[1]) + (ctverice[2] + ctverice[3]);
  } else {
    for (int i = 0; i < s.pocet; ++i) {
      const Koule<F>& k = s.koule[i];
      soucet += fabs(k.x) + fabs(k.y) + fabs(k.vx) + fabs(k.vy) + fabs(k.r);
    }
  }
  return soucet < Meze<F>::kMezVstupu;
}

}  // namespace

template <class F, class L>
F Kulecnik<F, L>::fCasSrazky(int i, int j) {
  Koule<F>& a = stul.koule[i];
  Koule<F>& b = stul.koule[j];
  bool dotyk = false;
  F t = casSrazky<F, L>(a, b, dotyk);
  if (!dotyk) return t;
  zaznamenej(a, t, j);
  zaznamenej(b, t, i);
  return t;
}

template <class F, class L>
F Kulecnik<F, L>::fCasOdrazu(int i) {
  Koule<F>& k = stul.koule[i];
  const F kNic = kBezUdalosti<F>;
  const F t1 = k.vx != 0 ? storeAs<F>(citatelKPrave<F, L>(stul, k) / k.vx) : kNic;
  const F t2 = k.vy != 0 ? storeAs<F>(citatelKDolni<F, L>(stul, k) / k.vy) : kNic;
  const F t3 = k.vx != 0 ? storeAs<F>(citatelKLeve<F, L>(k) / k.vx) : kNic;
  const F t4 = k.vy != 0 ? storeAs<F>(citatelKHorni<F, L>(k) / k.vy) : kNic;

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

template <class F, class L>
bool Kulecnik<F, L>::zaznamenejUdalostiRychle(bool& vMezich, F& tmin, int& k) {
  vMezich = false;
  // A number of any digits copied into a local could take another
  // precision; its steps are slow enough that the full order costs little.
  if constexpr (!std::is_floating_point_v<F>) {
    return false;
  } else {
    if (stul.pocet > kNejviceKouli) return false;
    vMezich = vstupyVMezich(stul);
    if (vMezich) {
      zaznamenejRychle<false>(tmin, k);
    } else {
      zaznamenejRychle<true>(tmin, k);
    }
    return true;
  }
}

// The records zaznamenejVsechnyUdalosti leaves, with less work: each
// unordered pair once, and a division only for the walls a ball moves
// towards. On one ball the full order offers the partners in ascending index
// (a pair's second offer repeats its first), and so does the order of pairs
// (i, j), i < j, taken here; the walls come after the pairs in the order of
// their codes. The first pair to fault is the same in both orders, and a wall
// left out is divided wherever it could fault, so this throws exactly when
// the full order does, having written no time and only the partners the
// full order has written by then: the caller then replays the full order,
// which throws at its own place. Without kHlidat
// every input is within Meze, and only the values those bounds leave open
// are checked.
template <class F, class L>
template <bool kHlidat>
void Kulecnik<F, L>::zaznamenejRychle(F& tmin, int& k) {
  const int n = stul.pocet;
  F tUdalosti[kNejviceKouli];
  for (int i = 0; i < n; ++i) tUdalosti[i] = stul.koule[i].tUdalosti;
  // Partners go straight onto the balls: the full order never reads them, and
  // at a fault it has recorded on the same balls as this by then.
  auto partner = [this](int i) -> std::int32_t& { return stul.koule[i].partner; };
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (stul.koule[i].skupina != stul.koule[j].skupina) continue;
      bool dotyk = false;
      const F t = casSrazky<F, L, kHlidat>(stul.koule[i], stul.koule[j], dotyk);
      if (dotyk) {
        zaznamenej(tUdalosti[i], partner(i), t, j);
        zaznamenej(tUdalosti[j], partner(j), t, i);
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    const Koule<F>& k = stul.koule[i];
    auto nabidni = [&](F t, std::int32_t kod) {
      zaznamenej(tUdalosti[i], partner(i), t > 0 ? t : +F(0), kod);
    };
    F tx{};
    F ty{};
    std::int32_t kodX = 0;
    std::int32_t kodY = 0;
    const bool maX = casKeStene<F, L, kHlidat>(
        k.vx, [&] { return citatelKPrave<F, L>(stul, k); }, [&] { return citatelKLeve<F, L>(k); },
        kStenaPrava, kStenaLeva, tx, kodX);
    const bool maY = casKeStene<F, L, kHlidat>(
        k.vy, [&] { return citatelKDolni<F, L>(stul, k); }, [&] { return citatelKHorni<F, L>(k); },
        kStenaDolni, kStenaHorni, ty, kodY);
    // In the order of the codes: only the left wall (-3) comes after the
    // bottom one (-2).
    if (k.vx < 0 && k.vy > 0) {
      nabidni(ty, kodY);
      nabidni(tx, kodX);
    } else {
      if (maX) nabidni(tx, kodX);
      if (maY) nabidni(ty, kodY);
    }
  }
  for (int i = 0; i < n; ++i) {
    stul.koule[i].tUdalosti = tUdalosti[i];
    if (tmin > tUdalosti[i]) {
      tmin = tUdalosti[i];
      k = i;
    }
  }
}

}  // namespace trefomat
