// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "trefomat/log.h"

namespace trefomat {
namespace {

const Oddelovac kDot{U'.'};
const Oddelovac kComma{U','};

TEST(NumberParse, Accepted) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"5", 5},
      {"-2.5", -2.5f},
      {"+2.5", 2.5f},
      {"  7  ", 7},
      {".", 0},
      {"-.", 0},
      {"5E", 5},
      {"5e+", 5},
      {"1E3", 1000},
      {"1e-2", 0.01f},
      {".5", 0.5f},
      {"5.", 5},
      {"50.0999984741211", 50.1f},
      {"9.99999974737875E-5", 0.0001f},
      {"1e-50", 0},
      {"1e-45", 1.4e-45f},
      {"00000000000000000000001", 1},
      {"3.40282346638529E38", 3.4028235e38f},
      {"0.1e-1000000000000000000000", 0},
  };
  for (const auto& c : cases) {
    float v = -99;
    EXPECT_TRUE(textNaCislo(c.text, kDot, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST(NumberParse, Rejected) {
  const char* cases[] = {"",     "1,5",  "1.5.", "1..5",   "a",     "5 5",
                         "- 5",  "5E5x", "1e39", "3.5e38", "--5",   "5\t",
                         "0x10", "inf",  "nan",  "1e400",  "5E+-1", "0.1e1000000000000000000000"};
  for (const char* text : cases) {
    float v = 42;
    EXPECT_FALSE(textNaCislo(text, kDot, v)) << text;
    EXPECT_EQ(v, 42.0f) << text;
  }
}

TEST(NumberParse, OtherSeparator) {
  float v = 0;
  EXPECT_TRUE(textNaCislo("50,0999984741211", kComma, v));
  EXPECT_EQ(v, 50.1f);
  EXPECT_FALSE(textNaCislo("50.0999984741211", kComma, v));
  EXPECT_TRUE(textNaCislo("2\u066B5", Oddelovac{U'\u066B'}, v));
  EXPECT_EQ(v, 2.5f);
}

TEST(NumberParse, RoundTripsEveryNumberText) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::uint32_t> any;
  for (int i = 0; i < 200000; ++i) {
    const float v = std::bit_cast<float>(any(rng));
    if (!std::isfinite(v)) continue;
    float back = 0;
    ASSERT_TRUE(textNaCislo(cisloText(v, kComma), kComma, back)) << v;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v == 0 ? 0.0f : v))
        << cisloText(v, kComma);
  }
}

TEST(NumberParse, ManyDigitsRoundCorrectly) {
  // Halfway between 1 and the next float, then a hair above it far out.
  std::string text = "1.000000059604644775390625";
  float v = 0;
  ASSERT_TRUE(textNaCislo(text, kDot, v));
  EXPECT_EQ(v, 1.0f);  // an exact tie goes to even
  text += std::string(500, '0') + "1";
  ASSERT_TRUE(textNaCislo(text, kDot, v));
  EXPECT_EQ(v, std::nextafter(1.0f, 2.0f));
}

}  // namespace
}  // namespace trefomat
