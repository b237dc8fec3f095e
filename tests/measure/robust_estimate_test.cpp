// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "trefomat/lyapunov.h"
#include "trefomat/robust_estimate.h"

namespace trefomat {
namespace {

using L = long double;

// A uniform draw in [0, 1) from the top 53 bits.
L jednotkove(std::mt19937_64& los) { return std::ldexp(static_cast<L>(los() >> 11), -53); }

// Slopes like those of single references: most spread evenly over 159..556 per
// decade, one in sixteen near 2682. The median of that mixture solves
// (15/16) (m - 159) / 397 = 1/2.
constexpr L kMedianSmesi = 159 + 397 * 8.0L / 15;

L sklonSmesi(std::mt19937_64& los) {
  if (jednotkove(los) < 1.0L / 16) return 2682 + 100 * (jednotkove(los) - 0.5L);
  return 159 + 397 * jednotkove(los);
}

// The 95 % interval holds the mixture's true median about as often as it
// says, from few references to many, where a mean with twice its standard
// error is pulled off by the rare slope. 400 seeded trials each: the count
// of a true 95 % lies within 90..99 % with a margin of four of its standard
// deviations.
TEST(RobustEstimate, BootstrapIntervalCoversTheMedianOfHeavyTails) {
  for (int referenci : {8, 16, 40}) {
    std::mt19937_64 los(20270103 + static_cast<std::uint64_t>(referenci));
    constexpr int kPokusu = 400;
    int uvnitr = 0;
    for (int k = 0; k < kPokusu; ++k) {
      std::vector<L> x(static_cast<std::size_t>(referenci));
      for (L& s : x) s = sklonSmesi(los);
      const RobustniOdhad o = bootstrapMedianu(x, static_cast<std::uint64_t>(k) + 1);
      EXPECT_LE(o.dolni, o.median);
      EXPECT_LE(o.median, o.horni);
      if (o.dolni <= kMedianSmesi && kMedianSmesi <= o.horni) ++uvnitr;
    }
    const double pokryti = static_cast<double>(uvnitr) / kPokusu;
    EXPECT_GE(pokryti, 0.90) << referenci << " references";
    EXPECT_LE(pokryti, 0.99) << referenci << " references";
  }
}

// The same values and seed give the same interval; values that are no number
// are left out; one value has a median and no interval, none has nothing.
TEST(RobustEstimate, BootstrapIsReproducibleAndSkipsNonNumbers) {
  const std::vector<L> x{300, 250, NAN, 410, 2682, 199, INFINITY, 330};
  const RobustniOdhad a = bootstrapMedianu(x, 7);
  const RobustniOdhad b = bootstrapMedianu(x, 7);
  EXPECT_EQ(a.hodnot, 6u);
  EXPECT_EQ(a.median, 315);
  EXPECT_EQ(a.dolni, b.dolni);
  EXPECT_EQ(a.horni, b.horni);
  const RobustniOdhad jedna = bootstrapMedianu(std::vector<L>{42}, 1);
  EXPECT_EQ(jedna.median, 42);
  EXPECT_TRUE(std::isnan(jedna.dolni) && std::isnan(jedna.horni));
  EXPECT_TRUE(std::isnan(bootstrapMedianu(std::vector<L>{NAN}, 1).median));
}

// Blocks of a run whose neighbours are correlated (an AR(1) series with
// correlation phi from one block to the next): the error from merged blocks
// covers the true mean, 0, about as often as twice it should, where the
// plain error of the blocks' spread, too small by sqrt((1 + phi) / (1 -
// phi)), does not; for independent blocks merging inflates nothing much.
TEST(RobustEstimate, MergedBlocksCoverTheMeanOfCorrelatedBlocks) {
  struct Pripad {
    L phi;
    double nejmene;
    double nejvice;
  };
  for (const Pripad& p : {Pripad{0, 0.92, 0.995}, Pripad{0.9, 0.88, 0.99}}) {
    std::mt19937_64 los(1234);
    std::normal_distribution<double> sum;
    constexpr int kRad = 300;
    int uvnitr = 0;
    int uvnitrProste = 0;
    for (int r = 0; r < kRad; ++r) {
      std::vector<L> x(kJemnychBloku);
      L predchozi = sum(los) / std::sqrt(1 - p.phi * p.phi);
      for (L& v : x) v = predchozi = p.phi * predchozi + sum(los);
      L prumer = 0;
      for (L v : x) prumer += v;
      prumer /= static_cast<L>(x.size());
      L rozptyl = 0;
      for (L v : x) rozptyl += (v - prumer) * (v - prumer);
      const L proste = std::sqrt(rozptyl / static_cast<L>(x.size() - 1) / static_cast<L>(x.size()));
      const L chyba = chybaKorelovanychBloku(x);
      EXPECT_GE(chyba, proste);
      if (std::fabs(prumer) <= 2 * chyba) ++uvnitr;
      if (std::fabs(prumer) <= 2 * proste) ++uvnitrProste;
    }
    EXPECT_GE(static_cast<double>(uvnitr) / kRad, p.nejmene)
        << "phi " << static_cast<double>(p.phi);
    EXPECT_LE(static_cast<double>(uvnitr) / kRad, p.nejvice)
        << "phi " << static_cast<double>(p.phi);
    if (p.phi > 0) {
      EXPECT_LT(static_cast<double>(uvnitrProste) / kRad, 0.7);
    }
  }
  EXPECT_TRUE(std::isnan(chybaKorelovanychBloku(std::vector<L>{1})));
  EXPECT_NEAR(static_cast<double>(chybaKorelovanychBloku(std::vector<L>{1, 3})), 1, 1e-15);
}

// The clock's time from which a hundredth of the interval rounds away: where
// the clock's half spacing first reaches it, a tie included.
TEST(RobustEstimate, ClockLimitOfTheComparisonStep) {
  struct Pripad {
    L interval;
    int bitu;
    L hranice;
  };
  for (const Pripad& p :
       {Pripad{10, 24, 0x1p21L}, Pripad{100, 24, 0x1p24L}, Pripad{12.5L, 24, 0x1p21L},
        Pripad{20, 24, 0x1p22L}, Pripad{10, 53, 0x1p50L}, Pripad{10, 64, 0x1p61L}}) {
    EXPECT_EQ(hraniceHodin(p.interval, p.bitu), p.hranice)
        << static_cast<double>(p.interval) << " " << p.bitu;
  }
}

}  // namespace
}  // namespace trefomat
