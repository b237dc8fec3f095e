// SPDX-License-Identifier: GPL-3.0-or-later
// Number text: 15 significant digits reached through an intermediate rounding
// to 18 digits. Rounding the exact value to 18 digits (ties to even) and then
// to 15 (half up) rounds up exactly when the part below the 15th digit is at
// least 0.4995 of a unit in the 15th digit: the 18-digit result then reads
// 500 or more in digits 16 to 18, the tie 0.4995 itself going to the even 500.
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

#include "number_layout.h"
#include "trefomat/log.h"

namespace trefomat {
namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t kPow10_14 = 100000000000000ULL;
constexpr std::uint64_t kPow10_15 = 1000000000000000ULL;

// m * 5^s stays below 2^128 for m < 2^24 up to s = 44.
constexpr int kMaxPow5 = 44;
constexpr std::array<u128, kMaxPow5 + 1> kPow5 = [] {
  std::array<u128, kMaxPow5 + 1> p{};
  p[0] = 1;
  for (int i = 1; i <= kMaxPow5; ++i) p[i] = p[i - 1] * 5;
  return p;
}();

// A positive value as 0.d1...d15 times 10^E, the 15 digits in q.
struct Digits15 {
  std::uint64_t q;
  int E;
};

// Integer part of m * 2^e2 * 10^s and whether the fraction is at least 0.4995,
// exactly, for 0 <= s <= kMaxPow5. False when the shift is out of reach.
bool scaleExact(std::uint32_t m, int e2, int s, std::uint64_t& ip, bool& up) {
  const u128 n = static_cast<u128>(m) * kPow5[s];
  const int shift = e2 + s;
  if (shift >= 0) {
    if (shift > 60) return false;
    const u128 v = n << shift;
    if (v >> 64) return false;
    ip = static_cast<std::uint64_t>(v);
    up = false;
    return true;
  }
  const int k = -shift;
  if (k > 115) return false;  // keeps frac * 2000 below 2^128
  const u128 one = static_cast<u128>(1) << k;
  const u128 frac = n & (one - 1);
  const u128 hi = n >> k;
  if (hi >> 64) return false;
  ip = static_cast<std::uint64_t>(hi);
  up = frac * 2000 >= one * 999;
  return true;
}

// Fast exact path for decimal exponents -29 to 15, which covers every value a
// simulation produces; false for the rest.
bool digitsFast(float v, Digits15& out) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
  const int be = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t m = bits & 0x7FFFFF;
  int e2;
  if (be == 0) {
    e2 = -149;
  } else {
    m |= 0x800000;
    e2 = be - 150;
  }
  const int p2 = e2 + (31 - std::countl_zero(m));  // floor(log2 v)
  // floor(p2 * log10 2), exact for |p2| < 1650.
  int E = ((p2 * 78913) >> 18) + 1;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int s = 15 - E;
    if (s < 0 || s > kMaxPow5) return false;
    std::uint64_t ip;
    bool up;
    if (!scaleExact(m, e2, s, ip, up)) return false;
    if (ip >= kPow10_15) {
      ++E;  // the estimate was one low
      continue;
    }
    if (ip < kPow10_14) return false;  // cannot happen; leave it to the slow path
    std::uint64_t q = ip + (up ? 1 : 0);
    if (q == kPow10_15) {
      q = kPow10_14;
      ++E;
    }
    out = {q, E};
    return true;
  }
  return false;
}

// Any finite positive value, through the correctly rounded 18-digit text.
Digits15 digitsSlow(float v) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v),
                                 std::chars_format::scientific, 17);
  // d.ddddddddddddddddde[+-]x
  std::uint64_t q = static_cast<std::uint64_t>(buf[0] - '0');
  for (int i = 2; i < 16; ++i) q = q * 10 + static_cast<std::uint64_t>(buf[i] - '0');
  const int tail = (buf[16] - '0') * 100 + (buf[17] - '0') * 10 + (buf[18] - '0');
  int exp10 = 0;
  std::from_chars(buf + 20 + (buf[20] == '+' ? 1 : 0), res.ptr, exp10);
  int E = exp10 + 1;
  if (tail >= 500) ++q;
  if (q == kPow10_15) {
    q = kPow10_14;
    ++E;
  }
  return {q, E};
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the n lowest decimal digits of v, zero-padded, ending before end.
void writeDigits(char* end, std::uint32_t v, int n) {
  while (n >= 2) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (v % 100), 2);
    v /= 100;
    n -= 2;
  }
  if (n) *--end = static_cast<char>('0' + v % 10);
}

char* put(char* p, std::string_view s) {
  std::memcpy(p, s.data(), s.size());
  return p + s.size();
}

char* putZeros(char* p, int n) {
  std::memset(p, '0', static_cast<std::size_t>(n));
  return p + n;
}

}  // namespace

// The digits d1 d2 ... (no trailing zeros) of the value 0.d1d2... times 10^E,
// laid out in fixed notation for E from -3 to 15, otherwise as d.dddE-x.
char* rozvrhni(char* p, std::string_view digits, int E, Oddelovac sep) {
  const int nd = static_cast<int>(digits.size());
  if (E >= -3 && E <= 15) {
    if (E <= 0) {
      *p++ = '0';
      p = put(p, sep.bajty());
      p = putZeros(p, -E);
      p = put(p, digits);
    } else if (nd <= E) {
      p = put(p, digits);
      p = putZeros(p, E - nd);
    } else {
      p = put(p, digits.substr(0, static_cast<std::size_t>(E)));
      p = put(p, sep.bajty());
      p = put(p, digits.substr(static_cast<std::size_t>(E)));
    }
    return p;
  }
  *p++ = digits[0];
  if (nd > 1) {
    p = put(p, sep.bajty());
    p = put(p, digits.substr(1));
  }
  *p++ = 'E';
  int x = E - 1;
  if (x < 0) {
    *p++ = '-';
    x = -x;
  }
  return std::to_chars(p, p + 6, x).ptr;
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
  if (v != v) return static_cast<std::size_t>(put(p, "NAN") - buf);
  if (v < 0) {
    *p++ = '-';
    v = -v;
  }
  if (v > std::numeric_limits<F>::max()) return static_cast<std::size_t>(put(p, "INF") - buf);
  return 0;
}

}  // namespace

std::size_t zapisCislo(char* buf, float v, Oddelovac sep) {
  char* p = buf;
  if (const std::size_t hotovo = zacatek(buf, p, v)) return hotovo;
  Digits15 d;
  if (!digitsFast(v, d)) d = digitsSlow(v);

  char dig[15];
  writeDigits(dig + 7, static_cast<std::uint32_t>(d.q / 100000000), 7);
  writeDigits(dig + 15, static_cast<std::uint32_t>(d.q % 100000000), 8);
  int nd = 15;
  while (dig[nd - 1] == '0') --nd;
  p = rozvrhni(p, std::string_view(dig, static_cast<std::size_t>(nd)), d.E, sep);
  return static_cast<std::size_t>(p - buf);
}

template <class F>
std::size_t zapisCisloPresne(char* buf, F v, Oddelovac sep) {
  char* p = buf;
  if (const std::size_t hotovo = zacatek(buf, p, v)) return hotovo;
  // The shortest digits that read back as v, as d.dddde[+-]x.
  char sci[40];
  const char* konec = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific).ptr;
  const std::string_view text(sci, static_cast<std::size_t>(konec - sci));
  const std::size_t e = text.find('e');
  char dig[32];
  std::size_t nd = 0;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') dig[nd++] = text[i];
  }
  int x = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), x);
  p = rozvrhni(p, std::string_view(dig, nd), x + 1, sep);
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
