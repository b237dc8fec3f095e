// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "trefomat/law.h"

namespace trefomat {
namespace {

BodZakona bod(long double x, std::size_t behu, long double prumer) {
  BodZakona b;
  b.x = x;
  b.souhrn.behu = behu;
  b.souhrn.prumer = prumer;
  return b;
}

// Points where no run reached the threshold have no mean and stay out of
// the fit; the rest give its slope in time units per decade.
TEST(Law, FitLeavesOutPointsWithoutHorizons) {
  const std::vector<BodZakona> body{bod(3, 10, 1000), bod(4, 10, 1250), bod(5, 0, NAN),
                                    bod(6, 10, 1750), bod(7, 10, 2000)};
  const Primka p = prolozBody(body);
  EXPECT_EQ(p.bodu, 4u);
  EXPECT_NEAR(static_cast<double>(p.sklon), 250, 1e-9);
  EXPECT_NEAR(static_cast<double>(p.chybaSklonu), 0, 1e-9);
}

TEST(Law, DigitsOfEachPrecision) {
  EXPECT_NEAR(static_cast<double>(cifryPresnosti(Presnost::Single)), 24 * std::log10(2.0), 1e-12);
  EXPECT_NEAR(static_cast<double>(cifryPresnosti(Presnost::Double)), 53 * std::log10(2.0), 1e-12);
  EXPECT_NEAR(static_cast<double>(cifryPresnosti(Presnost::Extended)), 64 * std::log10(2.0), 1e-12);
  EXPECT_EQ(cifryPresnosti(Presnost::naCislice(40)), 40);
}

// The along sweep starts from the start scene's offset with its text, so a
// finer type reads 0.1 as the batch tool's --offset-x 0.1 does.
TEST(Law, AlongStartsFromTheStartOffset) {
  const Posun p = posunStartu();
  EXPECT_EQ(p.x.hodnota, 0.1L);
  EXPECT_EQ(p.x.desetinne, "0.1");
  EXPECT_EQ(p.y.hodnota, 0);
}

}  // namespace
}  // namespace trefomat
