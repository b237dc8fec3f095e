// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "trefomat/fp.h"

namespace trefomat {
namespace {

TEST(Fp, SingleRejectsWhatFloatCannotHold) {
  EXPECT_EQ(single(1.5L), 1.5f);
  EXPECT_EQ(single(1e-50L), 0.0f);  // underflow passes silently
  EXPECT_EQ(single(3.4028235e38L), 3.4028235e38f);
  try {
    single(1e39L);
    FAIL();
  } catch (const FloatError& e) {
    EXPECT_EQ(e.kind(), FloatError::Kind::Overflow);
  }
  try {
    single(std::numeric_limits<long double>::quiet_NaN());
    FAIL();
  } catch (const FloatError& e) {
    EXPECT_EQ(e.kind(), FloatError::Kind::Invalid);
  }
}

TEST(Fp, DivideByZeroIsAnError) {
  EXPECT_EQ(divide(1, 4), 0.25L);
  try {
    divide(1, 0);
    FAIL();
  } catch (const FloatError& e) {
    EXPECT_EQ(e.kind(), FloatError::Kind::DivisionByZero);
  }
  try {
    divide(0, 0);
    FAIL();
  } catch (const FloatError& e) {
    EXPECT_EQ(e.kind(), FloatError::Kind::Invalid);
  }
}

TEST(Fp, RoundHalfEvenAndRange) {
  const struct {
    long double v;
    std::int64_t r;
  } cases[] = {{0.5L, 0},   {1.5L, 2},   {2.5L, 2},    {-0.5L, 0},           {-1.5L, -2},
               {35.5L, 36}, {36.5L, 36}, {2.4999L, 2}, {-0x1p63L, INT64_MIN}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.v), c.r) << static_cast<double>(c.v);
  EXPECT_THROW(roundHalfEven(0x1p63L), FloatError);
  EXPECT_THROW(roundHalfEven(-0x1p64L), FloatError);
  EXPECT_THROW(roundHalfEven(std::numeric_limits<long double>::infinity()), FloatError);
  EXPECT_THROW(roundHalfEven(std::numeric_limits<long double>::quiet_NaN()), FloatError);
}

}  // namespace
}  // namespace trefomat
