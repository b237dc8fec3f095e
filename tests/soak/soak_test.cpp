// SPDX-License-Identifier: GPL-3.0-or-later
// Long runs of the core from the initial scene: the timed run as the window's
// timer drives it, the hidden step button, and the clock far beyond 2^24.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "../core/step_order.h"
#include "trefomat/run.h"

namespace trefomat {
namespace {

constexpr long kMillion = 1000000;

// Far more steps than a tick of the initial scene ever takes (a handful); a
// tick that would go on for ever fails here instead of hanging the test.
constexpr long kMaxStepsPerTick = 10000;

float ulp(float v) { return std::nextafter(std::fabs(v), INFINITY) - std::fabs(v); }

// The largest deviations seen, in units in the last place of the line or
// distance they are measured against.
struct Figures {
  long events = 0;
  double beyondUlps = 0;   // a ball's centre beyond its contact line
  double overlapUlps = 0;  // two balls of one group closer than r_i + r_j
  float energyMin = 1, energyMax = 1;
  long maxStepsPerTick = 0;

  std::string text() const {
    std::ostringstream s;
    s.precision(9);
    s << events << " events, beyond a contact line " << beyondUlps << " ulp, overlap "
      << overlapUlps << " ulp, energy " << energyMin << " to " << energyMax
      << ", most steps in one tick " << maxStepsPerTick;
    return s.str();
  }
};

// Rounding of the event time and of the positions leaves a ball up to a few
// ulps beyond a contact line and two touching balls a few ulps too close
// (measured over five million events: 4 and 6.75); an escaping or
// interpenetrating ball goes much further at once.
constexpr double kMaxBeyondUlps = 8;
constexpr double kMaxOverlapUlps = 16;

// The energy is not a random walk but grows steadily, about 1.4e-9 per event
// (1.00136 after the first million events of the timed run, 1.0106 after five
// million): every contact moves s along a normal rounded to float whose
// length differs from 1, changing the energy by s^2 (|n|^2 - 1), and the
// contact distance 32 is a power of two, below which float spacing halves, so
// rounding d shortens it more often than it lengthens it. The bound follows
// the count of events at about twice the measured rate, plus room for the
// first contacts, each of which moves the energy by up to a few 1e-7 either
// way.
bool energyNear1(float e, long events) {
  return std::fabs(static_cast<double>(e) - 1) <= 1e-5 + 3e-9 * static_cast<double>(events);
}

// Checks the state after a step; returns a description of the first fault.
std::string check(const Simulace& sim, long events, Figures& f) {
  const TStul& s = sim.stul;
  if (!std::isfinite(s.cas)) return "clock not finite";
  for (int i = 0; i < s.pocet; ++i) {
    const TKoule& k = s.koule[static_cast<std::size_t>(i)];
    for (float v : {k.x, k.y, k.vx, k.vy}) {
      if (!std::isfinite(v)) return "ball " + std::to_string(i) + " not finite";
    }
    const struct {
      float line, beyond;
    } sides[] = {{k.r, k.r - k.x},
                 {s.sirka - k.r, k.x - (s.sirka - k.r)},
                 {k.r, k.r - k.y},
                 {s.vyska - k.r, k.y - (s.vyska - k.r)}};
    for (const auto& side : sides) {
      f.beyondUlps = std::max(f.beyondUlps, side.beyond / static_cast<double>(ulp(side.line)));
    }
    for (int j = i + 1; j < s.pocet; ++j) {
      const TKoule& o = s.koule[static_cast<std::size_t>(j)];
      if (o.skupina != k.skupina) continue;
      const long double dx = static_cast<long double>(k.x) - o.x;
      const long double dy = static_cast<long double>(k.y) - o.y;
      const float R = k.r + o.r;
      const long double overlap = R - std::sqrt(dx * dx + dy * dy);
      f.overlapUlps = std::max(f.overlapUlps, static_cast<double>(overlap / ulp(R)));
    }
  }
  if (f.beyondUlps > kMaxBeyondUlps) return "a ball left the table";
  if (f.overlapUlps > kMaxOverlapUlps) return "two balls of one group overlap";
  const float e = sim.fEnergie();
  f.energyMin = std::min(f.energyMin, e);
  f.energyMax = std::max(f.energyMax, e);
  if (!energyNear1(e, events)) return "energy drifted";
  return {};
}

std::string describe(const Simulace& sim) {
  return "at time " + cisloText(sim.stul.cas, Oddelovac{}) + ": " +
         datovyRadek(sim.stul, Oddelovac{});
}

struct TickNeverEnds {};

// Ticks as the window's timer runs them, checking the state after every step
// that logged a line and after every tick. Returns the target after the run.
float runTicks(Simulace& sim, float cil, long ticks, long minEvents, Figures& f) {
  std::string fault;
  for (long t = 0; (t < ticks || f.events < minEvents) && fault.empty(); ++t) {
    long steps = 0;
    try {
      tik(sim, cil, [&] {
        ++f.events;
        if (++steps > kMaxStepsPerTick) throw TickNeverEnds{};
        if (fault.empty()) fault = check(sim, f.events, f);
      });
    } catch (const TickNeverEnds&) {
      fault = "a tick does not end";
    } catch (const FloatError& e) {
      fault = std::string("floating-point error: ") + e.what();
    }
    f.maxStepsPerTick = std::max(f.maxStepsPerTick, steps);
    if (fault.empty()) fault = check(sim, f.events, f);
  }
  if (!fault.empty()) ADD_FAILURE() << fault << " " << describe(sim) << "\n" << f.text();
  return cil;
}

TEST(Soak, TimedRunOfAMillionEvents) {
  Simulace sim;
  sim.postavScenu();
  Figures f;
  runTicks(sim, cilPoStisku(sim.stul.cas), 0, kMillion, f);
  // A million logged events take about 2.8 million ticks and carry the
  // clock past 2^24 (at about 630000 events), where it counts in twos.
  EXPECT_GT(sim.stul.cas, 0x1p24f);
  RecordProperty("figures", f.text());
  std::printf("timed run: %s, clock %.9g\n", f.text().c_str(), sim.stul.cas);
}

// The hidden step button always steps towards 100000. Its clock reaches that
// target after a few thousand events; from then on no event falls before
// 100001, every press goes to 100000 again and logs the same line: the table
// stands still, which is what the button does, not a hang.
TEST(Soak, StepButtonPressedAMillionTimes) {
  Simulace sim;
  sim.postavScenu();
  Figures f;
  std::string fault;
  std::string last;
  long lastEvent = 0;
  for (long n = 1; n <= kMillion && fault.empty(); ++n) {
    const float before = sim.stul.cas;
    const std::string line = fKrok(sim, kCilKroku, Oddelovac{});
    if (sim.stul.cas != before || line != last) lastEvent = n;
    last = line;
    fault = check(sim, n, f);
  }
  f.events = lastEvent;
  EXPECT_TRUE(fault.empty()) << fault << " " << describe(sim) << "\n" << f.text();
  EXPECT_EQ(sim.stul.cas, kCilKroku);
  EXPECT_GT(lastEvent, 4000);
  EXPECT_LT(lastEvent, 5000);
  RecordProperty("figures", f.text());
  std::printf("step button: %s\n", f.text().c_str());
}

// The step button's stepping without its fixed target: every call goes to
// the next event, a million times, with no target step in between.
TEST(Soak, AMillionSingleEventSteps) {
  Simulace sim;
  sim.postavScenu();
  Figures f;
  std::string fault;
  for (long n = 1; n <= kMillion && fault.empty(); ++n) {
    const float before = sim.stul.cas;
    try {
      sim.krok(single(static_cast<long double>(sim.stul.cas) + kCilKroku));
    } catch (const FloatError& e) {
      fault = std::string("floating-point error: ") + e.what();
    }
    if (sim.stul.cas < before) fault = "the clock went back";
    f.events = n;
    if (fault.empty()) fault = check(sim, n, f);
  }
  EXPECT_TRUE(fault.empty()) << fault << " " << describe(sim) << "\n" << f.text();
  RecordProperty("figures", f.text());
  std::printf("single events: %s, clock %.9g\n", f.text().c_str(), sim.stul.cas);
}

// Beyond 2^24 float spacing of the clock exceeds 1, and the target rule
// cilovyCas + 10 rounds: a tick advances the target by 10 up to 2^25, by 8
// (after at most one 12) up to 2^27, by 16 up to 2^28, and from 2^28 on, where
// the spacing is 32, not at all: the table then stands still, every tick ends
// at once and logs nothing. Event times are rounded to the clock's spacing;
// the balls still move by the exact times between events. The motion does not
// depend on where the clock starts, so the initial scene is started at each
// of these clocks instead of running for weeks to get there.
TEST(Soak, ClockPast2To24) {
  const struct {
    float start;
    float advance;  // per tick, once settled
  } cases[] = {
      {0x1p24f, 10}, {0x1p25f, 8}, {0x1p26f, 8}, {0x1p27f, 16}, {0x1p28f, 0}, {0x1p30f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    Simulace sim;
    sim.postavScenu();
    sim.stul.cas = c.start;
    Figures f;
    float cil = cilPoStisku(c.start);
    // Settle: the first tick of a range with spacing 4 may add 12.
    cil = runTicks(sim, cil, 2, 0, f);
    const TStul before = sim.stul;
    constexpr long kTicks = 20000;
    const float from = cil;
    const long eventsBefore = f.events;
    cil = runTicks(sim, cil, kTicks, 0, f);
    EXPECT_EQ(static_cast<double>(cil) - from, static_cast<double>(c.advance) * kTicks);
    if (c.advance == 0) {
      EXPECT_EQ(f.events, eventsBefore);
      EXPECT_EQ(datovyRadek(sim.stul, {}), datovyRadek(before, {}));
    } else {
      EXPECT_GT(f.events - eventsBefore, 1000);  // the balls kept colliding
    }
    std::printf("clock from %.9g: target +%g per tick, %s\n", c.start, c.advance, f.text().c_str());
  }
}

// The lean step against the full order over some three million ticks (4.2
// million steps) of the start scene and of six seeded offsets, and 2000
// seeded random scenes of 20 000 steps each.
TEST(Soak, EveryStoredValueOfEveryStepAsInTheFullOrder) { porovnejBehy(4200000, 6, 2000, 20000); }

}  // namespace
}  // namespace trefomat
