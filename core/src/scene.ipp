// SPDX-License-Identifier: GPL-3.0-or-later
// The start scene, the kinetic energy and the distance of the games: member
// templates of Kulecnik, instantiated once per stored type (billiard.cpp,
// and digits_billiard.cpp for numbers of any digits).
#pragma once

#include <cmath>

#include "trefomat/core.h"

namespace trefomat {
namespace {

// An offset in the working type: the hardware types and the emulated extended
// format take the value, which long double holds as well as they can use it;
// a finer type reads the text.
template <class L>
L posunVPracovnim(const SlozkaPosunu& s) {
  if constexpr (std::is_floating_point_v<L> || std::is_same_v<L, X87>) {
    return s.hodnota;
  } else {
    return s.desetinne.empty() ? L(s.hodnota) : L(s.desetinne);
  }
}

}  // namespace

template <class F, class L>
Kulecnik<F, L>::Kulecnik(Hlasic hlasic) : hlasic_(std::move(hlasic)) {}

template <class F, class L>
void Kulecnik<F, L>::ohlas(const std::string& zprava) {
  if (hlasic_) hlasic_(zprava);
}

template <class F, class L>
void Kulecnik<F, L>::postavScenu(const Posun& posun) {
  // Two copies of one two-ball system, the moving ball of the second copy
  // moved by posun, 0.1 to the right at the start: a ball at unit speed
  // strikes a resting ball 10 lower.
  auto koule = [](F x, F y, F vx, TColor barva, std::int32_t skupina) {
    Koule<F> k;
    k.x = x;
    k.y = y;
    k.vx = vx;
    k.vy = 0;
    k.r = 16;
    k.m = 1;
    k.barva = barva;
    k.tUdalosti = kBezUdalosti<F>;
    k.partner = 0;
    k.skupina = skupina;
    return k;
  };
  stul.sirka = 200;
  stul.vyska = 100;
  stul.cas = 0;
  stul.koule = {
      koule(50, 50, 1, 0xFFA0A0, 0),
      koule(150, 60, 0, 0xFF0000, 0),
      koule(storeAs<F>(50 + posunVPracovnim<L>(posun.x)),
            storeAs<F>(50 + posunVPracovnim<L>(posun.y)), 1, 0xA0A0FF, 1),
      koule(150, 60, 0, 0x0000FF, 1),
  };
  stul.pocet = static_cast<std::int32_t>(stul.koule.size());
}

template <class F, class L>
F Kulecnik<F, L>::fEnergie() const {
  F soucet = 0;
  for (int i = 0; i < stul.pocet; ++i) {
    const Koule<F>& k = stul.koule[i];
    const L vx = k.vx;
    const L vy = k.vy;
    soucet = storeAs<F>(soucet + ((vx * vx + vy * vy) * k.m) / 2);
  }
  return soucet;
}

template <class F, class L>
F Kulecnik<F, L>::fVzdalenost() const {
  // The corresponding balls of the two groups are fixed pairs (0, 2), (1, 3).
  auto vzdalenost = [this](int a, int b) {
    using std::sqrt;
    const L dx = static_cast<L>(stul.koule[a].x) - stul.koule[b].x;
    const L dy = static_cast<L>(stul.koule[a].y) - stul.koule[b].y;
    return sqrt(dx * dx + dy * dy);
  };
  return storeAs<F>(vzdalenost(0, 2) + vzdalenost(1, 3));
}

}  // namespace trefomat
