// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "trefomat/log.h"

#ifdef TREFOMAT_NAHRADNI_PLOVOUCI
#include "float_chars.h"
#endif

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

// Values at the ends of each type and beyond them: what an offset typed
// below double's range (1e-400) or in long double's subnormals becomes.
std::vector<long double> extremes() {
  std::vector<long double> v = {1e-400L, 1e-1000L, 1e-4950L, 3e-324L,     1e-320L,   1e-40L,
                                0.1L,    1e4000L,  2.5L,     0x1p-16382L, 0x1p-1022L};
  const auto add = [&v](auto x) {
    using L = std::numeric_limits<decltype(x)>;
    for (auto y : {L::max(), L::min(), L::denorm_min(), L::lowest(), L::epsilon()}) {
      v.push_back(y);
      v.push_back(std::nextafter(y, decltype(y){0}));
    }
  };
  add(0.0f);
  add(0.0);
  add(0.0L);
  return v;
}

template <class F>
F readBack(const std::string& text) {
  if constexpr (std::is_same_v<F, float>) return std::strtof(text.c_str(), nullptr);
  if constexpr (std::is_same_v<F, double>) return std::strtod(text.c_str(), nullptr);
  if constexpr (std::is_same_v<F, long double>) return std::strtold(text.c_str(), nullptr);
}

// Every type's text of the extremes fits the buffer the log's lines write
// into and reads back as the value itself (float's 15 digits are more than
// the 9 it needs).
TEST(NumberText, ExtremesFitAndReadBack) {
  const auto check = [](auto v) {
    using F = decltype(v);
    char buf[kNejdelsiCisloText + 1];
    for (const Oddelovac sep : {kDot, Oddelovac{U'\U0001D7D8'}}) {
      const std::size_t n = zapisCislo(buf, v, sep);
      ASSERT_LE(n, kNejdelsiCisloText) << static_cast<double>(v);
    }
    std::string text = cisloText(v, kDot);
    if (const auto e = text.find('E'); e != std::string::npos) text[e] = 'e';
    EXPECT_EQ(readBack<F>(text), v) << text;
  };
  for (const long double x : extremes()) {
    for (const long double v : {x, -x}) {
      check(v);
      if (std::fabs(v) <= std::numeric_limits<double>::max()) check(static_cast<double>(v));
      if (std::fabs(v) <= std::numeric_limits<float>::max()) check(static_cast<float>(v));
    }
  }
  // The fewest digits, where the extended type holds what was typed.
  const struct {
    long double v;
    const char* text;
  } cases[] = {
      {1e-400L, "1E-400"},
      {1e-1000L, "1E-1000"},
      {1e-4950L, "1E-4950"},
      {3e-324L, "3E-324"},
      {std::numeric_limits<long double>::denorm_min(), "4E-4951"},
      {std::numeric_limits<long double>::max(), "1.189731495357231765E4932"},
      {std::numeric_limits<long double>::min(), "3.3621031431120935063E-4932"},
  };
  if (std::numeric_limits<long double>::digits == 64) {
    for (const auto& c : cases) EXPECT_EQ(cisloText(c.v, kDot), c.text);
  }
  EXPECT_EQ(cisloText(std::numeric_limits<double>::max(), kDot), "1.7976931348623157E308");
  EXPECT_EQ(cisloText(std::numeric_limits<double>::min(), kDot), "2.2250738585072014E-308");
}

#ifdef TREFOMAT_NAHRADNI_PLOVOUCI
// The web build's stand-in for the floating-point <charconv>, compiled here
// on the desktop, writes and reads every value as <charconv> itself does.

template <class F>
void expectWritesAsCharconv(F v) {
  char ocekavano[80];
  char text[80];
  const auto r =
      std::to_chars(ocekavano, ocekavano + sizeof ocekavano, v, std::chars_format::scientific);
  const auto z = zapisVedecky(text, text + sizeof text, v);
  ASSERT_EQ(z.ec, r.ec);
  const std::string_view napsano(text, static_cast<std::size_t>(z.ptr - text));
  ASSERT_EQ(napsano, std::string_view(ocekavano, static_cast<std::size_t>(r.ptr - ocekavano)));
  ASSERT_LE(napsano.size(), kNejdelsiNejkratsi<F>);
  const auto r17 =
      std::to_chars(ocekavano, ocekavano + sizeof ocekavano, v, std::chars_format::scientific, 17);
  const auto z17 = zapisVedecky(text, text + sizeof text, v, 17);
  ASSERT_EQ(std::string_view(text, static_cast<std::size_t>(z17.ptr - text)),
            std::string_view(ocekavano, static_cast<std::size_t>(r17.ptr - ocekavano)));
  // Too little room is refused, as <charconv> refuses it.
  ASSERT_EQ(zapisVedecky(text, text + napsano.size() - 1, v).ec, std::errc::value_too_large);
}

