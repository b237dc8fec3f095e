// SPDX-License-Identifier: GPL-3.0-or-later
// The phase of exponential growth and its fit, the chart's growth exponent,
// on made-up records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "trefomat/growth.h"

namespace trefomat {
namespace {

// A record that stays at d0 until t0, then grows by e^(lambda t) until the
// table bounds it near 100, one point every 10 time units.
std::vector<BodKrivky> umelyZaznam(double d0, double t0, double lambda, double konec) {
  std::vector<BodKrivky> body;
  for (int k = 1; 10.0 * k <= konec; ++k) {
    const double t = 10.0 * k;
    const double d = t <= t0 ? d0 : std::min(100.0, d0 * std::exp(lambda * (t - t0)));
    body.push_back({t, d});
  }
  return body;
}

// Equal to twelve digits, as QCOMPARE compares doubles.
bool skoroStejne(double a, double b) {
  return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

TEST(Growth, FitsTheExponentAMadeUpRecordGrowsBy) {
  struct Pripad {
    const char* nazev;
    double d0, t0, lambda;
  };
  const Pripad pripady[] = {
      {"the window's offset", 0.1, 1000, std::log(4.0) / 200},
      {"a tiny offset, fast growth", 1e-9, 300, 0.02},
      {"growth from the start", 1e-3, 0, 0.005},
  };
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.nazev);
    const std::vector<BodKrivky> body = umelyZaznam(p.d0, p.t0, p.lambda, 20000);
    const std::optional<Rust> r = prolozRust(body);
    ASSERT_TRUE(r);
    EXPECT_PRED2(skoroStejne, r->lambda, p.lambda);
    EXPECT_PRED2(skoroStejne, r->casDoZdvojeni(), std::log(2.0) / p.lambda);
    // From the last point within twice the start to the first at a tenth of
    // the table's height: neither the flat start nor the bounded end bends it.
    const double zdvojeno = std::max(p.t0, 10.0) + std::log(2.0) / p.lambda;
    EXPECT_TRUE(r->odCasu <= zdvojeno && r->odCasu > zdvojeno - 10) << r->odCasu;
    EXPECT_GE(r->vzdalenostV(r->doCasu), RustovaFaze::kNasyceni);
    EXPECT_LT(r->vzdalenostV(r->doCasu), RustovaFaze::kNasyceni * std::exp(p.lambda * 10) * 1.0001);

    // Fed point by point, it has the same figures at the end.
    RustovaFaze faze;
    for (const BodKrivky& b : body) faze.pridej(b);
    ASSERT_TRUE(faze.vysledek());
    EXPECT_PRED2(skoroStejne, faze.vysledek()->lambda, r->lambda);
  }
}

TEST(Growth, NoFitWithoutGrowth) {
  EXPECT_FALSE(prolozRust({}));
  EXPECT_FALSE(prolozRust(umelyZaznam(0.1, 1e9, 0.01, 5000)));      // flat
  EXPECT_FALSE(prolozRust(umelyZaznam(0.1, 4980, 0.01, 5000)));     // two points of growth
  EXPECT_FALSE(prolozRust(std::vector<BodKrivky>(50, {10, 0.0})));  // games that never part
}

// The exponent is the least-squares slope of ln(distance) over the phase, the
// same fit the law uses, so a batch run of the same record gives the same
// figures: here on a record whose scatter keeps r2 below 1.
TEST(Growth, ExponentIsTheSharedFitOverThePhase) {
  std::vector<BodKrivky> body = umelyZaznam(1e-4, 500, 0.01, 5000);
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i].cas > 500) body[i].vzdalenost *= std::exp(0.3 * std::sin(1.7 * double(i)));
  }
  const std::optional<Rust> r = prolozRust(body);
  ASSERT_TRUE(r);
  std::vector<long double> x;
  std::vector<long double> y;
  for (const BodKrivky& b : body) {
    if (b.cas < r->odCasu || b.cas > r->doCasu) continue;
    x.push_back(b.cas - r->odCasu);
    y.push_back(std::log(b.vzdalenost));
  }
  const Primka p = prolozPrimku(x, y);
  EXPECT_EQ(r->bodu, p.bodu);
  EXPECT_PRED2(skoroStejne, r->lambda, static_cast<double>(p.sklon));
  EXPECT_PRED2(skoroStejne, r->lnZacatku, static_cast<double>(p.usek));
  EXPECT_PRED2(skoroStejne, r->r2, static_cast<double>(p.r2));
  EXPECT_LT(r->r2, 0.999);
  EXPECT_TRUE(r->presvedcivy());
}

}  // namespace
}  // namespace trefomat
