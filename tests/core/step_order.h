// SPDX-License-Identifier: GPL-3.0-or-later
// The lean event step against the full order: a hash of every stored value
// after every step of seeded runs. Shared by the core tests and the soak.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <utility>

#include "trefomat/core.h"
#include "trefomat/run.h"

namespace trefomat {

// FNV-1a over the bits of every stored value of the table.
struct Otisk {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  void pridej(std::uint32_t v) {
    for (int b = 0; b < 4; ++b) {
      h ^= (v >> (8 * b)) & 0xff;
      h *= 0x100000001b3ULL;
    }
  }
  void pridej(float v) { pridej(std::bit_cast<std::uint32_t>(v)); }
  void pridej(const TStul& s) {
    pridej(s.sirka);
    pridej(s.vyska);
    pridej(s.cas);
    pridej(static_cast<std::uint32_t>(s.pocet));
    for (const TKoule& k : s.koule) {
      for (float v : {k.x, k.y, k.vx, k.vy, k.r, k.m, k.tUdalosti}) pridej(v);
      pridej(k.barva);
      pridej(static_cast<std::uint32_t>(k.partner));
      pridej(static_cast<std::uint32_t>(k.skupina));
    }
  }
};

// Steps the table as the timer does, `kroku` steps, hashing the state after
// each; a fault is hashed by its kind and the stepping goes on, as the window
// does after its error box.
template <bool kPlne>
inline std::uint64_t otiskBehu(TStul stul, long kroku) {
  Simulace sim;
  sim.stul = std::move(stul);
  float cil = cilPoStisku(sim.stul.cas);
  Otisk o;
  for (long n = 0; n < kroku; ++n) {
    try {
      if (!(sim.stul.cas < cil)) cil = single(static_cast<long double>(cil) + kCasZaTik);
      if constexpr (kPlne) {
        sim.krokVPlnemPoradi(cil);
      } else {
        sim.krok(cil);
      }
    } catch (const FloatError& e) {
      o.pridej(static_cast<std::uint32_t>(e.kind()) + 100);
    }
    o.pridej(sim.stul);
  }
  return o.h;
}

inline TStul scena(long double dx, long double dy) {
  Simulace sim;
  sim.postavScenu(Posun(dx, dy));
  return sim.stul;
}

// Balls anywhere on a table of any size, any speed and mass, in one or two
// groups: overlaps, grazes and balls beyond a wall included.
inline TStul nahodnaScena(std::mt19937_64& g) {
  std::uniform_real_distribution<float> u(0, 1);
  TStul s;
  s.sirka = 20 + 400 * u(g);
  s.vyska = 20 + 400 * u(g);
  s.cas = u(g) < 0.8f ? 0 : 1e5f * u(g);
  const bool jednotkova = u(g) < 0.5f;
  const int n = 2 + static_cast<int>(g() % 5);
  for (int i = 0; i < n; ++i) {
    TKoule k;
    k.r = 1 + 15 * u(g);
    k.x = s.sirka * u(g);
    k.y = s.vyska * u(g);
    k.vx = u(g) < 0.2f ? 0 : 4 * u(g) - 2;
    k.vy = u(g) < 0.2f ? 0 : 4 * u(g) - 2;
    k.m = jednotkova ? 1 : 0.1f + 10 * u(g);
    k.skupina = static_cast<std::int32_t>(g() % 2);
    s.koule.push_back(k);
  }
  s.pocet = n;
  return s;
}

// The start scene, `posunu` seeded offsets of its second game and `scen`
// seeded random scenes, each stepped both ways.
inline void porovnejBehy(long kroku, int posunu, int scen, long krokuSceny) {
  std::mt19937_64 g(20270103);
  std::uniform_real_distribution<long double> posun(-1, 1);
  {
    SCOPED_TRACE("start scene");
    EXPECT_EQ(otiskBehu<false>(scena(0.1L, 0), kroku), otiskBehu<true>(scena(0.1L, 0), kroku));
  }
  for (int i = 0; i < posunu; ++i) {
    const long double dx = posun(g) * 1e-3L;
    const long double dy = posun(g) * 1e-3L;
    SCOPED_TRACE(testing::Message() << "offset " << double(dx) << ", " << double(dy));
    EXPECT_EQ(otiskBehu<false>(scena(dx, dy), kroku), otiskBehu<true>(scena(dx, dy), kroku));
  }
  for (int i = 0; i < scen; ++i) {
    const TStul s = nahodnaScena(g);
    SCOPED_TRACE(testing::Message() << "random scene " << i);
    EXPECT_EQ(otiskBehu<false>(s, krokuSceny), otiskBehu<true>(s, krokuSceny));
  }
}

}  // namespace trefomat
