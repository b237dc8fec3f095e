// SPDX-License-Identifier: GPL-3.0-or-later
// Contact prediction. Every intermediate value is extended precision; the
// values the algorithm stores are rounded to float exactly there.
#include <cmath>

#include "trefomat/core.h"

namespace trefomat {
namespace {

// Records an event on a ball when it is strictly earlier than the one it
// holds, so among equal times the one offered first stays.
bool zaznamenej(TKoule& k, float t, std::int32_t partner) {
  if (!(k.tUdalosti > t)) return false;
  k.tUdalosti = t;
  k.partner = partner;
  return true;
}

}  // namespace

// The earlier root t of |(p_i - p_j) + (v_i - v_j) t| = r_i + r_j.
float Simulace::fCasSrazky(int i, int j) {
  TKoule& a = stul.koule[i];
  TKoule& b = stul.koule[j];
  using L = long double;
  const float R = single(L(a.r) + b.r);
  const float dx = single(L(a.x) - b.x);
  const float dy = single(L(a.y) - b.y);
  const float dvx = single(L(a.vx) - b.vx);
  const float dvy = single(L(a.vy) - b.vy);
  const float vv = single(L(dvx) * dvx + L(dvy) * dvy);
  const L c = L(dy) * dvx - L(dx) * dvy;
  const float disc = single(L(R) * R * vv - c * c);

  // The paths never come within R of each other; the disc test comes first.
  if (disc < 0) return kZadnaUdalost;
  // Equal velocities: the distance never changes.
  if (vv == 0) return kZadnaUdalost;

  const L blizeni = L(dx) * dvx + L(dy) * dvy;
  float t = single((-blizeni - std::sqrt(L(disc))) / vv);
  if (!(t > 0)) {
    // Moving apart, or already touching or overlapping. Touching balls that
    // still approach collide now; otherwise they would pass through each other.
    if (!(blizeni < 0)) return kZadnaUdalost;
    t = +0.0f;
  }
  zaznamenej(a, t, j);
  zaznamenej(b, t, i);
  return t;
}

float Simulace::fCasOdrazu(int i) {
  TKoule& k = stul.koule[i];
  using L = long double;
  const float kNic = kZadnaUdalost;
  const float t1 = k.vx != 0 ? single((L(stul.sirka) - k.r - k.x) / k.vx) : kNic;
  const float t2 = k.vy != 0 ? single((L(stul.vyska) - k.r - k.y) / k.vy) : kNic;
  const float t3 = k.vx != 0 ? single((L(k.r) - k.x) / k.vx) : kNic;
  const float t4 = k.vy != 0 ? single((L(k.r) - k.y) / k.vy) : kNic;

  // A wall counts only while the ball moves towards it. A ball on or a hair
  // beyond a contact line, still moving outwards, is reflected at once
  // instead of being let through.
  struct Kandidat {
    float t;
    bool kStene;
    std::int32_t kod;
  };
  const Kandidat kandidati[] = {
      {t1, k.vx > 0, kStenaPrava},
      {t2, k.vy > 0, kStenaDolni},
      {t3, k.vx < 0, kStenaLeva},
      {t4, k.vy < 0, kStenaHorni},
  };
  float vysledek = kNic;
  for (const Kandidat& c : kandidati) {
    if (!c.kStene) continue;
    const float t = c.t > 0 ? c.t : +0.0f;
    if (zaznamenej(k, t, c.kod)) vysledek = t;
  }
  return vysledek;
}

}  // namespace trefomat
