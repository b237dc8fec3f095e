// SPDX-License-Identifier: GPL-3.0-or-later
// Text to number. The grammar is checked here; the value is rounded to float
// by the standard library's correctly rounded, locale-independent from_chars.
#include <charconv>
#include <cmath>
#include <cstdint>

#include "trefomat/log.h"

namespace trefomat {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Significant digits kept: far more than the 112 that decide the rounding of
// any decimal to float; the rest only matter as "nonzero or not".
constexpr int kKeptDigits = 200;

}  // namespace

bool textNaCislo(std::string_view f, Oddelovac sep, float& vysledek) {
  if (f.empty()) return false;
  const std::string_view sepText = sep.bajty();
  std::size_t i = 0;
  const std::size_t n = f.size();
  while (i < n && f[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (f[i] == '+' || f[i] == '-')) negative = f[i++] == '-';

  // Mantissa as digits[] * 10^scale, leading zeros dropped.
  char digits[kKeptDigits + 1];
  int kept = 0;
  bool sticky = false;
  std::int64_t scale = 0;
  bool afterSeparator = false;
  while (i < n) {
    if (isDigit(f[i])) {
      const char c = f[i++];
      if (afterSeparator) --scale;
      if (kept == 0 && c == '0') continue;
      if (kept < kKeptDigits) {
        digits[kept++] = c;
      } else {
        if (c != '0') sticky = true;
        ++scale;
      }
    } else if (!afterSeparator && f.substr(i, sepText.size()) == sepText) {
      afterSeparator = true;
      i += sepText.size();
    } else {
      break;
    }
  }

  std::int64_t exponent = 0;
  if (i < n && (f[i] == 'E' || f[i] == 'e')) {
    ++i;
    bool expNegative = false;
    if (i < n && (f[i] == '+' || f[i] == '-')) expNegative = f[i++] == '-';
    while (i < n && isDigit(f[i])) {
      // Saturates far beyond any exponent that could still give a float.
      if (exponent < 1000000000) exponent = exponent * 10 + (f[i] - '0');
      ++i;
    }
    if (expNegative) exponent = -exponent;
  }
  while (i < n && f[i] == ' ') ++i;
  if (i != n) return false;

  const float zero = negative ? -0.0f : 0.0f;
  if (kept == 0) {
    vysledek = zero;
    return true;
  }
  if (sticky) {
    // One more digit below all the kept ones stands for the dropped nonzero tail.
    digits[kept++] = '1';
    --scale;
  }
  // The value lies in [10^mag, 10^(mag+1)).
  const std::int64_t total = scale + exponent;
  const std::int64_t mag = total + kept - 1;
  if (mag > 39) return false;  // beyond float's range: the store overflows
  if (mag < -47) {             // below half the smallest subnormal
    vysledek = zero;
    return true;
  }

  char text[kKeptDigits + 32];
  std::size_t len = 0;
  for (int k = 0; k < kept; ++k) text[len++] = digits[k];
  text[len++] = 'e';
  len = static_cast<std::size_t>(std::to_chars(text + len, text + sizeof text, total).ptr - text);
  float value = 0;
  const auto res = std::from_chars(text, text + len, value);
  if (res.ec == std::errc::result_out_of_range) {
    if (mag >= 0) return false;
    value = 0;  // underflow to zero passes silently
  } else if (res.ec != std::errc() || std::isinf(value)) {
    return false;
  }
  vysledek = negative ? -value : value;
  return true;
}

}  // namespace trefomat
