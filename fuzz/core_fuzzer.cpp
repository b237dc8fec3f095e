// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation core on arbitrary small scenes.
//
// Two kinds of scene come from the input. Wild scenes take any finite floats
// for the table, the balls and the clock: a FloatError is an acceptable end of
// a step, but undefined behaviour and a NaN or infinity stored in the state are
// not. Sound scenes have their balls on the table, apart from the balls of
// their group and of equal mass, like the program's own: there the balls must
// also stay on the table and apart (up to rounding) and every tick must end.
// Every step of the step button is also taken in the full order of
// prediction, which must leave the same bits and raise the same fault.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "trefomat/run.h"

using namespace trefomat;

namespace {

[[noreturn]] void fail(const char* what, const TStul& s) {
  std::fprintf(stderr, "invariant broken: %s\ncas %.9g, table %.9g x %.9g\n", what, s.cas, s.sirka,
               s.vyska);
  for (const TKoule& k : s.koule) {
    std::fprintf(stderr, "  x %.9g y %.9g vx %.9g vy %.9g r %.9g m %.9g group %d\n", k.x, k.y, k.vx,
                 k.vy, k.r, k.m, k.skupina);
  }
  std::abort();
}

float anyFinite(FuzzedDataProvider& in) {
  const float v = std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
  return std::isfinite(v) ? v : 0.0f;
}

// A value in [lo, hi] in steps fine enough to reach awkward ones.
float within(FuzzedDataProvider& in, float lo, float hi) {
  return static_cast<float>(lo + (static_cast<double>(hi) - lo) *
                                     (in.ConsumeIntegral<std::uint32_t>() / 4294967295.0));
}

bool finite(const TStul& s) {
  if (!std::isfinite(s.cas)) return false;
  return std::all_of(s.koule.begin(), s.koule.end(), [](const TKoule& k) {
    return std::isfinite(k.x) && std::isfinite(k.y) && std::isfinite(k.vx) && std::isfinite(k.vy) &&
           std::isfinite(k.r) && std::isfinite(k.m) && std::isfinite(k.tUdalosti);
  });
}

// Rounding lets a ball end a few units in the last place beyond a contact
// line, measured at the table's scale; a ball that escapes goes much further.
void checkSound(const TStul& s) {
  const float scale = std::max(s.sirka, s.vyska);
  const float eps = 16 * (std::nextafter(scale, INFINITY) - scale);
  for (const TKoule& k : s.koule) {
    if (k.x < k.r - eps || k.x > s.sirka - k.r + eps || k.y < k.r - eps ||
        k.y > s.vyska - k.r + eps) {
      fail("a ball left the table", s);
    }
  }
  for (std::size_t i = 0; i < s.koule.size(); ++i) {
    for (std::size_t j = i + 1; j < s.koule.size(); ++j) {
      const TKoule &a = s.koule[i], &b = s.koule[j];
      if (a.skupina != b.skupina) continue;
      const long double dx = static_cast<long double>(a.x) - b.x;
      const long double dy = static_cast<long double>(a.y) - b.y;
      if (std::sqrt(dx * dx + dy * dy) < static_cast<long double>(a.r) + b.r - eps) {
        fail("two balls of one group overlap", s);
      }
    }
  }
}

struct TooManySteps {};

bool stejne(const TStul& a, const TStul& b) {
  if (std::bit_cast<std::uint32_t>(a.cas) != std::bit_cast<std::uint32_t>(b.cas)) return false;
  return std::equal(a.koule.begin(), a.koule.end(), b.koule.begin(),
                    [](const TKoule& p, const TKoule& q) {
                      const float u[] = {p.x, p.y, p.vx, p.vy, p.r, p.m, p.tUdalosti};
                      const float v[] = {q.x, q.y, q.vx, q.vy, q.r, q.m, q.tUdalosti};
                      return std::memcmp(u, v, sizeof u) == 0 && p.partner == q.partner;
                    });
}

// One step, checked against the same step predicted in the full order: the
// same stored bits and the same fault, if any.
void krokJakoPlny(Simulace& sim, float cil) {
  Simulace plne = sim;
  std::optional<FloatError::Kind> chyba;
  std::optional<FloatError::Kind> chybaPlne;
  try {
    plne.krokVPlnemPoradi(cil);
  } catch (const FloatError& e) {
    chybaPlne = e.kind();
  }
  try {
    sim.krok(cil);
  } catch (const FloatError& e) {
    chyba = e.kind();
  }
  if (chyba != chybaPlne || !stejne(sim.stul, plne.stul))
    fail("the step differs from the full order", sim.stul);
  if (chyba) throw FloatError(*chyba);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const bool sound = in.ConsumeBool();
  const bool timed = in.ConsumeBool();
  const int n = in.ConsumeIntegralInRange(2, 6);

  Simulace sim;
  TStul& s = sim.stul;
  s.pocet = n;
  s.koule.resize(static_cast<std::size_t>(n));
  if (sound) {
    s.sirka = in.ConsumeBool() ? 200.0f : within(in, 20, 2000);
    s.vyska = in.ConsumeBool() ? 100.0f : within(in, 20, 2000);
    // The step button's fixed target makes its clock stop at 100000 (moving
    // the balls back to it when an event took them just past it), so only
    // the timed run is tried on late clocks.
    const float cas[] = {0, 69.5f, 0x1p24f - 30, 0x1p27f, 0x1p28f + 64, 1e30f};
    s.cas = cas[in.ConsumeIntegralInRange<std::size_t>(0, timed ? std::size(cas) - 1 : 1)];
    const float m = in.ConsumeBool() ? 1.0f : within(in, 0.01f, 100);
    const float vmax = in.ConsumeBool() ? 2.0f : 1000.0f;
    for (TKoule& k : s.koule) {
      k.r = within(in, 0.5f, std::min(s.sirka, s.vyska) / 4);
      k.x = within(in, k.r, s.sirka - k.r);
      k.y = within(in, k.r, s.vyska - k.r);
      k.vx = in.ConsumeBool() ? 0.0f : within(in, -vmax, vmax);
      k.vy = in.ConsumeBool() ? 0.0f : within(in, -vmax, vmax);
      k.m = m;
      k.skupina = in.ConsumeBool() ? 1 : 0;
    }
    // Only scenes that are sound to begin with.
    for (int i = 0; i < n; ++i) {
      const TKoule& k = s.koule[static_cast<std::size_t>(i)];
      if (k.x < k.r || k.x > s.sirka - k.r || k.y < k.r || k.y > s.vyska - k.r) return 0;
      for (int j = i + 1; j < n; ++j) {
        const TKoule& o = s.koule[static_cast<std::size_t>(j)];
        const long double dx = static_cast<long double>(k.x) - o.x;
        const long double dy = static_cast<long double>(k.y) - o.y;
        if (k.skupina == o.skupina &&
            std::sqrt(dx * dx + dy * dy) <= static_cast<long double>(k.r) + o.r) {
          return 0;
        }
      }
    }
  } else {
    s.sirka = anyFinite(in);
    s.vyska = anyFinite(in);
    s.cas = anyFinite(in);
    for (TKoule& k : s.koule) {
      k.x = anyFinite(in);
      k.y = anyFinite(in);
      k.vx = anyFinite(in);
      k.vy = anyFinite(in);
      k.r = anyFinite(in);
      k.m = anyFinite(in);
      k.skupina = in.ConsumeIntegralInRange(0, 2);
    }
  }

  const int rounds = in.ConsumeIntegralInRange(1, 300);
  // Far more steps than any tick of a sound scene needs; a wild scene can pin
  // two touching balls of unequal mass in a contact that changes nothing.
  constexpr long kMaxStepsPerTick = 200000;
  // Keeps each input quick: a late clock with fast balls spends the bound of
  // steps without moving the clock on every tick.
  constexpr long kMaxLines = 20000;
  long lines = 0;
  float cilovyCas = 0;
  try {
    cilovyCas = cilPoStisku(s.cas);
  } catch (const FloatError&) {
    cilovyCas = s.cas;
  }
  for (int round = 0; round < rounds && lines < kMaxLines; ++round) {
    if (sound && !timed && s.cas > kCilKroku - 1000) break;
    bool completed = false;
    try {
      if (timed) {
        long steps = 0;
        tik(sim, cilovyCas, [&] {
          if (++steps > kMaxStepsPerTick) throw TooManySteps{};
          ++lines;
        });
      } else {
        krokJakoPlny(sim, kCilKroku);
      }
      completed = true;
    } catch (const FloatError&) {
      // The step is abandoned, as in the window; the next one carries on.
    } catch (const TooManySteps&) {
      if (sound) fail("a tick does not end", s);
      return 0;
    }
    if (!finite(s)) fail("NaN or infinity stored", s);
    if (completed) {
      for (const TKoule& k : s.koule) {
        if (k.tUdalosti != kZadnaUdalost) fail("a prediction survived the step", s);
      }
      if (sound) checkSound(s);
    } else if (sound) {
      fail("floating-point error in a sound scene", s);
    }
  }
  return 0;
}
