// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "trefomat/log.h"

namespace trefomat {
namespace {

const Oddelovac kDot{U'.'};

float fromBits(std::uint32_t b) { return std::bit_cast<float>(b); }

// GCC 12 at -O2 and above takes "text" + std::string&& for a memcpy whose
// source and destination may overlap by some 2^63 bytes (-Wrestrict, inside
// libstdc++): a false positive of its range analysis, seen only in Release.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

// An independent, slow rendering of the number text: glibc's exact %.17e
// (ties to even) for the 18 digits, then the rules written out plainly.
std::string reference(float v) {
  if (v == 0) return "0";
  std::string sign = v < 0 ? "-" : "";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", static_cast<double>(std::fabs(v)));
  std::string d18 = std::string(1, buf[0]) + std::string(buf + 2, 17);
  int E = std::atoi(std::strchr(buf, 'e') + 1) + 1;
  std::string d15 = d18.substr(0, 15);
  if (d18.substr(15) >= "500") {
    int k = 14;
    while (k >= 0 && d15[k] == '9') d15[k--] = '0';
    if (k < 0) {
      d15 = "1" + d15.substr(0, 14);
      ++E;
    } else {
      ++d15[k];
    }
  }
  while (d15.size() > 1 && d15.back() == '0') d15.pop_back();
  std::string out;
  if (E >= -3 && E <= 15) {
    if (E <= 0) {
      out = "0." + std::string(-E, '0') + d15;
    } else if (static_cast<int>(d15.size()) <= E) {
      out = d15 + std::string(E - d15.size(), '0');
    } else {
      out = d15.substr(0, E) + "." + d15.substr(E);
    }
  } else {
    out = d15.substr(0, 1);
    if (d15.size() > 1) out += "." + d15.substr(1);
    out += "E" + std::to_string(E - 1);
  }
  return sign + out;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(NumberText, WorkedExamples) {
  struct Case {
    float v;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {1.0f, "1"},
      {150.0f, "150"},
      {50.1f, "50.0999984741211"},
      {64.00006103515625f, "64.0000610351563"},  // a 16th digit of exactly 5 rounds up
      {0.0001f, "9.99999974737875E-5"},
      {std::nextafter(0.0001f, 1.0f), "0.000100000004749745"},
      {fromBits(0x3DCCD576), "0.1000165194273"},  // 18 then 15 digits, not 15 at once
      {0.09999847412109375f, "0.0999984741210938"},
      {1.00000011920928955078125f, "1.00000011920929"},
      {-2.5f, "-2.5"},
      {1e15f, "999999986991104"},
      {1e16f, "1.00000002725642E16"},
      {123456789012345.0f, "123456788103168"},
      {1e-10f, "1.00000001335143E-10"},
      {1e30f, "1.00000001504747E30"},
      {3.4028235e38f, "3.40282346638529E38"},
      {1.4e-45f, "1.40129846432482E-45"},
      {1000.0f, "1000"},
      {0.5f, "0.5"},
      {0.001f, "0.00100000004749745"},
  };
  for (const Case& c : cases) EXPECT_EQ(cisloText(c.v, kDot), c.text) << c.text;
}

TEST(NumberText, SeparatorIsAParameter) {
  EXPECT_EQ(cisloText(50.1f, Oddelovac{U','}), "50,0999984741211");
  EXPECT_EQ(cisloText(0.0001f, Oddelovac{U','}), "9,99999974737875E-5");
  EXPECT_EQ(cisloText(2.5f, Oddelovac{U'\u066B'}), "2\u066B5");
  EXPECT_EQ(cisloText(150.0f, Oddelovac{U','}), "150");
}

TEST(NumberText, MatchesTheReferenceAcrossTheFloatRange) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<std::uint32_t> any;
  for (int i = 0; i < 300000; ++i) {
    std::uint32_t b = any(rng);
    if ((b & 0x7F800000) == 0x7F800000) continue;  // inf and NaN
    const float v = fromBits(b);
    ASSERT_EQ(cisloText(v, kDot), reference(v)) << std::hex << b;
  }
}

TEST(NumberText, MatchesTheReferenceWhereTheSimulationLives) {
  // Every float from 0 to 256 spaced out, and the neighbours of powers of ten.
  for (std::uint32_t b = 0; b < 0x43800000; b += 997) {
    const float v = fromBits(b);
    ASSERT_EQ(cisloText(v, kDot), reference(v)) << std::hex << b;
  }
  // The powers of ten as float arithmetic reaches them, rounding and all.
  for (float p = 1e-38f; p < 3e37f; p *= 10) {  // NOLINT(clang-analyzer-security.FloatLoopCounter)
    float v = p;
    for (int k = 0; k < 5; ++k) v = std::nextafter(v, 0.0f);
    for (int k = 0; k < 10; ++k, v = std::nextafter(v, 3e38f)) {
      ASSERT_EQ(cisloText(v, kDot), reference(v)) << v;
    }
  }
}

// The precision experiments write double and long double in the same layout,
// with the fewest digits that read back as the same value.
TEST(NumberText, WiderTypesInTheLogsLayout) {
  const struct {
    long double v;
    bool dlouhe;
    const char* text;
  } cases[] = {
      {0.1, false, "0,1"},
      {50.1, false, "50,1"},
      {150, false, "150"},
      {-2.5, false, "-2,5"},
      {0.0001, false, "0,0001"},
      {0.00001, false, "1E-5"},
      {999999999999999, false, "999999999999999"},
      {1e15, false, "1E15"},
      {1e16, false, "1E16"},
      {0x1p-1074, false, "5E-324"},
      {0.1L, true, "0,1"},
      {50 + 0.1L, true, "50,1"},
      {1e-4000L, true, "1E-4000"},
  };
  for (const auto& c : cases) {
    const std::string text = c.dlouhe ? cisloText(c.v, Oddelovac{U','})
                                      : cisloText(static_cast<double>(c.v), Oddelovac{U','});
    EXPECT_EQ(text, c.text) << static_cast<double>(c.v);
  }
  std::mt19937_64 rng(7);
  for (int i = 0; i < 100000; ++i) {
    const double v = std::bit_cast<double>(rng() & ~(0x7FFULL << 52 & (rng() | 1ULL << 52)));
    if (!std::isfinite(v)) continue;
    const std::string text = cisloText(v, kDot);
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
  }
}

}  // namespace
}  // namespace trefomat
