// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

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

// Short decimals take a shortcut through double; it must round exactly as the
// standard's correctly rounded reading does, above all next to the points
// halfway between two floats, where rounding twice can go wrong.
TEST(NumberParse, ShortDecimalsRoundAsTheStandardReads) {
  std::mt19937_64 rng(11);
  const auto expect_standard = [](const std::string& text) {
    float standard = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), standard);
    if (r.ec == std::errc::result_out_of_range) return;  // beyond float: refused elsewhere
    ASSERT_EQ(r.ec, std::errc()) << text;
    float v = 0;
    ASSERT_TRUE(textNaCislo(text, kDot, v)) << text;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(standard)) << text;
  };
  char text[64];
  for (int i = 0; i < 300000; ++i) {
    // Halfway between a float and the next, written with 15 to 19 digits:
    // some texts are the halfway point, most lie a little off it.
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng() % 0x7F000000));
    const double halfway =
        (double{f} + double{std::nextafter(f, std::numeric_limits<float>::infinity())}) / 2;
    std::snprintf(text, sizeof text, "%.*g", 15 + static_cast<int>(rng() % 5), halfway);
    expect_standard(text);
    // Any digits with any power of ten near the shortcut's limits.
    const auto digits = 1 + static_cast<int>(rng() % 19);
    std::uint64_t m = rng() % 10000000000000000000ULL;
    for (int k = digits; k < 19; ++k) m /= 10;
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(m),
                  static_cast<int>(rng() % 51) - 25);
    expect_standard(text);
  }
  // Exactly halfway, where the double cannot tell: 2^24 + 1 goes to even.
  expect_standard("16777217");
  expect_standard("16777219");
  expect_standard("0.50000002980232238769531250");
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
