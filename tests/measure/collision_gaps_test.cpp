// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "trefomat/collision_gaps.h"

namespace trefomat {
namespace {

// Head-on along y = 50 the game is periodic: 68 time units from one
// collision to the next, then 204 while each ball runs to its wall and back,
// and so on; the wall bounces between are no collisions. In every type.
template <class F>
void headOnGapsAlternate() {
  const StartHry celem{50, 50, 1, 0, 150, 50, 0, 0};
  const MezerySrazek m = mezerySrazek<F>(celem, 3000);
  ASSERT_GE(m.mezery.size(), 20u);
  for (std::size_t i = 0; i < m.mezery.size(); ++i)
    EXPECT_NEAR(m.mezery[i], i % 2 == 0 ? 68 : 204, 1e-3) << i;
  EXPECT_EQ(m.srazek, static_cast<long long>(m.mezery.size()) + 1);
  EXPECT_GT(m.udalosti, m.srazek);
  ASSERT_TRUE(m.nejdelsi);
  EXPECT_EQ(m.nejdelsi->vy, 0);
  EXPECT_EQ(m.nejdelsi->dy, 0);
}

TEST(CollisionGaps, HeadOnGapsAlternate) {
  headOnGapsAlternate<float>();
  headOnGapsAlternate<double>();
  headOnGapsAlternate<long double>();
}

// Balls in lanes too far apart to touch never collide: no gaps, no longest.
TEST(CollisionGaps, BallsThatNeverMeet) {
  const StartHry odsebe{50, 30, 1, 0, 150, 120, -1, 0};
  const MezerySrazek m = mezerySrazek<double>(odsebe, 5000);
  EXPECT_EQ(m.srazek, 0);
  EXPECT_TRUE(m.mezery.empty());
  EXPECT_FALSE(m.nejdelsi);
  EXPECT_EQ(m.cas, 5000);
}

// The start scene: gaps sum to the time between the first and the last
// collision, and the longest starts where the run says.
TEST(CollisionGaps, StartSceneLongestGap) {
  const MezerySrazek m = mezerySrazek<double>(std::nullopt, 1e6);
  ASSERT_GT(m.mezery.size(), 1000u);
  long double soucet = 0;
  for (double g : m.mezery) soucet += g;
  EXPECT_LT(soucet, 1e6);
  EXPECT_GT(soucet, 1e6 - 10 * *std::max_element(m.mezery.begin(), m.mezery.end()));
  ASSERT_TRUE(m.nejdelsi);
  EXPECT_GT(m.nejdelsi->cas, 0);
  EXPECT_LT(m.nejdelsi->dy, 32.001);
}

// Bins a decade: every gap in the bin whose printed edges hold it, exact
// powers of ten at a bin's lower edge, zeros left out, empty bins kept.
TEST(CollisionGaps, LogarithmicBins) {
  struct Pripad {
    std::vector<double> mezery;
    int naDekadu;
    std::vector<std::size_t> pocty;
    double prvniOd;
  };
  const std::vector<Pripad> pripady{
      {{}, 10, {}, 0},
      {{0, 0}, 10, {}, 0},
      {{10, 99.9, 100}, 1, {2, 1}, 10},
      {{1, 1000}, 1, {1, 0, 0, 1}, 1},
      {{2, 3, 5, 0}, 2, {2, 1}, 1},
  };
  for (const Pripad& p : pripady) {
    const std::vector<TridaMezer> t = tridyMezer(p.mezery, p.naDekadu);
    ASSERT_EQ(t.size(), p.pocty.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
      EXPECT_EQ(t[i].pocet, p.pocty[i]) << i;
      if (i > 0) {
        EXPECT_EQ(t[i].od, t[i - 1].po);
      }
    }
    if (!t.empty()) {
      EXPECT_NEAR(static_cast<double>(t.front().od), p.prvniOd, 1e-12);
    }
  }
}

}  // namespace
}  // namespace trefomat
