// SPDX-License-Identifier: GPL-3.0-or-later
// krok predicts each pair once and only the walls a ball moves towards;
// krokVPlnemPoradi predicts in the full order. Both must leave every stored
// value identical after every step and raise the same fault with the same
// state left behind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "step_order.h"

namespace trefomat {
namespace {

TEST(StepOrder, EveryStoredValueOfEveryStepAsInTheFullOrder) { porovnejBehy(30000, 6, 200, 3000); }

// A scene of two balls of group 0 near the middle of the table, for the fault
// cases to bend.
TStul dveKoule() {
  TStul s;
  s.sirka = 200;
  s.vyska = 100;
  TKoule a;
  a.x = 50, a.y = 50, a.vx = 1, a.r = 16, a.m = 1;
  TKoule b = a;
  b.x = 150, b.vx = 0;
  s.koule = {a, b};
  s.pocet = 2;
  return s;
}

TEST(StepOrder, FaultsAsInTheFullOrder) {
  constexpr float kMax = std::numeric_limits<float>::max();
  const struct {
    const char* name;
    void (*uprav)(TStul&);
    FloatError::Kind kind;
  } cases[] = {
      {"a pair's difference beyond float",
       [](TStul& s) { s.koule[0].x = kMax, s.koule[1].x = -kMax; }, FloatError::Kind::Overflow},
      // On the right wall's contact line and creeping right: that wall's time
      // is 0, the left one's, never used, overflows.
      {"the wall behind a ball", [](TStul& s) { s.koule[0].x = 184, s.koule[0].vx = 0x1p-149f; },
       FloatError::Kind::Overflow},
      {"the wall behind a ball moving up",
       [](TStul& s) { s.koule[0].y = 16, s.koule[0].vx = 0, s.koule[0].vy = -0x1p-149f; },
       FloatError::Kind::Overflow},
      {"a wall ahead of a crawling ball", [](TStul& s) { s.koule[1].vy = 0x1p-149f; },
       FloatError::Kind::Overflow},
      {"a NaN velocity", [](TStul& s) { s.koule[1].vy = std::nanf(""); },
       FloatError::Kind::Invalid},
      {"a massless ball struck", [](TStul& s) { s.koule[0].x = 118, s.koule[1].m = 0; },
       FloatError::Kind::DivisionByZero},
      {"two massless balls", [](TStul& s) { s.koule[0].x = 118, s.koule[0].m = s.koule[1].m = 0; },
       FloatError::Kind::Invalid},
      {"a move beyond float", [](TStul& s) { s.koule[1].vy = 3e38f, s.koule[1].y = 50; },
       FloatError::Kind::Overflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TStul s = dveKoule();
    c.uprav(s);
    Simulace rychle;
    Simulace plne;
    rychle.stul = plne.stul = s;
    std::optional<FloatError::Kind> chybaRychle;
    std::optional<FloatError::Kind> chybaPlne;
    try {
      rychle.krok(1e30f);
    } catch (const FloatError& e) {
      chybaRychle = e.kind();
    }
    try {
      plne.krokVPlnemPoradi(1e30f);
    } catch (const FloatError& e) {
      chybaPlne = e.kind();
    }
    EXPECT_EQ(chybaPlne, c.kind);
    EXPECT_EQ(chybaRychle, chybaPlne);
    Otisk a;
    Otisk b;
    a.pridej(rychle.stul);
    b.pridej(plne.stul);
    EXPECT_EQ(a.h, b.h);
  }
}

}  // namespace
}  // namespace trefomat
