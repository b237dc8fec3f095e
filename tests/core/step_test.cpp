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

// Columns of touching balls of one group as tall as the table, a ball at each
// wall: the momentum along the column used to run between the walls through
// gaps of a unit in the last place, a contact every 5e-7 of the clock or, with
// no gap, without the clock moving, and the tick never reached its target.
// The first case is the scene fuzz/core_fuzzer.cpp found.
TEST(Step, ATickEndsWhenAColumnOfBallsIsWedgedAcrossTheTable) {
  struct Column {
    const char* name;
    float r;
    float height;
    int balls;
    float vyTop;  // of the ball at y = r; the others move only along the walls
    bool transposed;
  };
  const Column columns[] = {
      {"found by the fuzzer", 0x1.402252p+2f, 0x1.402252p+4f, 2, -2, false},
      {"the same across the width", 0x1.402252p+2f, 0x1.402252p+4f, 2, -2, true},
      {"three balls, no gap", 5, 30, 3, 3, false},
      {"three balls across the width", 5, 30, 3, 3, true},
  };
  struct Endless {};
  for (const Column& c : columns) {
    SCOPED_TRACE(c.name);
    Simulace sim;
    TStul& s = sim.stul;
    s.sirka = 200;
    s.vyska = c.height;
    auto add = [&](float x, float y, float vx, float vy, int group) {
      TKoule k;
      k.x = x, k.y = y, k.vx = vx, k.vy = vy, k.r = c.r, k.m = 0x1.4811ep-7f, k.skupina = group;
      s.koule.push_back(k);
    };
    // A ball of the other group, which the column passes through.
    add(0x1.1f9382p+7f, 0x1.e0337cp+3f, 0, 0, 1);
    const float x = 0x1.85feeep+7f;
    add(x, c.r, -2, c.vyTop, 0);
    for (int i = 1; i < c.balls; ++i) add(x, c.r + static_cast<float>(2 * i) * c.r, -2, 0, 0);
    // The bottom ball against the right wall as well.
    s.koule.back().vx = 2;
    if (c.transposed) {
      std::swap(s.sirka, s.vyska);
      for (TKoule& k : s.koule) std::swap(k.x, k.y), std::swap(k.vx, k.vy);
    }
    s.pocet = static_cast<int>(s.koule.size());

    float cil = cilPoStisku(s.cas);
    long events = 0;
    try {
      for (int t = 0; t < 3; ++t) {
        tik(sim, cil, [&] {
          if (++events > 1000) throw Endless{};
          EXPECT_TRUE(onTable(s, 1e-4f));
        });
        ASSERT_EQ(s.cas, cil);
      }
    } catch (const Endless&) {
      ADD_FAILURE() << "more than 1000 events before the clock reached " << cil;
      continue;
    }
    EXPECT_TRUE(onTable(s, 1e-4f));
    for (std::size_t i = 1; i < s.koule.size(); ++i) {
      for (std::size_t j = i + 1; j < s.koule.size(); ++j) {
        const TKoule& a = s.koule[i];
        const TKoule& b = s.koule[j];
        EXPECT_GE(std::hypot(double(a.x) - b.x, double(a.y) - b.y), double(a.r) + b.r - 1e-4);
      }
    }
    // The column moves on along the walls.
    for (std::size_t i = 1; i < s.koule.size(); ++i) {
      EXPECT_NE(c.transposed ? s.koule[i].y : s.koule[i].x, x);
    }
  }
}

}  // namespace
}  // namespace trefomat
