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
