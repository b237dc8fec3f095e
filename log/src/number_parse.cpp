// SPDX-License-Identifier: GPL-3.0-or-later
// Text to number. The grammar is checked here; the value is rounded to float
// by the standard library's correctly rounded, locale-independent from_chars.
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "float_chars.h"
#include "trefomat/log.h"

namespace trefomat {
namespace {

bool cislice(char c) { return c >= '0' && c <= '9'; }

// Significant digits kept: far more than the 112 that decide the rounding of
// any decimal to float; the rest only matter as "nonzero or not".
constexpr int kPlatnychCifer = 200;

// The float nearest to m * 10^e, or nothing where the shortcut cannot tell.
// m up to 2^53 and 10^|e| up to 10^22 are exact in double, so one
// multiplication or division rounds the value once (Clinger's fast path).
// Rounding that double to float again gives the value's own nearest float
// unless the double landed exactly halfway between two floats: every such
// halfway point is a double, so the value and its double lie on the same
// side of each. The log's numbers have 15 digits and fit.
std::optional<float> rychleNaFloat(std::uint64_t m, std::int64_t e) {
  static constexpr std::array<double, 23> kMocniny = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::uint64_t kPresne = std::uint64_t{1} << 53;
  constexpr std::int64_t kNejvic = static_cast<std::int64_t>(kMocniny.size()) - 1;
  if (m == 0 || m > kPresne || e > kNejvic || e < -kNejvic) return std::nullopt;
  const auto mocnina = kMocniny[static_cast<std::size_t>(e < 0 ? -e : e)];
  const double d = e < 0 ? static_cast<double>(m) / mocnina : static_cast<double>(m) * mocnina;
  // d lies between 1e-22 and 1e38, where floats are normal: a float keeps
  // the top 23 of double's 52 fraction bits, and halfway is the next bit set
  // with every one below it clear.
  constexpr std::uint64_t kPodFloat = (std::uint64_t{1} << 29) - 1;
  constexpr std::uint64_t kPulka = std::uint64_t{1} << 28;
  std::uint64_t bity = 0;
  std::memcpy(&bity, &d, sizeof bity);  // std::bit_cast is missing from the web build's libc++
  if ((bity & kPodFloat) == kPulka) return std::nullopt;
  return static_cast<float>(d);
}

// Eight ASCII digits as a number, or nothing when they are not all digits:
// the SWAR reading of fast_float (Lemire), for little-endian machines.
std::optional<std::uint32_t> osmCislic(const char* p) {
  std::uint64_t v = 0;
  std::memcpy(&v, p, sizeof v);
  if ((((v + 0x4646464646464646) | (v - 0x3030303030303030)) & 0x8080808080808080) != 0) {
    return std::nullopt;
  }
  v -= 0x3030303030303030;
  v = (v * 10) + (v >> 8);
  constexpr std::uint64_t kMaska = 0x000000FF000000FF;
  constexpr std::uint64_t kNasobek1 = 100 + (1000000ULL << 32);
  constexpr std::uint64_t kNasobek2 = 1 + (10000ULL << 32);
  return static_cast<std::uint32_t>(((v & kMaska) * kNasobek1 + ((v >> 16) & kMaska) * kNasobek2) >>
                                    32);
}

// Digits from pole[i] on into m, counting them; false past 19 digits, where
// m could overflow.
bool ctiCislice(std::string_view pole, std::size_t& i, std::uint64_t& m, std::size_t& cifer) {
  if constexpr (std::endian::native == std::endian::little) {
    while (i + 8 <= pole.size() && cifer + 8 <= 19) {
      const auto osm = osmCislic(pole.data() + i);
      if (!osm) break;
      m = m * 100000000 + *osm;
      i += 8;
      cifer += 8;
    }
  }
  for (; i < pole.size() && cislice(pole[i]); ++i) {
    if (++cifer > 19) return false;
    m = m * 10 + static_cast<std::uint64_t>(pole[i] - '0');
  }
  return true;
}

// The log's own fields, an optional minus, digits and the separator and
// digits, at most 19 of them, without going through the text again; false
// for anything else, which the full reading then decides.
bool prostePole(std::string_view pole, std::string_view oddelovac, float& vysledek) {
  std::size_t i = 0;
  const bool zaporne = !pole.empty() && pole[0] == '-';
  if (zaporne) ++i;
  std::uint64_t m = 0;
  std::size_t cifer = 0;
  if (!ctiCislice(pole, i, m, cifer)) return false;
  std::int64_t exponent = 0;
  if (i < pole.size()) {
    if (pole[i] != oddelovac[0] ||
        (oddelovac.size() > 1 && pole.substr(i, oddelovac.size()) != oddelovac)) {
      return false;
    }
    i += oddelovac.size();
    const std::size_t celych = cifer;
    if (!ctiCislice(pole, i, m, cifer) || i != pole.size()) return false;
    exponent = -static_cast<std::int64_t>(cifer - celych);
  }
  const auto f = rychleNaFloat(m, exponent);
  if (!f) return false;
  vysledek = zaporne ? -*f : *f;
  return true;
}

}  // namespace

bool textNaCislo(std::string_view pole, Oddelovac sep, float& vysledek) {
  if (pole.empty()) return false;
  const std::string_view oddelovac = sep.bajty();
  if (prostePole(pole, oddelovac, vysledek)) return true;
  std::size_t i = 0;
  const std::size_t n = pole.size();
  while (i < n && pole[i] == ' ') ++i;
  bool zaporne = false;
  if (i < n && (pole[i] == '+' || pole[i] == '-')) zaporne = pole[i++] == '-';

  // Mantissa as cifry[] * 10^exponentCifer, leading zeros dropped.
  char cifry[kPlatnychCifer + 1];
  int cifer = 0;
  std::uint64_t prvnich19 = 0;  // the first 19 digits as a number, for the shortcut
  bool nenulovyZbytek = false;
  std::int64_t exponentCifer = 0;
  bool zaOddelovacem = false;
  while (i < n) {
    if (cislice(pole[i])) {
      const char c = pole[i++];
      if (zaOddelovacem) --exponentCifer;
      if (cifer == 0 && c == '0') continue;
      if (cifer < kPlatnychCifer) {
        if (cifer < 19) prvnich19 = prvnich19 * 10 + static_cast<std::uint64_t>(c - '0');
        cifry[cifer++] = c;
      } else {
        if (c != '0') nenulovyZbytek = true;
        ++exponentCifer;
      }
    } else if (!zaOddelovacem && pole[i] == oddelovac[0] &&
               (oddelovac.size() == 1 || pole.substr(i, oddelovac.size()) == oddelovac)) {
      zaOddelovacem = true;
      i += oddelovac.size();
    } else {
      break;
    }
  }

  std::int64_t exponent = 0;
  if (i < n && (pole[i] == 'E' || pole[i] == 'e')) {
    ++i;
    bool zapornyExponent = false;
    if (i < n && (pole[i] == '+' || pole[i] == '-')) zapornyExponent = pole[i++] == '-';
    while (i < n && cislice(pole[i])) {
      // Saturates far beyond any exponent that could still give a float.
      if (exponent < 1000000000) exponent = exponent * 10 + (pole[i] - '0');
      ++i;
    }
    if (zapornyExponent) exponent = -exponent;
  }
  while (i < n && pole[i] == ' ') ++i;
  if (i != n) return false;

  const float nula = zaporne ? -0.0f : 0.0f;
  if (cifer == 0) {
    vysledek = nula;
    return true;
  }
  if (nenulovyZbytek) {
    // One more digit below all the kept ones stands for the dropped nonzero tail.
    cifry[cifer++] = '1';
    --exponentCifer;
  }
  // The value lies in [10^rad, 10^(rad+1)).
  const std::int64_t exponentCelkem = exponentCifer + exponent;
  const std::int64_t rad = exponentCelkem + cifer - 1;
  if (rad > 39) return false;  // beyond float's range: the store overflows
  if (rad < -47) {             // below half the smallest subnormal
    vysledek = nula;
    return true;
  }

  if (cifer <= 19) {
    if (const auto f = rychleNaFloat(prvnich19, exponentCelkem)) {
      vysledek = zaporne ? -*f : *f;
      return true;
    }
  }

  char text[kPlatnychCifer + 32];
  std::size_t delka = 0;
  for (int k = 0; k < cifer; ++k) text[delka++] = cifry[k];
  text[delka++] = 'e';
  delka = static_cast<std::size_t>(
      std::to_chars(text + delka, text + sizeof text, exponentCelkem).ptr - text);
  float hodnota = 0;
  const auto precteno = ctiPlovouci(text, text + delka, hodnota);
  if (precteno.ec == std::errc::result_out_of_range) {
    if (rad >= 0) return false;
    hodnota = 0;  // underflow to zero passes silently
  } else if (precteno.ec != std::errc() || std::isinf(hodnota)) {
    return false;
  }
  vysledek = zaporne ? -hodnota : hodnota;
  return true;
}

}  // namespace trefomat
