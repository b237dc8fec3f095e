// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "trefomat/core.h"
#include "trefomat/first_game.h"
#include "trefomat/lyapunov.h"
#include "trefomat/spectrum.h"
#include "trefomat/tangent_dynamics.h"

namespace trefomat {
namespace {

using L = long double;

// Off the invariant surface of the start scene: every exponent is generic.
const StartHry kNaklonenyStart = {50, 50, std::cos(0.1L), std::sin(0.1L), 150, 60, 0, 0};

template <class F>
void dojdi(Kulecnik<F>& sim, F cil) {
  while (sim.stul.cas < cil) sim.krokNejvyseDo(cil);
}

L& slozka(Stul<L>& s, int k) {
  Koule<L>& b = s.koule[k / 4];
  L* hodnoty[4] = {&b.x, &b.y, &b.vx, &b.vy};
  return *hodnoty[k % 4];
}

// The carried deviations are the derivative of the state at t1 by the state at
// t0: each column against central differences of two perturbed copies.
void porovnejSDiferencemi(const Stul<L>& zacatek, L t1) {
  TecnaDynamika<L> td(zacatek);
  while (td.sim.stul.cas < t1) td.krok(t1);
  const L eps = 1e-7L;
  for (int k = 0; k < 8; ++k) {
    Kulecnik<L> plus;
    Kulecnik<L> minus;
    plus.stul = minus.stul = zacatek;
    slozka(plus.stul, k) += eps;
    slozka(minus.stul, k) -= eps;
    dojdi(plus, t1);
    dojdi(minus, t1);
    for (int i = 0; i < 8; ++i) {
      const L diference = (slozka(plus.stul, i) - slozka(minus.stul, i)) / (2 * eps);
      EXPECT_NEAR(double(td.odchylky(i, k)), double(diference),
                  1e-5 * (1 + std::fabs(double(diference))))
          << "d state " << i << " / d start " << k << " from time " << double(zacatek.cas);
    }
  }
}

// Windows of ten time units around the first ball collisions and wall bounces
// of the tilted start, each checked from five units before the event.
TEST(TangentDynamics, MatchesFiniteDifferencesAcrossRealEvents) {
  TecnaDynamika<L> td(prvniHra<L>(kNaklonenyStart));
  int srazek = 0;
  int odrazu = 0;
  std::vector<L> okna;
  for (L t = 0; (srazek < 4 || odrazu < 4) && t < 5000; t += 1) {
    const Udalost u = td.krok(t);
    if (!(u == Udalost::Srazka && srazek++ < 4) && !(u == Udalost::Stena && odrazu++ < 4)) continue;
    if (td.sim.stul.cas >= 5) okna.push_back(td.sim.stul.cas - 5);
  }
  ASSERT_EQ(okna.size(), 8u);
  for (L t0 : okna) {
    Kulecnik<L> ref;
    ref.stul = prvniHra<L>(kNaklonenyStart);
    dojdi(ref, t0);
    porovnejSDiferencemi(ref.stul, t0 + 10);
  }
}

// Rolling head-on along one line: the motion along it is no chaos, but the
// line is unstable across it.
const StartHry kCelnyStart = {50, 50, 1, 0, 150, 50, 0, 0};

TEST(Spectrum, ConjugatePairsSumToZeroEverCloser) {
  for (L cas : {1e4L, 1e5L, 1e6L}) {
    const Spektrum s = spektrum(prvniHra<double>(kNaklonenyStart), {cas});
    EXPECT_LT(s.parovySoucetMax, 100 / cas) << "time " << double(cas);
    EXPECT_EQ(s.cas, cas);
  }
}

// A basis along the motion would show the largest exponent only once
// rounding had grown to size one, after thousands of time units; from a random
// basis after the transient even short runs give the long run's exponents, in
// order, with pairs that cancel from the first block on.
TEST(Spectrum, ShortRunsGiveTheLongRunsExponents) {
  for (const StartHry& start : {vychoziStartHry(), kNaklonenyStart}) {
    const Spektrum dlouhy = spektrum(prvniHra<double>(start), {1e7});
    for (L cas : {3000.0L, 1e4L}) {
      const Spektrum s = spektrum(prvniHra<double>(start), {cas});
      const std::string kde = "start (" + std::to_string(double(start[2])) + ", " +
                              std::to_string(double(start[3])) + "), time " +
                              std::to_string(double(cas));
      for (int i = 0; i + 1 < 8; ++i) EXPECT_GE(s.lambda[i], s.lambda[i + 1]) << kde;
      EXPECT_NEAR(double(s.lambda[0]), double(dlouhy.lambda[0]),
                  3 * std::hypot(double(s.chyba[0]), double(dlouhy.chyba[0])))
          << kde;
      EXPECT_GT(s.lambda[0], 3 * s.chyba[0]) << kde;
      // From the unit vectors (lambda_1 + lambda_8) T stayed near -46 at every
      // length.
      EXPECT_LT(s.parovySoucetMax, 1 / cas) << kde;
      ASSERT_EQ(s.bloky.size(), 20u);
      for (const BlokSpektra& b : s.bloky) {
        for (int i = 0; i < 4; ++i)
          EXPECT_LT(std::fabs(b.lambda[i] + b.lambda[7 - i]), 10 / cas)
              << kde << ", block from " << double(b.od) << ", pair " << i + 1;
      }
      EXPECT_EQ(s.cas, cas);
      EXPECT_EQ(s.prechod, kVychoziPrechod);
    }
  }
}

// The exponents are sorted before they are paired: the head-on line's
// instability across it comes first, and its partner cancels it.
TEST(Spectrum, HeadOnStartLargestFirstAndPaired) {
  const Spektrum s = spektrum(prvniHra<double>(kCelnyStart), {1e6});
  EXPECT_GT(s.lambda[0], 0.01L);
  EXPECT_GT(s.lambda[0], 10 * s.chyba[0]);
  for (int i = 0; i + 1 < 8; ++i) EXPECT_GE(s.lambda[i], s.lambda[i + 1]);
  EXPECT_LT(s.parovySoucetMax, 1e-4L);
  EXPECT_NEAR(double(s.ks), double(s.lambda[0]), 1e-4);
}

// The seed draws the basis: another seed, another run of the same exponents.
TEST(Spectrum, SeedDrawsTheBasis) {
  const Spektrum a = spektrum(prvniHra<double>(), {1e5});
  const Spektrum b = spektrum(prvniHra<double>(), {1e5});
  NastaveniSpektra jiny{1e5};
  jiny.seed = 2;
  const Spektrum c = spektrum(prvniHra<double>(), jiny);
  EXPECT_EQ(a.lambda, b.lambda);
  EXPECT_NE(a.lambda, c.lambda);
  EXPECT_NEAR(double(a.lambda[0]), double(c.lambda[0]),
              4 * std::hypot(double(a.chyba[0]), double(c.chyba[0])));
}

// Two balls that never meet bounce between the walls: paths only shear apart.
TEST(Spectrum, AllNearZeroWithoutChaos) {
  const Spektrum s = spektrum(prvniHra<double>(StartHry{50, 20, 1, 0, 120, 80, -0.6L, 0}), {1e5});
  EXPECT_EQ(s.srazek, 0);
  for (L l : s.lambda) EXPECT_LT(std::fabs(l), 2e-4L);
}

// The largest exponent is the two-copy method's, within their errors, in both
// precisions.
TEST(Spectrum, LargestAgreesWithTheTwoCopyEstimate) {
  const Lyapunov dve = lyapunov(prvniHra<double>(kNaklonenyStart), {10, 1e6, 1e-8});
  for (const Spektrum& s : {spektrum(prvniHra<double>(kNaklonenyStart), {1e6}),
                            spektrum(prvniHra<L>(kNaklonenyStart), {1e6})}) {
    EXPECT_NEAR(double(s.lambda[0]), double(dve.lambda),
                3 * std::hypot(double(s.chyba[0]), double(dve.chyba)));
    EXPECT_GT(s.lambda[2], 10 * s.chyba[2]);  // three positive off the surface
    EXPECT_NEAR(double(s.ks), double(s.lambda[0] + s.lambda[1] + s.lambda[2]), 1e-5);
  }
}

}  // namespace
}  // namespace trefomat
