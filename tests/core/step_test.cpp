// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "trefomat/core.h"
#include "trefomat/run.h"

namespace trefomat {
namespace {

struct Recorder {
  std::vector<std::string> messages;
  Hlasic hlasic() {
    return [this](const std::string& m) { messages.push_back(m); };
  }
};

TEST(Step, FirstEventsFromTheInitialScene) {
  Simulace sim;
  sim.postavScenu();
  const struct {
    double cas;
    int owner;
    int partner;
  } expected[] = {
      {69.5026, 2, 3}, {69.6026, 0, 1}, {107.18, 3, kStenaPrava}, {107.28, 1, kStenaPrava}};
  for (const auto& e : expected) {
    sim.krok(kCilKroku);
    EXPECT_NEAR(sim.stul.cas, e.cas, 0.005);
    EXPECT_EQ(sim.stul.koule[e.owner].partner, e.partner);
    for (const TKoule& k : sim.stul.koule) EXPECT_EQ(k.tUdalosti, kZadnaUdalost);
    if (&e == &expected[0]) {
      EXPECT_EQ(cisloText(sim.fEnergie(), Oddelovac{}), "1");
    }
    if (&e == &expected[1]) {
      EXPECT_EQ(cisloText(sim.fEnergie(), Oddelovac{}), "1.00000011920929");
    }
  }
}

TEST(Step, TheStepReturnsTheDataLine) {
  Simulace sim;
  sim.postavScenu();
  const std::string line = fKrok(sim, kCilKroku, Oddelovac{});
  EXPECT_EQ(line, datovyRadek(sim.stul, Oddelovac{}));
  EXPECT_EQ(line.substr(0, 8), "69.50263");
  EXPECT_EQ(pocetTabulatoru(line), 8u);
}

TEST(Step, GoesToTheTargetWhenNoEventComesFirst) {
  Simulace sim;
  sim.postavScenu();
  sim.krok(10);
  EXPECT_EQ(sim.stul.cas, 10.0f);
  EXPECT_EQ(sim.stul.koule[0].x, 60.0f);
  EXPECT_EQ(sim.stul.koule[2].x, static_cast<float>(10.0L + 50.1f));
  EXPECT_EQ(sim.stul.koule[0].vx, 1.0f);
  EXPECT_EQ(sim.stul.koule[1].x, 150.0f);

  // All at rest: straight to the target.
  for (TKoule& k : sim.stul.koule) k.vx = k.vy = 0;
  sim.krok(500);
  EXPECT_EQ(sim.stul.cas, 500.0f);
}

TEST(Step, AnEventWithinOneUnitPastTheTargetIsTaken) {
  Simulace sim;
  sim.postavScenu();
  // Ball 2 touches ball 3 at about 69.5026.
  sim.krok(69.0f);
  EXPECT_NEAR(sim.stul.cas, 69.5026, 1e-4);
  Simulace far;
  far.postavScenu();
  far.krok(68.5f);
  EXPECT_EQ(far.stul.cas, 68.5f);
}

TEST(Step, DiagnosticsCarryOn) {
  Recorder rec;
  Simulace sim(rec.hlasic());
  sim.postavScenu();

  sim.stul.koule[0].partner = 7;
  const float vx = sim.stul.koule[0].vx;
  sim.fOdraz(0);
  EXPECT_EQ(sim.stul.koule[0].vx, vx);

  // Far apart: reported, and the exchange still happens.
  sim.fHybnosti(0, 1);
  EXPECT_NE(sim.stul.koule[1].vx, 0.0f);

  // Equal indices: reported, then the division by d = 0 ends the operation.
  EXPECT_THROW(sim.fHybnosti(2, 2), FloatError);

  const std::vector<std::string> expected = {"chyba: f-ce fOdraz",
                                             "chyba: f-ce fHybnosti; koule jsou podezřele daleko",
                                             "chyba: f-ce fHybnosti; 2"};
  EXPECT_EQ(rec.messages, expected);
}

TEST(Step, HugeValuesEndInTheProgramsError) {
  Simulace sim;
  sim.postavScenu();
  sim.stul.koule[0].vx = 3e38f;
  // The walls' candidates are fine, the move overflows float.
  EXPECT_THROW(sim.krok(1e30f), FloatError);
}

// The prediction rules as first written, with a candidate accepted whenever
// it is positive: a ball a hair beyond a contact line is reflected twice and
// leaves the table. Every value is worked out in long double and stored as
// float, as the model does: the narrowing is the point.
// NOLINTBEGIN(bugprone-narrowing-conversions)
void krokBezOchrany(Simulace& sim, float cil) {
  using L = long double;
  TStul& s = sim.stul;
  auto zaznamenej = [](TKoule& k, float t, int p) {
    if (k.tUdalosti > t) k.tUdalosti = t, k.partner = p;
  };
  for (int i = 0; i < s.pocet; ++i) {
    for (int j = 0; j < s.pocet; ++j) {
      if (i == j || s.koule[i].skupina != s.koule[j].skupina) continue;
      TKoule& a = s.koule[i];
      TKoule& b = s.koule[j];
      const float R = L(a.r) + b.r;
      const float dx = L(a.x) - b.x;
      const float dy = L(a.y) - b.y;
      const float dvx = L(a.vx) - b.vx;
      const float dvy = L(a.vy) - b.vy;
      const float vv = L(dvx) * dvx + L(dvy) * dvy;
      const L c = L(dy) * dvx - L(dx) * dvy;
      const float disc = L(R) * R * vv - c * c;
      if (disc < 0 || vv == 0) continue;
      const float t = (-(L(dx) * dvx + L(dy) * dvy) - std::sqrt(L(disc))) / vv;
      if (!(t > 0)) continue;
      zaznamenej(a, t, j);
      zaznamenej(b, t, i);
    }
  }
  for (TKoule& k : s.koule) {
    const float t[4] = {k.vx != 0 ? float((L(s.sirka) - k.r - k.x) / k.vx) : 1e9f,
                        k.vy != 0 ? float((L(s.vyska) - k.r - k.y) / k.vy) : 1e9f,
                        k.vx != 0 ? float((L(k.r) - k.x) / k.vx) : 1e9f,
                        k.vy != 0 ? float((L(k.r) - k.y) / k.vy) : 1e9f};
    for (int w = 0; w < 4; ++w) {
      if (t[w] > 0) zaznamenej(k, t[w], -1 - w);
    }
  }
  float tmin = 1e9f;
  int k = -1;
  for (int i = 0; i < s.pocet; ++i) {
    if (tmin > s.koule[i].tUdalosti) tmin = s.koule[i].tUdalosti, k = i;
  }
  if (k >= 0 && L(s.cas) + tmin < L(cil) + 1) {
    s.cas = L(s.cas) + tmin;
    for (int i = 0; i < s.pocet; ++i) sim.fPosun(i, tmin);
    if (s.koule[k].partner >= 0) {
      sim.fHybnosti(k, s.koule[k].partner);
    } else {
      sim.fOdraz(k);
    }
  } else {
    const float dt = L(cil) - s.cas;
    for (int i = 0; i < s.pocet; ++i) sim.fPosun(i, dt);
    s.cas = cil;
  }
  for (TKoule& b : s.koule) b.tUdalosti = 1e9f;
}
// NOLINTEND(bugprone-narrowing-conversions)

bool onTable(const TStul& s, float slack) {
  return std::ranges::all_of(s.koule, [&](const TKoule& k) {
    return k.x >= k.r - slack && k.x <= s.sirka - k.r + slack && k.y >= k.r - slack &&
           k.y <= s.vyska - k.r + slack;
  });
}

TEST(Step, GuardsChangeNothingBeforeTheFirstEscapeAndKeepBallsOnTheTable) {
  Simulace guarded;
  Simulace original;
  guarded.postavScenu();
  original.postavScenu();
  int lines = 0;
  while (original.stul.cas <= 290) {
    ASSERT_EQ(fKrok(guarded, kCilKroku, Oddelovac{}),
              (krokBezOchrany(original, kCilKroku), datovyRadek(original.stul, Oddelovac{})));
    ++lines;
  }
  EXPECT_GE(lines, 9);
  // Without the guards ball 3 leaves through the wall x = 0 at about 293.36.
  while (original.stul.cas < 300) krokBezOchrany(original, kCilKroku);
  EXPECT_LT(original.stul.koule[3].x, 15.0f);
  EXPECT_LT(original.stul.koule[3].vx, 0.0f);
  while (guarded.stul.cas < 300) guarded.krok(kCilKroku);
  EXPECT_TRUE(onTable(guarded.stul, 1e-3f));
}

TEST(Step, LongRunStaysOnTheTableAndKeepsItsEnergy) {
  Simulace sim;
  sim.postavScenu();
  float cil = cilPoStisku(0);
  float worst = 0;
  for (int t = 0; t < 20000; ++t) {
    tik(sim, cil, [] {});
    for (const TKoule& k : sim.stul.koule) {
      worst = std::max({worst, k.r - k.x, k.x - (sim.stul.sirka - k.r), k.r - k.y,
                        k.y - (sim.stul.vyska - k.r)});
    }
  }
  // A few units in the last place of coordinates near 200.
  EXPECT_LE(worst, 1e-4f);
  EXPECT_NEAR(sim.fEnergie(), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace trefomat
