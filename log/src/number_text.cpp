// SPDX-License-Identifier: GPL-3.0-or-later
// Number text: 15 significant digits reached through an intermediate rounding
// to 18 digits. Rounding the exact value to 18 digits (ties to even) and then
// to 15 (half up) rounds up exactly when the part below the 15th digit is at
// least 0.4995 of a unit in the 15th digit: the 18-digit result then reads
// 500 or more in digits 16 to 18, the tie 0.4995 itself going to the even 500.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

#include "float_chars.h"
#include "number_layout.h"
#include "trefomat/log.h"

namespace trefomat {
namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t kDesetNa14 = 100000000000000ULL;
constexpr std::uint64_t kDesetNa15 = 1000000000000000ULL;

// m * 5^s stays below 2^128 for m < 2^24 up to s = 44.
constexpr int kNejvyssiMocninaPeti = 44;
constexpr std::array<u128, kNejvyssiMocninaPeti + 1> kMocninyPeti = [] {
  std::array<u128, kNejvyssiMocninaPeti + 1> p{};
  p[0] = 1;
  for (int i = 1; i <= kNejvyssiMocninaPeti; ++i) p[i] = p[i - 1] * 5;
  return p;
}();

// A positive value as 0.d1...d15 times 10^E, the 15 digits in q.
struct Cifry15 {
  std::uint64_t q;
  int E;
};

// Integer part of m * 2^e2 * 10^s and whether the fraction is at least 0.4995,
// exactly, for 0 <= s <= kNejvyssiMocninaPeti. False when the shift is out of reach.
bool vynasobPresne(std::uint32_t m, int e2, int s, std::uint64_t& cela, bool& nahoru) {
  const u128 n = static_cast<u128>(m) * kMocninyPeti[s];
  const int rad2 = e2 + s;
  if (rad2 >= 0) {
    if (rad2 > 60) return false;
    const u128 v = n << rad2;
    if (v >> 64) return false;
    cela = static_cast<std::uint64_t>(v);
    nahoru = false;
    return true;
  }
  const int k = -rad2;
  if (k > 115) return false;  // keeps zlomek * 2000 below 2^128
  const u128 jedna = static_cast<u128>(1) << k;
  const u128 zlomek = n & (jedna - 1);
  const u128 horni = n >> k;
  if (horni >> 64) return false;
  cela = static_cast<std::uint64_t>(horni);
  nahoru = zlomek * 2000 >= jedna * 999;
  return true;
}

// Fast exact path for decimal exponents -29 to 15, which covers every value a
// simulation produces; false for the rest.
bool cifryRychle(float v, Cifry15& vysledek) {
  // memcpy rather than std::bit_cast, which the web build's libc++ lacks.
  std::uint32_t bity;
  static_assert(sizeof bity == sizeof v);
  std::memcpy(&bity, &v, sizeof bity);
  const int ulozenyExponent = static_cast<int>((bity >> 23) & 0xFF);
  std::uint32_t m = bity & 0x7FFFFF;
  int e2;
  if (ulozenyExponent == 0) {
    e2 = -149;
  } else {
    m |= 0x800000;
    e2 = ulozenyExponent - 150;
  }
  const int p2 = e2 + (31 - std::countl_zero(m));  // floor(log2 v)
  // floor(p2 * log10 2), exact for |p2| < 1650.
  int E = ((p2 * 78913) >> 18) + 1;
  for (int kolo = 0; kolo < 2; ++kolo) {
    const int s = 15 - E;
    if (s < 0 || s > kNejvyssiMocninaPeti) return false;
    std::uint64_t cela;
    bool nahoru;
    if (!vynasobPresne(m, e2, s, cela, nahoru)) return false;
    if (cela >= kDesetNa15) {
      ++E;  // the estimate was one low
      continue;
    }
    if (cela < kDesetNa14) return false;  // cannot happen; leave it to the slow path
    std::uint64_t q = cela + (nahoru ? 1 : 0);
    if (q == kDesetNa15) {
      q = kDesetNa14;
      ++E;
    }
    vysledek = {q, E};
    return true;
  }
  return false;
}

// Any finite positive value, through the correctly rounded 18-digit text.
Cifry15 cifryPomalu(float v) {
  // d.ddddddddddddddddde[+-]x, at most kNejdelsiVedecky long: the digits at
  // fixed places, the exponent from place 20 on.
  char buf[kNejdelsiVedecky<double>(17)];
  const auto zapsano = zapisVedecky(buf, buf + sizeof buf, static_cast<double>(v), 17);
  if (zapsano.ec != std::errc() || buf[19] != 'e') return {0, 0};  // cannot happen
  std::uint64_t q = static_cast<std::uint64_t>(buf[0] - '0');
  for (int i = 2; i < 16; ++i) q = q * 10 + static_cast<std::uint64_t>(buf[i] - '0');
  const int zbytek = (buf[16] - '0') * 100 + (buf[17] - '0') * 10 + (buf[18] - '0');
  int exponent10 = 0;
  std::from_chars(buf + 20 + (buf[20] == '+' ? 1 : 0), zapsano.ptr, exponent10);
  int E = exponent10 + 1;
  if (zbytek >= 500) ++q;
  if (q == kDesetNa15) {
    q = kDesetNa14;
    ++E;
  }
  return {q, E};
}

constexpr char kDvojiceCislic[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the n lowest decimal digits of v, zero-padded, ending before konec.
void zapisCifry(char* konec, std::uint32_t v, int n) {
  while (n >= 2) {
    konec -= 2;
    std::memcpy(konec, kDvojiceCislic + static_cast<std::size_t>(2 * (v % 100)), 2);
    v /= 100;
    n -= 2;
  }
  if (n) *--konec = static_cast<char>('0' + v % 10);
}

char* vloz(char* p, std::string_view s) {
  std::memcpy(p, s.data(), s.size());
  return p + s.size();
}

char* vlozNuly(char* p, int n) {
  std::memset(p, '0', static_cast<std::size_t>(n));
  return p + n;
}

}  // namespace

// The digits d1 d2 ... (no trailing zeros) of the value 0.d1d2... times 10^E,
// laid out in fixed notation for E from -3 to 15, otherwise as d.dddE-x.
char* rozvrhni(char* p, std::string_view cifry, long long E, Oddelovac sep) {
  const int cifer = static_cast<int>(cifry.size());
  if (E >= -3 && E <= 15) {
    if (E <= 0) {
      *p++ = '0';
      p = vloz(p, sep.bajty());
      p = vlozNuly(p, static_cast<int>(-E));
      p = vloz(p, cifry);
    } else if (cifer <= E) {
      p = vloz(p, cifry);
      p = vlozNuly(p, static_cast<int>(E) - cifer);
    } else {
      p = vloz(p, cifry.substr(0, static_cast<std::size_t>(E)));
      p = vloz(p, sep.bajty());
      p = vloz(p, cifry.substr(static_cast<std::size_t>(E)));
    }
    return p;
  }
  *p++ = cifry[0];
  if (cifer > 1) {
    p = vloz(p, sep.bajty());
    p = vloz(p, cifry.substr(1));
  }
  *p++ = 'E';
  // Unsigned, so that the lowest exponent has a magnitude too.
  auto x = static_cast<unsigned long long>(E) - 1;
  if (E < 1) {
    *p++ = '-';
    x = 0 - x;
  }
  constexpr int kNejvicCifer = std::numeric_limits<unsigned long long>::digits10 + 1;
  static_assert(kMistoRozvrhu >= 4 + 2 + kNejvicCifer);
  return std::to_chars(p, p + kNejvicCifer, x).ptr;
}

namespace {

// Zero, NaN, the sign and infinity, alike in every stored type. Returns the
// length of the whole text when that is all, otherwise 0, with the sign
// written at p and v made positive. The simulation never stores a NaN or an
// infinity; they are written for completeness only.
template <class F>
std::size_t zacatek(char* buf, char*& p, F& v) {
  if (v == 0) {
    *p++ = '0';
    return 1;
  }
  if (v != v) return static_cast<std::size_t>(vloz(p, "NAN") - buf);
  if (v < 0) {
    *p++ = '-';
    v = -v;
  }
  if (v > std::numeric_limits<F>::max()) return static_cast<std::size_t>(vloz(p, "INF") - buf);
  return 0;
}

}  // namespace

std::size_t zapisCislo(char* buf, float v, Oddelovac sep) {
  char* p = buf;
  if (const std::size_t hotovo = zacatek(buf, p, v)) return hotovo;
  Cifry15 d;
  if (!cifryRychle(v, d)) d = cifryPomalu(v);

  char cifry[15];
  zapisCifry(cifry + 7, static_cast<std::uint32_t>(d.q / 100000000), 7);
  zapisCifry(cifry + 15, static_cast<std::uint32_t>(d.q % 100000000), 8);
  int cifer = 15;
  while (cifry[cifer - 1] == '0') --cifer;
  p = rozvrhni(p, std::string_view(cifry, static_cast<std::size_t>(cifer)), d.E, sep);
  return static_cast<std::size_t>(p - buf);
}

// The longest number text of an F: a sign, then fixed notation (a zero, the
// separator of up to four bytes, three zeros and max_digits10 digits) or
// scientific (the digits, the separator, "E-" and the exponent's digits,
// which kNejdelsiVedecky bounds with its own "e" and sign).
template <class F>
constexpr std::size_t kNejdelsiText() {
  constexpr std::size_t cifer = std::numeric_limits<F>::max_digits10;
  constexpr std::size_t exponent = kNejdelsiVedecky<F>(0) - 5;
  return 1 + std::max(1 + 4 + 3 + cifer, cifer + 4 + 2 + exponent);
}
static_assert(kNejdelsiCisloText >= kNejdelsiText<float>());
static_assert(kNejdelsiCisloText >= kNejdelsiText<double>());
static_assert(kNejdelsiCisloText >= kNejdelsiText<long double>());

template <class F>
std::size_t zapisCisloPresne(char* buf, F v, Oddelovac sep) {
  char* p = buf;
  if (const std::size_t hotovo = zacatek(buf, p, v)) return hotovo;
  // The shortest digits that read back as v, as d.dddde[+-]x: never more
  // than max_digits10 of them, as many as a long double of Emscripten's
  // 113 bits needs (36) within their bound.
  char vedecky[kNejdelsiNejkratsi<F>];
  const auto zapsano = zapisVedecky(vedecky, vedecky + sizeof vedecky, v);
  const std::string_view text(vedecky, static_cast<std::size_t>(zapsano.ptr - vedecky));
  const std::size_t e = text.find('e');
  char cifry[std::numeric_limits<F>::max_digits10];
  std::size_t cifer = 0;
  if (zapsano.ec != std::errc() || e == std::string_view::npos || e > sizeof cifry + 1) {
    return static_cast<std::size_t>(vloz(p, "NAN") - buf);  // cannot happen
  }
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') cifry[cifer++] = text[i];
  }
  int x = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), x);
  p = rozvrhni(p, std::string_view(cifry, cifer), x + 1, sep);
  return static_cast<std::size_t>(p - buf);
}

std::size_t zapisCislo(char* buf, double v, Oddelovac sep) { return zapisCisloPresne(buf, v, sep); }

std::size_t zapisCislo(char* buf, long double v, Oddelovac sep) {
  return zapisCisloPresne(buf, v, sep);
}

template <class F>
void pridejCislo(std::string& out, F v, Oddelovac sep) {
  char buf[kNejdelsiCisloText];
  out.append(buf, zapisCislo(buf, v, sep));
}

template <class F>
std::string cisloText(F v, Oddelovac sep) {
  std::string s;
  pridejCislo(s, v, sep);
  return s;
}

template void pridejCislo(std::string&, float, Oddelovac);
template void pridejCislo(std::string&, double, Oddelovac);
template void pridejCislo(std::string&, long double, Oddelovac);
template std::string cisloText(float, Oddelovac);
template std::string cisloText(double, Oddelovac);
template std::string cisloText(long double, Oddelovac);

}  // namespace trefomat
