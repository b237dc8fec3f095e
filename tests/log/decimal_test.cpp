// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "trefomat/decimal.h"

namespace trefomat {
namespace {

// A full stop reads under any regional separator; another separator only
// where it is the regional one.
TEST(Decimal, Separators) {
  EXPECT_EQ(ctiDesetinne("0.001", Oddelovac(U',')), 0.001L);
  EXPECT_EQ(ctiDesetinne("0,001", Oddelovac(U',')), 0.001L);
  EXPECT_EQ(ctiDesetinne("0,001", Oddelovac(U'.')), std::nullopt);
  EXPECT_EQ(ctiDesetinne("0\u066B001", Oddelovac(U'\u066B')), 0.001L);
  EXPECT_EQ(ctiDesetinne("0.001,5", Oddelovac(U',')), std::nullopt);
}

TEST(Decimal, Grammar) {
  const Oddelovac tecka;
  const struct {
    const char* text;
    std::optional<long double> hodnota;
  } cases[] = {
      {"0.001", 0.001L}, {"1e-4", 1e-4L}, {"-0.01", -0.01L}, {"+2", 2},   {".5", 0.5L},
      {"5.", 5},         {"1E+3", 1000},  {"", {}},          {"+", {}},   {"+-1", {}},
      {"--1", {}},       {".", {}},       {"1e", {}},        {"e5", {}},  {" 1", {}},
      {"1 ", {}},        {"0x10", {}},    {"inf", {}},       {"nan", {}}, {"1e5000", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ctiDesetinne(c.text, tecka), c.hodnota) << c.text;
}

// A text of any length is read in one pass: no recursion that a long text
// could exhaust the stack with.
TEST(Decimal, VeryLongText) {
  const std::string dlouhy = "0." + std::string(1'000'000, '1');
  EXPECT_NEAR(static_cast<double>(*ctiDesetinne(dlouhy, Oddelovac())), 1.0 / 9, 1e-15);
  EXPECT_EQ(ctiDesetinne(dlouhy + "x", Oddelovac()), std::nullopt);
}

// Beyond long double the reason is the direction, read from the digits, as
// far out as the exponent goes.
TEST(Decimal, OutOfRange) {
  const Oddelovac tecka;
  using V = VadaDesetinneho;
  const struct {
    const char* text;
    std::optional<V> vada;
  } cases[] = {
      {"1e-4950", V::PrilisMale},
      {"-1e-5000", V::PrilisMale},
      {"0.0000001e-4926", V::PrilisMale},
      {"1e-99999999999999999999999", V::PrilisMale},
      {"1e5000", V::PrilisVelke},
      {"-12345e4930", V::PrilisVelke},
      {"0.1e4934", V::PrilisVelke},
      {"1e99999999999999999999999", V::PrilisVelke},
      {"0e99999", std::nullopt},
      {"1e-4000", std::nullopt},
      {"1e4000", std::nullopt},
      {"x", V::NeniCislo},
      {" 1", V::NeniCislo},
      {"0.5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(vadaDesetinneho(c.text, tecka), c.vada) << c.text;
}

TEST(Decimal, FullStopForm) {
  EXPECT_EQ(sTeckou("+0,001", Oddelovac(U',')), "0.001");
  EXPECT_EQ(sTeckou("-1\u066B5", Oddelovac(U'\u066B')), "-1.5");
}

}  // namespace
}  // namespace trefomat
