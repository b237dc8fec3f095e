// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "trefomat/core.h"
#include "trefomat/first_game.h"
#include "trefomat/lyapunov.h"
#include "trefomat/spectrum.h"

namespace trefomat {
namespace {

// An event loop of its own, in plain double precision: two equal elastic
// balls of radius 16 on the 200 by 100 table. It shares no code with the core,
// so that the core's estimate is checked against an independent one.
struct Ball {
  double x, y, vx, vy;
};
using State = std::array<Ball, 2>;
constexpr double kW = 200, kH = 100, kR = 16;

void advance(State& s, double dt) {
  for (;;) {
    double t = dt;
    int wall = -1;
    int ball = -1;
    for (int i = 0; i < 2; ++i) {
      const Ball& b = s[i];
      const double cand[4] = {
          b.vx > 0 ? (kW - kR - b.x) / b.vx : INFINITY, b.vx < 0 ? (kR - b.x) / b.vx : INFINITY,
          b.vy > 0 ? (kH - kR - b.y) / b.vy : INFINITY, b.vy < 0 ? (kR - b.y) / b.vy : INFINITY};
      for (int w = 0; w < 4; ++w) {
        if (std::max(cand[w], 0.0) < t) t = std::max(cand[w], 0.0), wall = w, ball = i;
      }
    }
    const double dx = s[0].x - s[1].x;
    const double dy = s[0].y - s[1].y;
    const double dvx = s[0].vx - s[1].vx;
    const double dvy = s[0].vy - s[1].vy;
    const double b = dx * dvx + dy * dvy;
    const double vv = dvx * dvx + dvy * dvy;
    const double disc = b * b - vv * (dx * dx + dy * dy - 4 * kR * kR);
    bool pair = false;
    if (b < 0 && disc >= 0) {
      const double tc = std::max((-b - std::sqrt(disc)) / vv, 0.0);
      if (tc < t) t = tc, pair = true;
    }
    for (Ball& q : s) q.x += q.vx * t, q.y += q.vy * t;
    dt -= t;
    if (pair) {
      const double d = std::hypot(s[0].x - s[1].x, s[0].y - s[1].y);
      const double nx = (s[0].x - s[1].x) / d;
      const double ny = (s[0].y - s[1].y) / d;
      const double p = (s[0].vx - s[1].vx) * nx + (s[0].vy - s[1].vy) * ny;
      s[0].vx -= p * nx, s[0].vy -= p * ny, s[1].vx += p * nx, s[1].vy += p * ny;
    } else if (ball >= 0 && t < dt + t) {
      (wall < 2 ? s[ball].vx : s[ball].vy) *= -1;
    } else {
      return;
    }
  }
}

double referenceLambda(double delta0, double tau, double total) {
  State ref = {Ball{50, 50, 1, 0}, Ball{150, 60, 0, 0}};
  State comp = ref;
  const double e = delta0 / std::sqrt(8.0);
  for (Ball& b : comp) b.x += e, b.y += e, b.vx += e, b.vy += e;
  double sum = 0;
  const long intervals = std::lround(total / tau);
  for (long k = 0; k < intervals; ++k) {
    advance(ref, tau);
    advance(comp, tau);
    std::array<double, 8> d;
    double n2 = 0;
    for (std::size_t i = 0; i < 2; ++i) {
      d[4 * i] = comp[i].x - ref[i].x, d[4 * i + 1] = comp[i].y - ref[i].y;
      d[4 * i + 2] = comp[i].vx - ref[i].vx, d[4 * i + 3] = comp[i].vy - ref[i].vy;
    }
    for (double v : d) n2 += v * v;
    const double n = std::sqrt(n2);
    sum += std::log(n / delta0);
    for (std::size_t i = 0; i < 2; ++i) {
      comp[i] = {ref[i].x + d[4 * i] * delta0 / n, ref[i].y + d[4 * i + 1] * delta0 / n,
                 ref[i].vx + d[4 * i + 2] * delta0 / n, ref[i].vy + d[4 * i + 3] * delta0 / n};
    }
  }
  return sum / total;
}

template <class F>
Stul<F> firstGame() {
  Kulecnik<F> sim;
  sim.postavScenu();
  sim.stul.koule.resize(2);
  sim.stul.pocet = 2;
  return sim.stul;
}

TEST(Lyapunov, AgreesWithAnIndependentEventLoop) {
  const NastaveniLyapunova n{10, 1e6, 1e-8};
  const Lyapunov l = lyapunov(firstGame<double>(), n);
  const double reference = referenceLambda(1e-8, 10, 1e6);
  EXPECT_NEAR(static_cast<double>(l.lambda), reference, 0.05 * reference);
  // A little below 0.01 per time unit: the games part by a factor e in about
  // a hundred time units.
  EXPECT_GT(l.lambda, 0.005L);
  EXPECT_LT(l.lambda, 0.0125L);
  EXPECT_LT(l.chyba, 0.05L * l.lambda);
  EXPECT_NEAR(static_cast<double>(l.casDoZdvojeni * l.lambda), std::log(2.0), 1e-12);
  EXPECT_EQ(l.cas, 1e6L);
  EXPECT_GT(l.udalosti, 1000);
}

// Every precision sees the same exponent, within its statistical error.
TEST(Lyapunov, EachPrecisionAgrees) {
  const NastaveniLyapunova n{10, 3e5};
  const long double d = lyapunov(firstGame<double>(), n).lambda;
  for (long double l :
       {lyapunov(firstGame<float>(), n).lambda, lyapunov(firstGame<long double>(), n).lambda}) {
    EXPECT_NEAR(static_cast<double>(l), static_cast<double>(d), 0.1 * static_cast<double>(d));
  }
}

// One ball between walls is no chaos: nearby paths only drift apart linearly.
TEST(Lyapunov, NearZeroWithoutChaos) {
  Stul<double> jedna = firstGame<double>();
  jedna.koule.resize(1);
  jedna.pocet = 1;
  jedna.koule[0].vy = 0.37;
  const Lyapunov l = lyapunov(jedna, {10, 2e5, 1e-8});
  EXPECT_LT(std::fabs(static_cast<double>(l.lambda)), 2e-4);
}

// Balls rolling head-on along one line: a companion shifted alike in every
// coordinate stays on the line and never sees the instability across it; a
// generic one sees what the spectrum's largest exponent says, in every
// precision, single included, whose run must not overflow.
TEST(Lyapunov, HeadOnStartSeesTheInstabilityAcrossTheLine) {
  const StartHry celny = {50, 50, 1, 0, 150, 50, 0, 0};
  const Spektrum s = spektrum(prvniHra<double>(celny), {1e6});
  const NastaveniLyapunova n{10, 1e6};
  for (const Lyapunov& l :
       {lyapunov(prvniHra<float>(celny), n), lyapunov(prvniHra<double>(celny), n),
        lyapunov(prvniHra<long double>(celny), n)}) {
    EXPECT_NEAR(double(l.lambda), double(s.lambda[0]),
                3 * std::hypot(double(l.chyba), double(s.chyba[0])));
  }
}

// The batch tool bounds its work by the events miraUdalosti expects: the
// events the reference copy counts stay near it for slow and fast, straight
// and tilted starts, as the time a run takes scales with the balls' speed.
TEST(Lyapunov, EventsFollowTheEstimateOfTheirRate) {
  const StartHry starts[] = {vychoziStartHry(),
                             {50, 50, 1, 0, 150, 50, 0, 0},
                             {50, 50, 0.995, 0.0998, 150, 60, 0, 0},
                             {50, 50, 60, 80, 150, 60, 0, 0},
                             {50, 50, 0.01, 0, 150, 60, 0, 0.02}};
  for (const StartHry& s : starts) {
    const long double cas = 2e5L / rychlostHry(s);
    const Lyapunov l = lyapunov(prvniHra<double>(s), {cas / 100, cas, 1e-8, 2});
    const long double podil = static_cast<long double>(l.udalosti) / (miraUdalosti(s) * cas);
    EXPECT_GT(podil, 0.5L) << "vx1 " << s[2];
    EXPECT_LT(podil, 1.5L) << "vx1 " << s[2];
  }
}

TEST(Lyapunov, BlocksAddUpToTheWholeAndOneHasNoError) {
  const Lyapunov l = lyapunov(firstGame<double>(), {10, 1e4, 1e-8, 5});
  ASSERT_EQ(l.bloky.size(), 5u);
  long double soucet = 0;
  for (std::size_t b = 0; b < l.bloky.size(); ++b) {
    EXPECT_EQ(l.bloky[b].od, b == 0 ? 0 : l.bloky[b - 1].po);
    soucet += l.bloky[b].lambda * (l.bloky[b].po - l.bloky[b].od);
  }
  EXPECT_EQ(l.bloky.back().po, 1e4L);
  EXPECT_NEAR(double(soucet / 1e4L), double(l.lambda), 1e-12);
  EXPECT_TRUE(std::isnan(lyapunov(firstGame<double>(), {10, 10, 1e-8}).chyba));
}

TEST(Lyapunov, ReportsProgressUpToTheWhole) {
  double last = 0;
  int calls = 0;
  lyapunov(firstGame<double>(), {10, 1000, 1e-8}, [&](double share) {
    EXPECT_GT(share, last);
    last = share;
    ++calls;
  });
  EXPECT_EQ(calls, 100);
  EXPECT_EQ(last, 1.0);
}

}  // namespace
}  // namespace trefomat
