// SPDX-License-Identifier: GPL-3.0-or-later
// Text to number. The grammar is checked here; the value is rounded to float
// by the standard library's correctly rounded, locale-independent from_chars.
#include <charconv>
#include <cmath>
#include <cstdint>

#include "float_chars.h"
#include "trefomat/log.h"

namespace trefomat {
namespace {

bool cislice(char c) { return c >= '0' && c <= '9'; }

// Significant digits kept: far more than the 112 that decide the rounding of
// any decimal to float; the rest only matter as "nonzero or not".
constexpr int kPlatnychCifer = 200;

}  // namespace

bool textNaCislo(std::string_view pole, Oddelovac sep, float& vysledek) {
  if (pole.empty()) return false;
  const std::string_view oddelovac = sep.bajty();
  std::size_t i = 0;
  const std::size_t n = pole.size();
  while (i < n && pole[i] == ' ') ++i;
  bool zaporne = false;
  if (i < n && (pole[i] == '+' || pole[i] == '-')) zaporne = pole[i++] == '-';

  // Mantissa as cifry[] * 10^exponentCifer, leading zeros dropped.
  char cifry[kPlatnychCifer + 1];
  int cifer = 0;
  bool nenulovyZbytek = false;
  std::int64_t exponentCifer = 0;
  bool zaOddelovacem = false;
  while (i < n) {
    if (cislice(pole[i])) {
      const char c = pole[i++];
      if (zaOddelovacem) --exponentCifer;
      if (cifer == 0 && c == '0') continue;
      if (cifer < kPlatnychCifer) {
        cifry[cifer++] = c;
      } else {
        if (c != '0') nenulovyZbytek = true;
        ++exponentCifer;
      }
    } else if (!zaOddelovacem && pole.substr(i, oddelovac.size()) == oddelovac) {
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
