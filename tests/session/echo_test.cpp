// SPDX-License-Identifier: GPL-3.0-or-later
// The reversal of time: exact where no time passes, a return within the
// rounding after a short echo and none after a long one in float, and the
// mirrored time never passed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Before session.ipp, whose templates store long doubles as Cislice.
#include "trefomat/digits.h"
// Then the session's templates.
#include "session.ipp"

namespace trefomat {
namespace {

template <class F>
class Echo : public ::testing::Test {
 protected:
  // Digits beyond long double's, so that a fault the hardware types hide in
  // their sign bits would show in the number of any digits.
  NastaveniCislic cislice_{30};
};

using Presnosti = ::testing::Types<float, double, long double, Cislice>;
TYPED_TEST_SUITE(Echo, Presnosti);

template <class F>
bool stejneBity(const F& a, const F& b) {
  if constexpr (std::is_floating_point_v<F>) {
    return a == b && std::signbit(a) == std::signbit(b);
  } else {
    return a == b;
  }
}

// Reversing with no time since the leg began comes back at once, to the
// start bit for bit; reversing twice restores the velocities bit for bit,
// so that the run goes on as one never reversed.
TYPED_TEST(Echo, ReversingWithoutTimeIsExact) {
  using F = TypeParam;
  for (int tiku : {0, 37}) {
    SCOPED_TRACE(tiku);
    Relace<F> r;
    Relace<F> bezObratu;
    std::string log;
    std::string logBez;
    Vystupy<F> v;
    v.radekLogu = [&log](std::string_view radek) { (log += radek) += '\n'; };
    r.nastavVystupy(std::move(v));
    Vystupy<F> vBez;
    vBez.radekLogu = [&logBez](std::string_view radek) { (logBez += radek) += '\n'; };
    bezObratu.nastavVystupy(std::move(vBez));
    for (Relace<F>* x : {&r, &bezObratu}) {
      x->znovu();
      x->stisk();
      for (int t = 0; t < tiku; ++t) x->tikni();
    }
    const Stul<F> pred = r.sim.stul;

    r.obrat();
    ASSERT_EQ(r.ozvenaBezi(), tiku > 0);
    for (std::size_t i = 0; i < pred.koule.size(); ++i) {
      EXPECT_TRUE(stejneBity(r.sim.stul.koule[i].vx, F(-pred.koule[i].vx)));
      EXPECT_TRUE(stejneBity(r.sim.stul.koule[i].vy, F(-pred.koule[i].vy)));
    }
    if (tiku == 0) {
      ASSERT_TRUE(r.navrat());
      EXPECT_EQ(r.navrat()->vzdalenost[0], 0);
      EXPECT_EQ(r.navrat()->vzdalenost[1], 0);
    } else {
      // The second reversal mirrors the leg since the first: none.
      r.obrat();
      ASSERT_TRUE(r.navrat());
      EXPECT_FALSE(r.ozvenaBezi());
      EXPECT_EQ(r.navrat()->vzdalenost[0], 0);
    }
    EXPECT_FALSE(r.bezi());
    for (std::size_t i = 0; i < pred.koule.size(); ++i) {
      EXPECT_TRUE(stejneBity(r.sim.stul.koule[i].x, pred.koule[i].x));
      EXPECT_TRUE(stejneBity(r.sim.stul.koule[i].y, pred.koule[i].y));
    }
    if (tiku > 0) {
      r.prepni();
      for (int t = 0; t < 10; ++t) {
        r.tikni();
        bezObratu.tikni();
      }
      EXPECT_EQ(log, logBez);
    }
  }
}

struct Echo1 {
  int tiku;  // of the forward leg, after one press
  float pod;
  float nad;
};

// A short echo comes back within its rounding in every precision, exactly at
// the mirrored time, which no step passed; a long one (8000 time units) does
// not in float, 5000 do in 30 digits and 2000 still do in double.
TYPED_TEST(Echo, ComesBackAtTheMirroredTime) {
  using F = TypeParam;
  const Echo1 dlouha = std::is_same_v<F, float>     ? Echo1{800, 1e9f, 10}
                       : std::is_same_v<F, Cislice> ? Echo1{500, 0.01f, 0}
                                                    : Echo1{200, 0.01f, 0};
  for (const Echo1& e : {Echo1{20, 0.01f, 0}, dlouha}) {
    SCOPED_TRACE(e.tiku);
    Relace<F> r;
    int navratu = 0;
    F nejpozdeji = 0;
    Vystupy<F> v;
    v.polohy = [&nejpozdeji](const Stul<F>& s) {
      if (s.cas > nejpozdeji) nejpozdeji = s.cas;
    };
    v.navrat = [&navratu](const Navrat<F>&) { ++navratu; };
    r.nastavVystupy(std::move(v));
    r.znovu();
    const Stul<F> start = r.sim.stul;
    r.stisk();
    for (int t = 0; t < e.tiku; ++t) r.tikni();
    const F casObratu = r.sim.stul.cas;
    r.obrat();
    ASSERT_TRUE(r.ozvena());
    EXPECT_EQ(r.ozvena()->casObratu, casObratu);
    EXPECT_EQ(r.ozvena()->casNavratu, F(casObratu + casObratu));
    EXPECT_EQ(r.ozvena()->start.koule[0].x, start.koule[0].x);
    EXPECT_EQ(*r.zbyvaDoNavratu(), casObratu);
    nejpozdeji = 0;
    int tikuZpet = 0;
    while (r.bezi() && tikuZpet < e.tiku + 2) {
      r.tikni();
      ++tikuZpet;
    }
    ASSERT_TRUE(r.navrat());
    EXPECT_EQ(navratu, 1);
    EXPECT_FALSE(r.ozvenaBezi());
    EXPECT_FALSE(r.zbyvaDoNavratu());
    EXPECT_EQ(r.sim.stul.cas, F(casObratu + casObratu));
    EXPECT_EQ(r.navrat()->cas, r.sim.stul.cas);
    EXPECT_EQ(nejpozdeji, r.sim.stul.cas);
    // The forward leg's ticks again, give or take the last one's part.
    EXPECT_GE(tikuZpet, e.tiku);
    for (int g = 0; g < 2; ++g) {
      EXPECT_LT(r.navrat()->vzdalenost[g], F(e.pod)) << g;
      EXPECT_GE(r.navrat()->vzdalenost[g], F(e.nad)) << g;
    }
  }
}

// The event step of an echo stops at the mirrored time too, and a reversal
// in an echo mirrors the time since the first.
TEST(Echo, StepsAndASecondReversalMirrorTheirOwnLeg) {
  Relace<float> r;
  r.znovu();
  r.stisk();
  for (int t = 0; t < 10; ++t) r.tikni();
  const float prvni = r.sim.stul.cas;
  r.obrat();
  const Stul<float> poPrvnim = r.sim.stul;
  for (int t = 0; t < 4; ++t) r.tikni();
  const Stul<float> priObratu = r.sim.stul;
  r.obrat();
  ASSERT_TRUE(r.ozvena());
  EXPECT_EQ(r.ozvena()->start.cas, prvni);
  EXPECT_EQ(r.ozvena()->start.koule[1].x, poPrvnim.koule[1].x);
  EXPECT_EQ(r.ozvena()->start.koule[1].vx, poPrvnim.koule[1].vx);
  EXPECT_EQ(r.ozvena()->casNavratu, priObratu.cas + (priObratu.cas - prvni));
  for (int k = 0; k < 1000 && r.ozvenaBezi(); ++k) r.krok();
  ASSERT_TRUE(r.navrat());
  EXPECT_EQ(r.sim.stul.cas, priObratu.cas + (priObratu.cas - prvni));
  EXPECT_LT(r.navrat()->vzdalenost[0], 0.01f);
  r.znovu();
  EXPECT_FALSE(r.navrat());
}

}  // namespace
}  // namespace trefomat