template <class F>
void expectReadsAsCharconv(std::string_view text) {
  F ocekavano = 7;
  F precteno = 7;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), ocekavano);
  const auto c = ctiPlovouci(text.data(), text.data() + text.size(), precteno);
  ASSERT_EQ(c.ec, r.ec) << text.substr(0, 40);
  ASSERT_EQ(c.ptr, r.ptr) << text.substr(0, 40);
  ASSERT_EQ(
      std::memcmp(&precteno, &ocekavano, std::numeric_limits<F>::digits == 64 ? 10 : sizeof(F)), 0)
      << text.substr(0, 40);
}

template <class F>
void expectAsCharconv(F v) {
  expectWritesAsCharconv(v);
  if (!std::isfinite(v)) return;  // the readers never see inf or nan
  char text[80];
  const auto z = zapisVedecky(text, text + sizeof text, v);
  expectReadsAsCharconv<F>(std::string_view(text, static_cast<std::size_t>(z.ptr - text)));
}

TEST(FloatCharsStandIn, ExtremesAsCharconv) {
  for (const long double x : extremes()) {
    for (const long double v : {x, -x}) {
      expectAsCharconv(v);
      expectAsCharconv(static_cast<double>(v));
      expectAsCharconv(static_cast<float>(v));
    }
  }
  for (const long double v : {0.0L, -0.0L, std::numeric_limits<long double>::infinity()}) {
    expectWritesAsCharconv(v);
    expectWritesAsCharconv(static_cast<double>(v));
  }
}

// Around every power of two the values that read back lie closer below than
// above, where the nearest shortest text may not be printf's.
TEST(FloatCharsStandIn, PowersOfTwoAsCharconv) {
  std::vector<int> exponents;
  for (int e = -16445; e <= 16383; e += 61) exponents.push_back(e);
  for (const int kraj : {-16445, -16382, -1074, -1022, -149, -126, 0, 127, 1023, 16383}) {
    for (int e = kraj - 2; e <= kraj + 2; ++e) exponents.push_back(e);
  }
  for (const int e : exponents) {
    const long double p = std::ldexp(1.0L, e);
    for (const long double v : {p, std::nextafter(p, 0.0L), std::nextafter(p, 2 * p)}) {
      expectAsCharconv(v);
      if (std::fabs(v) <= std::numeric_limits<double>::max())
        expectAsCharconv(static_cast<double>(v));
      if (std::fabs(v) <= std::numeric_limits<float>::max())
        expectAsCharconv(static_cast<float>(v));
    }
  }
}

TEST(FloatCharsStandIn, RandomBitsAsCharconv) {
  std::mt19937_64 rng(2024);
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t b = rng();
    expectAsCharconv(std::bit_cast<float>(static_cast<std::uint32_t>(b)));
    expectAsCharconv(std::bit_cast<double>(rng()));
    if (std::numeric_limits<long double>::digits == 64) {
      // x87: the integer bit set exactly when the exponent is not zero.
      const auto exponent = static_cast<std::uint16_t>(b % 0x7FFF);
      std::uint64_t mantisa = rng() & ~(1ULL << 63);
      if (exponent != 0) mantisa |= 1ULL << 63;
      long double v = 0;
      std::memcpy(&v, &mantisa, 8);
      const std::uint16_t hlava = exponent | static_cast<std::uint16_t>(b >> 48 & 0x8000);
      std::memcpy(reinterpret_cast<char*>(&v) + 8, &hlava, 2);
      expectAsCharconv(v);
    }
  }
}

TEST(FloatCharsStandIn, HostileTextsReadAsCharconv) {
  const char* const kratke[] = {"1e-400",
                                "1e-1000",
                                "1e-4950",
                                "3e-324",
                                "2e-324",
                                "1e-40",
                                "1e-46",
                                "7e-46",
                                "1e5000",
                                "1e39",
                                "0e-99999",
                                "",
                                "-",
                                ".",
                                "-.",
                                "1e",
                                "1e+",
                                "0x1p3",
                                "1.5.5",
                                "--1",
                                "-+1",
                                "+1",
                                " 1",
                                "1 ",
                                "1e-4951",
                                "3.6e-4951",
                                "1.18973149535723176502e4932",
                                "1.18973149535723176503e4933",
                                "3.40282356779733661637e38",
                                "-1e-400"};
  std::vector<std::string> texts(std::begin(kratke), std::end(kratke));
  texts.push_back(std::string(30000, '9'));
  texts.push_back("0." + std::string(30000, '0') + "1");
  texts.push_back(std::string{'1', '\0', '2'});
  for (const std::string& t : texts) {
    expectReadsAsCharconv<float>(t);
    expectReadsAsCharconv<double>(t);
    expectReadsAsCharconv<long double>(t);
  }
}
#endif

}  // namespace
}  // namespace trefomat
