// SPDX-License-Identifier: GPL-3.0-or-later
// The event step and the collision responses.
#include <cmath>

#include "trefomat/core.h"

namespace trefomat {

void Simulace::krok(float cil) {
  using L = long double;
  const int n = stul.pocet;

  // Every unordered pair is offered twice, as (i, j) and (j, i); all ball
  // contacts come before any wall, so a ball contact wins a tie on one ball.
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (i != j && stul.koule[i].skupina == stul.koule[j].skupina) fCasSrazky(i, j);
    }
  }
  for (int i = 0; i < n; ++i) fCasOdrazu(i);

  // The lowest index wins a tie, so the lower-numbered ball owns a contact.
  float tmin = kZadnaUdalost;
  int k = -1;
  for (int i = 0; i < n; ++i) {
    if (tmin > stul.koule[i].tUdalosti) {
      tmin = stul.koule[i].tUdalosti;
      k = i;
    }
  }

  // An event less than one unit past the target is still taken.
  if (k >= 0 && L(stul.cas) + tmin < L(cil) + 1.0L) {
    stul.cas = single(L(stul.cas) + tmin);
    for (int i = 0; i < n; ++i) fPosun(i, tmin);
    const std::int32_t p = stul.koule[k].partner;
    if (p >= 0) {
      fHybnosti(k, p);
    } else {
      fOdraz(k);
    }
  } else {
    const float dt = single(L(cil) - stul.cas);
    for (int i = 0; i < n; ++i) fPosun(i, dt);
    stul.cas = cil;
  }

  for (TKoule& koule : stul.koule) koule.tUdalosti = kZadnaUdalost;
}

void Simulace::fPosun(int i, float dt) {
  TKoule& k = stul.koule[i];
  using L = long double;
  k.x = single(L(dt) * k.vx + k.x);
  k.y = single(L(dt) * k.vy + k.y);
}

// Moves the whole normal component of the momentum difference from ball i to
// ball j; with equal masses this is the elastic exchange of normal velocities.
void Simulace::fHybnosti(int i, int j) {
  using L = long double;
  if (i == j) ohlas("chyba: f-ce fHybnosti; " + std::to_string(i));
  TKoule& a = stul.koule[i];
  TKoule& b = stul.koule[j];

  const L ddx = L(a.x) - b.x;
  const L ddy = L(a.y) - b.y;
  const float d = single(std::sqrt(ddx * ddx + ddy * ddy));
  // Touching balls are r_i + r_j apart up to rounding.
  if (L(d) - 0.001L > L(a.r) + b.r) ohlas("chyba: f-ce fHybnosti; koule jsou podezřele daleko");

  // With i == j, d is 0 and this division is the error that ends the step.
  const float nx = single(divide(L(a.x) - b.x, d));
  const float ny = single(divide(L(a.y) - b.y, d));

  const float pxi = single(L(a.m) * a.vx);
  const float pyi = single(L(a.m) * a.vy);
  const float pxj = single(L(b.m) * b.vx);
  const float pyj = single(L(b.m) * b.vy);

  const float dpx = single(L(pxi) - pxj);
  const float dpy = single(L(pyi) - pyj);
  const float s = single(L(nx) * dpx + L(ny) * dpy);

  const float pxi2 = single(L(pxi) - L(nx) * s);
  const float pyi2 = single(L(pyi) - L(ny) * s);
  const float pxj2 = single(L(nx) * s + pxj);
  const float pyj2 = single(L(ny) * s + pyj);

  a.vx = single(divide(pxi2, a.m));
  a.vy = single(divide(pyi2, a.m));
  b.vx = single(divide(pxj2, b.m));
  b.vy = single(divide(pyj2, b.m));
}

void Simulace::fOdraz(int i) {
  TKoule& k = stul.koule[i];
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
