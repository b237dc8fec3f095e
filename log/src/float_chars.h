// SPDX-License-Identifier: GPL-3.0-or-later
// Floating-point from_chars and to_chars for the log's number text.
// Emscripten's libc++ 13 has neither; there the C library's correctly rounded
// strtof, strtod, strtold and printf stand in, which read and write as
// <charconv> does because the module's only locale is "C". The module links
// the printf that takes a long double whole (-sPRINTF_LONG_DOUBLE): the
// default one prints it as a double, which 1e-400 underflows. Every other
// build calls <charconv> itself, but for the tests and fuzzers that define
// TREFOMAT_NAHRADNI_PLOVOUCI to hold the stand-in to <charconv> natively.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>

#ifdef __EMSCRIPTEN__
#define TREFOMAT_NAHRADNI 1
#endif
#ifdef TREFOMAT_NAHRADNI_PLOVOUCI
#define TREFOMAT_NAHRADNI 1
#endif
#ifdef TREFOMAT_NAHRADNI
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>
#endif

namespace trefomat {

namespace detail {
constexpr int cifer(int n) {
  int c = 1;
  for (; n >= 10; n /= 10) ++c;
  return c;
}
}  // namespace detail

/// The longest text zapisVedecky writes for a finite F with presnost digits
/// after the point: sign, a digit, the point, the digits, "e", the exponent's
/// sign and at least two of its digits. The exponent of the smallest
/// subnormal, min times 2^-(digits-1), lies above min_exponent10 minus
/// max_digits10, as max_digits10 is at least 1 + digits log10(2); the largest
/// value's exponent is max_exponent10, one more where its digits round up.
template <class F>
constexpr std::size_t kNejdelsiVedecky(int presnost) {
  using L = std::numeric_limits<F>;
  const int exponent = std::max(L::max_exponent10 + 1, L::max_digits10 - L::min_exponent10);
  return static_cast<std::size_t>(4 + presnost + 1 + std::max(2, detail::cifer(exponent)));
}

/// The longest shortest text: max_digits10 digits always read back.
template <class F>
constexpr std::size_t kNejdelsiNejkratsi =
    kNejdelsiVedecky<F>(std::numeric_limits<F>::max_digits10 - 1);

/// std::from_chars(prvni, posledni, v) in the general format.
template <class F>
std::from_chars_result ctiPlovouci(const char* prvni, const char* posledni, F& v) {
#ifndef TREFOMAT_NAHRADNI
  return std::from_chars(prvni, posledni, v);
#else
  // strto* skip spaces and take a plus and hexadecimal, which from_chars
  // refuses; inf and nan, which both read, never come here. A copy as long
  // as the text, however long a user types it: from_chars reads any length,
  // and a fixed buffer would refuse or cut what the desktop reads.
  const auto delka = static_cast<std::size_t>(posledni - prvni);
  if (delka == 0 || *prvni == ' ' || *prvni == '+') return {prvni, std::errc::invalid_argument};
  std::string text(prvni, delka);
  for (char& c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
      c = '\0';
  }
  char* konec = nullptr;
  errno = 0;
  F hodnota;
  if constexpr (std::is_same_v<F, float>) {
    hodnota = std::strtof(text.c_str(), &konec);
  } else if constexpr (std::is_same_v<F, double>) {
    hodnota = std::strtod(text.c_str(), &konec);
  } else {
    hodnota = std::strtold(text.c_str(), &konec);
  }
  if (konec == text.c_str()) return {prvni, std::errc::invalid_argument};
  const char* kde = prvni + (konec - text.c_str());
  // As the desktop's libstdc++ reads: float and double (fast_float) refuse
  // only what overflows or underflows to zero and keep a subnormal; long
  // double (strtold) refuses whatever sets ERANGE, a subnormal too.
  if (errno == ERANGE && (std::is_same_v<F, long double> || hodnota == 0 || std::isinf(hodnota))) {
    return {kde, std::errc::result_out_of_range};
  }
  v = hodnota;
  return {kde, std::errc()};
#endif
}

#ifdef TREFOMAT_NAHRADNI
namespace detail {
template <class F>
int tiskniVedecky(char* buf, std::size_t velikost, F v, int presnost) {
  if constexpr (std::is_same_v<F, long double>) {
    return std::snprintf(buf, velikost, "%.*Le", presnost, v);
  } else {
    return std::snprintf(buf, velikost, "%.*e", presnost, static_cast<double>(v));
  }
}

// The value printf's text stands for, rounded to F, whatever the range: the
// read-back of a subnormal, which ctiPlovouci refuses for long double.
template <class F>
F zpet(const char* text) {
  if constexpr (std::is_same_v<F, float>) {
    return std::strtof(text, nullptr);
  } else if constexpr (std::is_same_v<F, double>) {
    return std::strtod(text, nullptr);
  } else {
    return std::strtold(text, nullptr);
  }
}

// printf's positive d.ddde±xx at buf moved by one unit in its last digit,
// up or down, rewritten in place in its velikost bytes (the point and the
// exponent's sign and two digits kept); returns its new length.
inline int posunOJednotku(char* buf, std::size_t velikost, bool nahoru) {
  char* e = buf;
  while (*e != 'e') ++e;
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), buf + velikost, exponent);
  char* c = e;
  for (;;) {
    --c;
    if (*c == '.') continue;
    if (nahoru ? *c != '9' : *c != '0') {
      *c = static_cast<char>(*c + (nahoru ? 1 : -1));
      break;
    }
    *c = nahoru ? '0' : '9';
    if (c == buf) {
      // 9.99 up is 1.00 times ten; 1.00 down reached 0.99, which is 9.99
      // over ten.
      *c = nahoru ? '1' : '9';
      exponent += nahoru ? 1 : -1;
      break;
    }
  }
  if (buf[0] == '0') {
    buf[0] = '9';
    --exponent;
  }
  const auto zbyva = velikost - static_cast<std::size_t>(e - buf);
  return static_cast<int>(e - buf) + std::snprintf(e, zbyva, "e%+03d", exponent);
}

