// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "trefomat/core.h"

namespace trefomat {

Simulace::Simulace(Hlasic hlasic) : hlasic_(std::move(hlasic)) {}

void Simulace::ohlas(const std::string& zprava) {
  if (hlasic_) hlasic_(zprava);
}

void Simulace::postavScenu() {
  // Two copies of one two-ball system, the moving ball of the second copy
  // 0.1 further right: a ball at unit speed strikes a resting ball 10 lower.
  auto koule = [](float x, float y, float vx, TColor barva, std::int32_t skupina) {
    TKoule k;
    k.x = x;
    k.y = y;
    k.vx = vx;
    k.vy = 0;
    k.r = 16;
    k.m = 1;
    k.barva = barva;
    k.tUdalosti = kZadnaUdalost;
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
      koule(50.1f, 50, 1, 0xA0A0FF, 1),
      koule(150, 60, 0, 0x0000FF, 1),
  };
  stul.pocet = static_cast<std::int32_t>(stul.koule.size());
}

float Simulace::fEnergie() const {
  float soucet = 0;
  for (int i = 0; i < stul.pocet; ++i) {
    const TKoule& k = stul.koule[i];
    const long double vx = k.vx, vy = k.vy;
    soucet = single(soucet + ((vx * vx + vy * vy) * k.m) / 2);
  }
  return soucet;
}

float Simulace::fVzdalenost() const {
  // The corresponding balls of the two groups are fixed pairs (0, 2), (1, 3).
  auto vzdalenost = [this](int a, int b) {
    const long double dx = static_cast<long double>(stul.koule[a].x) - stul.koule[b].x;
    const long double dy = static_cast<long double>(stul.koule[a].y) - stul.koule[b].y;
    return std::sqrt(dx * dx + dy * dy);
  };
  return single(vzdalenost(0, 2) + vzdalenost(1, 3));
}

}  // namespace trefomat
