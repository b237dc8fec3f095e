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

// Long digit strings of the lengths around the web build's old buffer and
// far beyond read as their short forms do: the same value, or the same
// reason why there is none.
TEST(Decimal, LongDigitStringsReadAsTheirShortForms) {
  const Oddelovac tecka;
  const auto nul = [](std::size_t n) { return std::string(n, '0'); };
  for (const std::size_t delka : {40, 41, 42, 64, 127, 128, 129, 1000, 100000}) {
    // "1" and n zeros, then "e-" and n: n chosen to fill the length.
    std::size_t n = 0;
    while (1 + n + 2 + std::to_string(n).size() < delka) ++n;
    std::size_t m = 0;
    while (2 + m + 2 + std::to_string(m + 1).size() < delka) ++m;
    const struct {
      std::string dlouhy;
      std::string kratky;
    } cases[] = {
        {"0." + nul(delka - 3) + "1", "1e-" + std::to_string(delka - 2)},
        {"-0." + nul(delka - 4) + "1", "-1e-" + std::to_string(delka - 3)},
        {"1" + nul(delka - 1), "1e" + std::to_string(delka - 1)},
        {nul(delka - 1) + "1", "1"},
        {"1" + nul(n) + "e-" + std::to_string(n), "1"},
        {"0." + nul(m) + "1e" + std::to_string(m + 1), "1"},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(c.dlouhy.size(), delka) << c.kratky;
      EXPECT_EQ(ctiDesetinne(c.dlouhy, tecka), ctiDesetinne(c.kratky, tecka))
          << delka << " " << c.kratky;
      EXPECT_EQ(vadaDesetinneho(c.dlouhy, tecka), vadaDesetinneho(c.kratky, tecka))
          << delka << " " << c.kratky;
    }
  }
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