template <class F>
std::to_chars_result zkopiruj(char* prvni, char* posledni, const char* text, int delka) {
  if (delka < 0 || delka > posledni - prvni) return {posledni, std::errc::value_too_large};
  std::memcpy(prvni, text, static_cast<std::size_t>(delka));
  return {prvni + delka, std::errc()};
}
}  // namespace detail
#endif

/// std::to_chars(prvni, posledni, v, std::chars_format::scientific, presnost).
template <class F>
std::to_chars_result zapisVedecky(char* prvni, char* posledni, F v, int presnost) {
#ifndef TREFOMAT_NAHRADNI
  return std::to_chars(prvni, posledni, v, std::chars_format::scientific, presnost);
#else
  // As long as the text, for any precision asked.
  std::string text(kNejdelsiVedecky<F>(std::max(presnost, 0)) + 1, '\0');
  const int delka = detail::tiskniVedecky(text.data(), text.size(), v, presnost);
  if (delka < 0 || static_cast<std::size_t>(delka) >= text.size())
    return {posledni, std::errc::value_too_large};
  return detail::zkopiruj<F>(prvni, posledni, text.data(), delka);
#endif
}

/// std::to_chars(prvni, posledni, v, std::chars_format::scientific): the
/// fewest digits that read back as v, the nearest such where there are
/// several.
template <class F>
std::to_chars_result zapisVedecky(char* prvni, char* posledni, F v) {
#ifndef TREFOMAT_NAHRADNI
  return std::to_chars(prvni, posledni, v, std::chars_format::scientific);
#else
  // Room for the longest text and one more exponent digit while one is
  // moved, and printf's zero byte.
  char text[kNejdelsiNejkratsi<F> + 2];
  if (!std::isfinite(v) || v == 0) {
    return detail::zkopiruj<F>(prvni, posledni, text,
                               detail::tiskniVedecky(text, sizeof text, v, 0));
  }
  const bool zaporne = std::signbit(v);
  const F a = zaporne ? -v : v;
  *text = '-';
  char* const cifry = text + (zaporne ? 1 : 0);
  const std::size_t mista = sizeof text - (zaporne ? 1 : 0);
  int delka = 0;
  // Of the texts with presnost digits after the point printf's, correctly
  // rounded, is the nearest; when it does not read back, only its neighbour
  // on v's other side may, as the values that read back as v are an interval
  // around v (narrower below a power of two). The first precision where
  // either does gives the shortest text, and the nearest of its length.
  for (int presnost = 0; presnost < std::numeric_limits<F>::max_digits10; ++presnost) {
    delka = detail::tiskniVedecky(cifry, mista, a, presnost);
    const F nejblizsi = detail::zpet<F>(cifry);
    if (nejblizsi == a) break;
    char jiny[sizeof text];
    std::memcpy(jiny, cifry, static_cast<std::size_t>(delka) + 1);
    const int delkaJineho = detail::posunOJednotku(jiny, sizeof jiny, nejblizsi < a);
    if (detail::zpet<F>(jiny) == a) {
      std::memcpy(cifry, jiny, static_cast<std::size_t>(delkaJineho) + 1);
      delka = delkaJineho;
      break;
    }
  }
  return detail::zkopiruj<F>(prvni, posledni, text, delka + (zaporne ? 1 : 0));
#endif
}

}  // namespace trefomat

#undef TREFOMAT_NAHRADNI
