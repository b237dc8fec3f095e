// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trefomat/run.h"

namespace trefomat {
namespace {

// Exercises the tick that a timed run repeats: a clock reading is turned into a first target, and
// tik then moves the target on (from 1 to 11 on the first tick), steps the simulation towards it
// and calls back for steps that end before it. The simulation and the target are both carried from
// one tick to the next, so they must be set up together before the first.
TEST(Run, TargetAfterAPress) {
  // These pairs fit rounding to the nearest integer, halves to even, plus one: 35.5 and 36.5 both
  // round to 36 and give 37.
  const struct {
    float cas, cil;
  } cases[] = {{0, 1}, {35.5f, 37}, {36.5f, 37}, {36.4f, 37}, {69.6f, 71}, {-0.5f, 1}};
  for (const auto& c : cases) EXPECT_EQ(cilPoStisku(c.cas), c.cil) << c.cas;
}

TEST(Run, TicksLogOnlyTheStepsBeforeTheirTarget) {
  Simulace sim;
  sim.postavScenu();
  float cil = cilPoStisku(sim.stul.cas);
  std::vector<std::string> log;
  std::vector<float> targetsWithLines;
  // The seven ticks aim at 11, 21 and so on up to 71, so both events near 69.5 fall in the last
  // one.
  for (int t = 0; t < 7; ++t) {
    const std::size_t before = log.size();
    tik(sim, cil, Oddelovac{}, [&](std::string_view line) { log.emplace_back(line); });
    if (log.size() != before) targetsWithLines.push_back(cil);
  }
  ASSERT_EQ(targetsWithLines, std::vector<float>{71.0f});
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].substr(0, 7), "69.5026");
  EXPECT_EQ(log[1].substr(0, 7), "69.6026");
  EXPECT_EQ(sim.stul.cas, 71.0f);
}

TEST(Run, DivergenceLine) {
  Simulace sim;
  sim.postavScenu();
  float cil = cilPoStisku(0);
  tik(sim, cil, [] {});
  // The value is 13107/2^17, the multiple of 2^-17 nearest to 0.1.
  EXPECT_EQ(radekVzdalenosti(sim, Oddelovac{}), "11\t0.0999984741210938");
  EXPECT_EQ(radekVzdalenosti(sim, Oddelovac{U','}), "11\t0,0999984741210938");
}

struct TickNeverEnds {};

// Scenes where the clock stops moving while events keep coming: without a
// bound on such steps the tick would loop for ever.
TEST(Run, TickEndsWhenTheClockStopsMoving) {
  TKoule fast;  // crosses the table in a fraction of the clock's spacing
  fast.x = 100, fast.y = 50, fast.vx = 1000, fast.vy = 700, fast.r = 5, fast.m = 1;
  TKoule light;
  TKoule heavy;  // touching, approaching, with equal momenta
  light.x = 50, light.y = 50, light.vx = 1, light.r = 10, light.m = 1;
  heavy.x = 70, heavy.y = 50, heavy.vx = 0.01f, heavy.r = 10, heavy.m = 100;
  const struct {
    const char* name;
    float cas;
    std::vector<TKoule> balls;
  } cases[] = {
      {"fast ball past 2^27", 0x1p27f, {fast}},
      {"contact that changes nothing", 0, {light, heavy}},
  };
  for (const auto& c : cases) {
    Simulace sim;
    sim.stul = {c.balls, static_cast<std::int32_t>(c.balls.size()), 200, 100, c.cas};
    float cil = cilPoStisku(c.cas);
    long lines = 0;
    try {
      tik(sim, cil, [&] {
        // Throwing from the callback is the way out of a tick that would not return by itself.
        if (++lines > 100L * kMaxKrokuBezPosunuCasu) throw TickNeverEnds{};
      });
    } catch (const TickNeverEnds&) {
      ADD_FAILURE() << c.name << ": the tick does not end";
      continue;
    }
    // The bound is used up exactly while the clock is still short of the target: the tick gave up,
    // it did not arrive.
    EXPECT_EQ(lines, kMaxKrokuBezPosunuCasu) << c.name;
    EXPECT_LT(sim.stul.cas, cil) << c.name;
  }
}

}  // namespace
}  // namespace trefomat
