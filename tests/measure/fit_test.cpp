// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "trefomat/fit.h"

namespace trefomat {
namespace {

TEST(Fit, ExactLineHasNoSlopeError) {
  const std::vector<long double> x{1, 2, 3, 4};
  const std::vector<long double> y{5, 7, 9, 11};
  const Primka p = prolozPrimku(x, y);
  EXPECT_NEAR(static_cast<double>(p.sklon), 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(p.usek), 3, 1e-15);
  EXPECT_NEAR(static_cast<double>(p.chybaSklonu), 0, 1e-15);
  EXPECT_EQ(p.r2, 1);
  EXPECT_EQ(p.bodu, 4u);
}

// The slope's standard error from the scatter about the line, by hand.
TEST(Fit, SlopeErrorFromScatter) {
  const std::vector<long double> x{0, 1, 2, 3};
  const std::vector<long double> y{0, 1, 0, 1};
  const Primka p = prolozPrimku(x, y);
  // Slope 0.2, intercept 0.2; residuals -0.2, 0.6, -0.6, 0.2: sum of squares
  // 0.8, over n - 2 = 2 is 0.4; spread of x is 5; error sqrt(0.4 / 5).
  EXPECT_NEAR(static_cast<double>(p.sklon), 0.2, 1e-15);
  EXPECT_NEAR(static_cast<double>(p.usek), 0.2, 1e-15);
  EXPECT_NEAR(static_cast<double>(p.chybaSklonu), std::sqrt(0.4 / 5), 1e-15);
  // The line's share of the spread of y, sum (x - mean)(y - mean) = 1 squared
  // over 5 times 1.
  EXPECT_NEAR(static_cast<double>(p.r2), 0.2, 1e-15);
}

// The law's points lie far from the origin against their spread (horizons of
// thousands that differ by hundreds): they fit as well as the same points
// moved to it, and as the exact arithmetic does.
TEST(Fit, PointsFarFromTheOriginKeepTheirDigits) {
  const std::vector<long double> x{20, 25, 30};
  const std::vector<long double> y{5651, 6791, 7631};
  // Slope 9900 / 50; residuals -50, 100, -50, so the error is sqrt(15000 / 1
  // / 50).
  Primka p = prolozPrimku(x, y);
  EXPECT_NEAR(static_cast<double>(p.sklon), 198, 1e-13);
  EXPECT_NEAR(static_cast<double>(p.usek), 6691 - 25 * 198, 1e-10);
  EXPECT_NEAR(static_cast<double>(p.chybaSklonu), std::sqrt(300.0), 1e-13);

  const std::vector<long double> daleko{1e12 + 20, 1e12 + 25, 1e12 + 30};
  p = prolozPrimku(daleko, y);
  EXPECT_NEAR(static_cast<double>(p.sklon), 198, 1e-9);
  EXPECT_NEAR(static_cast<double>(p.chybaSklonu), std::sqrt(300.0), 1e-9);
}

// The running sums give the same line as the points given at once, and a
// line that x alone cannot fix has no slope.
TEST(Fit, RunningSums) {
  const std::vector<long double> x{0, 1, 2, 3, 5};
  const std::vector<long double> y{0.5, 1, 0, 1, 2};
  SouctyPrimky soucty;
  for (std::size_t i = 0; i < x.size(); ++i) soucty.pridej(x[i], y[i]);
  const Primka a = soucty.primka();
  const Primka b = prolozPrimku(x, y);
  EXPECT_EQ(a.bodu, 5u);
  EXPECT_NEAR(static_cast<double>(a.sklon), static_cast<double>(b.sklon), 1e-15);
  EXPECT_NEAR(static_cast<double>(a.usek), static_cast<double>(b.usek), 1e-15);
  EXPECT_NEAR(static_cast<double>(a.chybaSklonu), static_cast<double>(b.chybaSklonu), 1e-15);
  EXPECT_NEAR(static_cast<double>(a.r2), static_cast<double>(b.r2), 1e-15);

  SouctyPrimky svisle;
  for (long double yi : y) svisle.pridej(3, yi);
  EXPECT_TRUE(std::isnan(svisle.primka().sklon));
  EXPECT_TRUE(std::isnan(
      prolozPrimku(std::vector<long double>{3, 3}, std::vector<long double>{0, 1}).sklon));
}

TEST(Fit, TooFewPoints) {
  const std::vector<long double> jeden{1};
  EXPECT_TRUE(std::isnan(prolozPrimku(jeden, jeden).sklon));
  const std::vector<long double> x{1, 2};
  const std::vector<long double> y{1, 3};
  const Primka dva = prolozPrimku(x, y);
  EXPECT_NEAR(static_cast<double>(dva.sklon), 2, 1e-15);
  EXPECT_TRUE(std::isnan(dva.chybaSklonu));  // no scatter to judge it by
}

}  // namespace
}  // namespace trefomat
