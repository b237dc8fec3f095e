// SPDX-License-Identifier: GPL-3.0-or-later
// The float model computing in the emulated x87 format beside the same model
// on the hardware's long double: from seeded random offsets, every step's
// table equal bit for bit, and a floating-point error, if one comes, at the
// same step with the same kind.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <random>
#include <string>

#include "trefomat/core.h"
#include "trefomat/run.h"

#ifndef TREFOMAT_SOFT_X87

namespace trefomat {
namespace {

template <class L>
std::optional<FloatError::Kind> krokNeboChyba(Kulecnik<float, L>& sim, float cil) {
  try {
    sim.krok(cil);
  } catch (const FloatError& e) {
    return e.kind();
  }
  return std::nullopt;
}

bool stejneBity(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool stejneStoly(const TStul& a, const TStul& b) {
  if (!stejneBity(a.cas, b.cas)) return false;
  for (std::size_t i = 0; i < a.koule.size(); ++i) {
    const TKoule& p = a.koule[i];
    const TKoule& q = b.koule[i];
    if (!stejneBity(p.x, q.x) || !stejneBity(p.y, q.y) || !stejneBity(p.vx, q.vx) ||
        !stejneBity(p.vy, q.vy) || p.partner != q.partner)
      return false;
  }
  return true;
}

TEST(X87Soak, EmulatedModelStepsAsTheHardwareFromRandomOffsets) {
  std::mt19937_64 rng(36);
  constexpr int kPosunu = 40;
  constexpr int kTiku = 100000;
  long kroku = 0;
  for (int o = 0; o < kPosunu; ++o) {
    // Offsets from 1e-1 down to 1e-9 in every direction, the start scene's
    // first: each leaves the games apart at another time.
    const long double r = o == 0 ? 0.1L : std::pow(10.0L, -1 - static_cast<long double>(rng() % 9));
    const long double uhel = o == 0 ? 0
                                    : 2 * std::numbers::pi_v<long double> *
                                          static_cast<long double>(rng() % 1000) / 1000;
    const Posun posun(r * std::cos(uhel), r * std::sin(uhel));
    Kulecnik<float, long double> hw;
    Kulecnik<float, X87> em;
    hw.postavScenu(posun);
    em.postavScenu(posun);
    ASSERT_TRUE(stejneStoly(hw.stul, em.stul)) << "offset " << o;
    float cil = 0;
    for (int t = 0; t < kTiku; ++t) {
      cil = single(static_cast<long double>(cil) + kCasZaTik);
      for (int k = 0; k < 1000 && hw.stul.cas < cil; ++k, ++kroku) {
        const auto a = krokNeboChyba(hw, cil);
        const auto b = krokNeboChyba(em, cil);
        ASSERT_EQ(a, b) << "offset " << o << " tick " << t;
        ASSERT_TRUE(stejneStoly(hw.stul, em.stul))
            << "offset " << o << " tick " << t << " step " << k;
        if (a) break;
      }
    }
  }
  RecordProperty("steps", std::to_string(kroku));
}

}  // namespace
}  // namespace trefomat

#endif
