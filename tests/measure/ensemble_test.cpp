// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "trefomat/ensemble.h"
#include "trefomat/fit.h"

namespace trefomat {
namespace {

TEST(Ensemble, DirectionsAreUniformAndDependOnSeedAndIndexAlone) {
  constexpr int kSmeru = 8000;
  std::array<int, 8> vysec{};
  for (int i = 0; i < kSmeru; ++i) {
    const long double u = uhelSmeru(1, static_cast<std::uint64_t>(i));
    ASSERT_GE(u, 0);
    ASSERT_LT(u, 2 * std::numbers::pi_v<long double>);
    ++vysec[static_cast<std::size_t>(u / (2 * std::numbers::pi_v<long double>)*8)];
  }
  // 1000 expected per sector; a fair draw stays within 5 standard deviations.
  for (int n : vysec) EXPECT_NEAR(n, kSmeru / 8.0, 150);
  EXPECT_EQ(uhelSmeru(7, 123), uhelSmeru(7, 123));
  EXPECT_NE(uhelSmeru(7, 123), uhelSmeru(8, 123));
  EXPECT_NE(uhelSmeru(7, 123), uhelSmeru(7, 124));
  // Seeds and indices beyond 32 bits count in full.
  EXPECT_NE(uhelSmeru(1ULL << 32, 0), uhelSmeru(0, 0));
  EXPECT_NE(uhelSmeru(0, 1ULL << 32), uhelSmeru(0, 0));

  const Posun p = posunVeSmeru(1e-20L, uhelSmeru(3, 4));
  EXPECT_NEAR(std::hypot(p.x.hodnota, p.y.hodnota), 1e-20L, 1e-36L);
}

// Each figure of s against o, the counts exactly, the rest by stejne.
template <class Stejne>
void porovnej(const Souhrn& s, const Souhrn& o, Stejne stejne) {
  EXPECT_EQ(s.pokusu, o.pokusu);
  EXPECT_EQ(s.nikdy, o.nikdy);
  EXPECT_PRED2(stejne, s.prumer, o.prumer);
  EXPECT_PRED2(stejne, s.chyba, o.chyba);
  EXPECT_PRED2(stejne, s.minimum, o.minimum);
  EXPECT_PRED2(stejne, s.median, o.median);
  EXPECT_PRED2(stejne, s.maximum, o.maximum);
}

TEST(Ensemble, Summary) {
  using H = std::optional<long double>;
  const long double kNan = std::nan("");
  const struct {
    std::vector<H> horizonty;
    Souhrn ocekavany;
  } cases[] = {
      // The mean of 1, 2, 6 is 3; their sample variance 7, so the error sqrt(7 / 3).
      {{6, std::nullopt, 1, 2}, {3, 1, 3, std::sqrt(7.0L / 3), 1, 2, 6}},
      {{4, 1, 3, 2}, {4, 0, 2.5L, std::sqrt(5.0L / 12), 1, 2.5L, 4}},
      {{5}, {1, 0, 5, kNan, 5, 5, 5}},
      {{std::nullopt, std::nullopt}, {0, 2, kNan, kNan, kNan, kNan, kNan}},
      {{}, {0, 0, kNan, kNan, kNan, kNan, kNan}},
  };
  const auto stejne = [](long double a, long double b) {
    return (std::isnan(a) && std::isnan(b)) || std::abs(a - b) <= 1e-15L * std::abs(b);
  };
  for (const auto& c : cases) {
    porovnej(shrn(c.horizonty), c.ocekavany, stejne);
  }
}

// The summary made a run at a time is the summary of the whole list, bit for
// bit: lists of every length mod 4, from one run to many, horizons that are
// tick times with repeats (as an ensemble's are) and arbitrary ones, some runs
// never reaching the threshold.
TEST(Ensemble, SummaryRunByRunIsTheSummaryOfTheList) {
  std::mt19937_64 nahoda(7);
  const auto bity = [](long double a, long double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, 10) == 0;
  };
  for (const std::size_t delka : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 100, 1001, 65538}) {
    for (const bool tiky : {true, false}) {
      std::vector<std::optional<long double>> horizonty;
      SouhrnPokusu souhrn;
      for (std::size_t i = 0; i < delka; ++i) {
        std::optional<long double> h;
        if (nahoda() % 10 != 0) {
          h = tiky ? 10.0L * static_cast<long double>(50 + nahoda() % 200)
                   : std::ldexp(static_cast<long double>(nahoda()), -50);
        }
        horizonty.push_back(h);
        souhrn.pridej(h);
      }
      SCOPED_TRACE(testing::Message() << delka << (tiky ? " tick times" : " arbitrary"));
      porovnej(souhrn.souhrn(), shrn(horizonty), bity);
    }
  }
}

// The law's fit: points built on a known line give its slope back, and the
// scatter about it gives the error its textbook size.
TEST(Fit, SyntheticPointsGiveTheSlopeTheyWereBuiltWith) {
  std::vector<long double> x;
  std::vector<long double> y;
  for (int d = 3; d <= 12; ++d) {
    x.push_back(-d);
    y.push_back(400 - 222.5L * -d);
  }
  Primka p = prolozPrimku(x, y);
  EXPECT_NEAR(p.sklon, -222.5L, 1e-12L);
  EXPECT_NEAR(p.usek, 400, 1e-9L);
  EXPECT_NEAR(p.chybaSklonu, 0, 1e-9L);
  EXPECT_EQ(p.bodu, 10u);

  // Alternating scatter of 30 about the line: the slope stays within a few of
  // its errors, and the error is sqrt(sum r^2 / (n - 2) / sum (x - mean)^2).
  for (std::size_t i = 0; i < y.size(); ++i) y[i] += (i % 2 ? 30 : -30);
  p = prolozPrimku(x, y);
  EXPECT_NEAR(p.sklon, -222.5L, 3 * p.chybaSklonu);
  long double rezidua = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const long double r = y[i] - (p.usek + p.sklon * x[i]);
    rezidua += r * r;
  }
  EXPECT_NEAR(p.chybaSklonu, std::sqrt(rezidua / 8 / 82.5L), 1e-12L);

  // Two points fix a line but not its error; one fixes nothing.
  p = prolozPrimku(std::vector<long double>{20, 30}, std::vector<long double>{1000, 3500});
  EXPECT_NEAR(p.sklon, 250, 1e-12L);
  EXPECT_TRUE(std::isnan(p.chybaSklonu));
  EXPECT_TRUE(
      std::isnan(prolozPrimku(std::vector<long double>{1}, std::vector<long double>{2}).sklon));
}

}  // namespace
}  // namespace trefomat
