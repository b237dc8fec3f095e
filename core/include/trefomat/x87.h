// SPDX-License-Identifier: GPL-3.0-or-later
// The x87 80-bit extended format in integer arithmetic, for targets whose long
// double is something else. WebAssembly's long double is binary128 in
// software: slower than this, and its results are not the ones the desktop
// logs. Every operation rounds exactly as the x87 unit does with its precision
// control at 64 bits: to nearest, ties to even, in the format's exponent range
// with its denormals, overflow to infinity, invalid operations to NaN.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace trefomat {

class X87 {
 public:
  using u64 = std::uint64_t;

  constexpr X87() = default;
  // NOLINTBEGIN(google-explicit-constructor): the model mixes its stored
  // floats and integer constants into the working type's expressions as it
  // does with long double.
  X87(float v) { *this = zJednoduche(v); }
  X87(double v) { *this = zHardwaru(v); }
  X87(long double v) { *this = zDlouheho(v); }
  template <class I>
  requires std::is_integral_v<I> X87(I v) { *this = zCelehoCisla(v); }
  // NOLINTEND(google-explicit-constructor)

  explicit operator float() const { return doHardwaru<float>(); }
  explicit operator double() const { return doHardwaru<double>(); }
  explicit operator long double() const { return doDlouheho(); }

  /// The value with the 80-bit layout's fields: the biased exponent with the
  /// sign in bit 15, and the significand with its explicit integer bit.
  static X87 zBitu(std::uint16_t znamenkoAExponent, u64 mantisa);
  std::uint16_t znamenkoAExponent() const;
  u64 mantisaBitu() const;

  bool jeNan() const { return e_ == kSpecialni && m_ != kHorniBit; }
  bool jeNekonecno() const { return e_ == kSpecialni && m_ == kHorniBit; }
  bool jeNula() const { return m_ == 0; }
  bool zaporne() const { return s_ != 0; }

  friend X87 operator+(const X87& a, const X87& b) { return secti(a, b, 0); }
  friend X87 operator-(const X87& a, const X87& b) { return secti(a, b, 1); }
  friend X87 operator*(const X87& a, const X87& b);
  friend X87 operator/(const X87& a, const X87& b);
  friend X87 operator-(const X87& a) {
    X87 r = a;
    r.s_ ^= 1U;
    return r;
  }
  friend X87 operator+(const X87& a) { return a; }
  X87& operator+=(const X87& b) { return *this = *this + b; }
  X87& operator-=(const X87& b) { return *this = *this - b; }
  X87& operator*=(const X87& b) { return *this = *this * b; }
  X87& operator/=(const X87& b) { return *this = *this / b; }

  friend X87 sqrt(const X87& a);
  friend X87 fabs(const X87& a) {
    X87 r = a;
    r.s_ = 0;
    return r;
  }
  // Rare in the model (an echo's return), so through long double.
  friend X87 hypot(const X87& a, const X87& b) {
    using std::hypot;
    return {hypot(static_cast<long double>(a), static_cast<long double>(b))};
  }
  friend bool isnan(const X87& a) { return a.jeNan(); }
  friend bool isinf(const X87& a) { return a.jeNekonecno(); }

  friend bool operator==(const X87& a, const X87& b) { return porovnej(a, b) == 0; }
  friend bool operator!=(const X87& a, const X87& b) { return !(a == b); }
  friend bool operator<(const X87& a, const X87& b) { return porovnej(a, b) < 0; }
  friend bool operator>(const X87& a, const X87& b) { return porovnej(a, b) == 1; }
  friend bool operator<=(const X87& a, const X87& b) {
    const int c = porovnej(a, b);
    return c == 0 || c < 0;
  }
  friend bool operator>=(const X87& a, const X87& b) {
    const int c = porovnej(a, b);
    return c == 0 || c == 1;
  }

  /// The smallest value above this one (NaN and +infinity stay).
  X87 dalsiVyssi() const;

 private:
  // A finite non-zero value is m_ * 2^(e_ - 63) with bit 63 of m_ set, also
  // below the normal range: a denormal keeps its rounded value, not its
  // layout, so that no operation has to normalise its operands. Zero has
  // m_ == 0 and e_ == kNulova, below every finite exponent, so that (e_, m_)
  // orders magnitudes; infinity and NaN have e_ == kSpecialni.
  static constexpr u64 kHorniBit = u64{1} << 63;
  static constexpr std::int32_t kMinExponent = -16382;
  static constexpr std::int32_t kMaxExponent = 16383;
  static constexpr std::int32_t kNulova = -0x10000;
  static constexpr std::int32_t kSpecialni = 0x10000;
  static constexpr std::int32_t kNeporovnatelne = 2;

  constexpr X87(u64 m, std::int32_t e, std::uint32_t s) : m_(m), e_(e), s_(s) {}
  static constexpr X87 nula(std::uint32_t s) { return {0, kNulova, s}; }
  static constexpr X87 nekonecno(std::uint32_t s) { return {kHorniBit, kSpecialni, s}; }
  // The x87 unit's answer to an invalid operation: the negative quiet NaN.
  static constexpr X87 neurcito() { return {u64{3} << 62, kSpecialni, 1}; }
  static X87 nanZ(const X87& a, const X87& b);

  // The operations inline, where the model's expressions keep their values in
  // registers; what is rare (special operands, denormal results) apart.
  [[gnu::always_inline]] static X87 secti(const X87& a, const X87& b, std::uint32_t odecti);
  [[gnu::cold]] static X87 specialniSoucet(const X87& a, const X87& b);
  [[gnu::cold]] static X87 specialniSoucin(const X87& a, const X87& b);
  [[gnu::cold]] static X87 specialniPodil(const X87& a, const X87& b);
  // Rounds hi * 2^(e - 63) plus lo / 2^64 units of hi's last place to the
  // format: hi has bit 63 set, lo's bits are the ones below it.
  [[gnu::always_inline]] static X87 zaokrouhli(std::uint32_t s, std::int32_t e, u64 hi, u64 lo);
  // The same for an exponent outside the normal range: infinity above it, a
  // denormal or zero below it.
  // These four out of line (x87.cpp).
  [[gnu::cold]] static X87 zaokrouhliMimoRozsah(std::uint32_t s, std::int32_t e, u64 hi, u64 lo);
  static X87 zHardwaru(double v);
  static X87 zJednoduche(float v);
  static X87 zDlouheho(long double v);
  template <class I>
  static X87 zCelehoCisla(I v) {
    if constexpr (std::is_signed_v<I>) {
      if (v < 0) return -zCelehoCisla(static_cast<std::make_unsigned_t<I>>(-(v + 1)) + 1U);
    }
    const u64 u = static_cast<u64>(v);
    if (u == 0) return nula(0);
    const int z = std::countl_zero(u);
    return {u << z, 63 - z, 0};
  }
  // -1, 0, 1, or kNeporovnatelne when either is NaN.
  static int porovnej(const X87& a, const X87& b);

  template <class T>
  T doHardwaru() const;
  long double doDlouheho() const;

  u64 m_ = 0;
  std::int32_t e_ = kNulova;
  std::uint32_t s_ = 0;
};

inline int X87::porovnej(const X87& a, const X87& b) {
  if (a.jeNan() || b.jeNan()) [[unlikely]]
    return kNeporovnatelne;
  if (a.m_ == 0 && b.m_ == 0) return 0;
  if (a.s_ != b.s_) return a.s_ ? -1 : 1;
  int c = 0;
  if (a.e_ != b.e_) {
    c = a.e_ < b.e_ ? -1 : 1;
  } else if (a.m_ != b.m_) {
    c = a.m_ < b.m_ ? -1 : 1;
  }
  return a.s_ ? -c : c;
}

namespace x87detail {

using u64 = std::uint64_t;

// std::bit_cast, which the web build's C++ library lacks.
template <class T, class S>
T bitCast(const S& s) {
  static_assert(sizeof(T) == sizeof(S));
  return __builtin_bit_cast(T, s);
}

// 64 x 64 -> 128 bits in 32-bit halves: WebAssembly has no wide multiply and
// would call a 128 x 128 routine for unsigned __int128.
inline void nasob(u64 a, u64 b, u64& hi, u64& lo) {
  if (((a | b) & 0xFFFFFFFFU) == 0) {
    // Both of 32 bits at most, as every widened float is: one product.
    hi = (a >> 32) * (b >> 32);
    lo = 0;
    return;
  }
  const u64 a0 = a & 0xFFFFFFFFU;
  const u64 a1 = a >> 32;
  const u64 b0 = b & 0xFFFFFFFFU;
  const u64 b1 = b >> 32;
  const u64 p00 = a0 * b0;
  const u64 p01 = a0 * b1;
  const u64 p10 = a1 * b0;
  const u64 p11 = a1 * b1;
  const u64 stred = (p00 >> 32) + (p01 & 0xFFFFFFFFU) + (p10 & 0xFFFFFFFFU);
  lo = (stred << 32) | (p00 & 0xFFFFFFFFU);
  hi = p11 + (p01 >> 32) + (p10 >> 32) + (stred >> 32);
}

// (u1 * 2^64 + u0) / v for v with bit 63 set and u1 < v, in two steps of 32
// bits, each estimated from v's top half and corrected; the remainder in r.
inline u64 vydel(u64 u1, u64 u0, u64 v, u64& r) {
  constexpr u64 b = u64{1} << 32;
  if ((v & 0xFFFFFFFFU) == 0) {
    // A divisor of 32 bits at most, as a widened float is: two exact steps.
    const u64 vh = v >> 32;
    const u64 q1 = u1 / vh;
    const u64 t = ((u1 % vh) << 32) | (u0 >> 32);
    const u64 q0 = t / vh;
    r = ((t % vh) << 32) | (u0 & 0xFFFFFFFFU);
    return (q1 << 32) | q0;
  }
  const u64 vn1 = v >> 32;
  const u64 vn0 = v & 0xFFFFFFFFU;
  const u64 un1 = u0 >> 32;
  const u64 un0 = u0 & 0xFFFFFFFFU;
  u64 q1 = u1 / vn1;
  u64 rhat = u1 - q1 * vn1;
  while (q1 >= b || q1 * vn0 > ((rhat << 32) | un1)) {
    --q1;
    rhat += vn1;
    if (rhat >= b) break;
  }
  const u64 un21 = (u1 << 32) + un1 - q1 * v;
  u64 q0 = un21 / vn1;
  rhat = un21 - q0 * vn1;
  while (q0 >= b || q0 * vn0 > ((rhat << 32) | un0)) {
    --q0;
    rhat += vn1;
    if (rhat >= b) break;
  }
  r = (un21 << 32) + un0 - q0 * v;
  return (q1 << 32) + q0;
}

}  // namespace x87detail

inline X87 X87::zaokrouhli(std::uint32_t s, std::int32_t e, u64 hi, u64 lo) {
  // One test for both ends of the range: below it a denormal, above it
  // infinity.
  if (static_cast<std::uint32_t>(e - kMinExponent) >
      static_cast<std::uint32_t>(kMaxExponent - kMinExponent)) [[unlikely]]
    return zaokrouhliMimoRozsah(s, e, hi, lo);
  hi += (lo > kHorniBit || (lo == kHorniBit && (hi & 1U))) ? 1 : 0;
  if (hi == 0) [[unlikely]] {
    // Rounded up out of bit 63, and out of the range from its top.
    hi = kHorniBit;
    if (++e > kMaxExponent) return nekonecno(s);
  }
  return {hi, e, s};
}

inline X87 X87::nanZ(const X87& a, const X87& b) {
  // The larger significand of two NaN operands, quieted, as the unit takes it.
  const X87* n = &a;
  if (!a.jeNan() || (b.jeNan() && b.m_ > a.m_)) n = &b;
  X87 r = *n;
  r.m_ |= u64{1} << 62;
  return r;
}

inline X87 X87::secti(const X87& a0, const X87& b0, std::uint32_t odecti) {
  const std::uint32_t bs = b0.s_ ^ odecti;
  if (a0.e_ == kSpecialni || b0.e_ == kSpecialni || a0.m_ == 0 || b0.m_ == 0) [[unlikely]]
    return specialniSoucet(a0, {b0.m_, b0.e_, bs});
  // a the operand of the larger magnitude, chosen without a branch: which
  // one it is depends on the data.
  const bool prohod = a0.e_ < b0.e_ || (a0.e_ == b0.e_ && a0.m_ < b0.m_);
  const u64 am = prohod ? b0.m_ : a0.m_;
  const u64 bm = prohod ? a0.m_ : b0.m_;
  const std::uint32_t znamenko = prohod ? bs : a0.s_;
  std::int32_t e = prohod ? b0.e_ : a0.e_;
  const std::int32_t d = prohod ? b0.e_ - a0.e_ : a0.e_ - b0.e_;
  // b's significand aligned below a's: bh in a's last places, bl beyond them.
  u64 bh = 0;
  u64 bl = 0;
  if (d < 64) [[likely]] {
    bh = bm >> d;
    bl = d == 0 ? 0 : bm << ((64 - d) & 63);
  } else if (d < 128) {
    bl = bm >> (d - 64);
    if (d > 64 && (bm << (128 - d)) != 0) bl |= 1U;
  } else {
    bl = 1;
  }
  if (a0.s_ == bs) {
    u64 hi = am + bh;
    // Carried out of bit 63: one place to the right.
    const bool prenos = hi < am;
    const u64 lo = prenos ? (bl >> 1) | (bl & 1U) | (hi << 63) : bl;
    hi = prenos ? (hi >> 1) | kHorniBit : hi;
    return zaokrouhli(znamenko, e + (prenos ? 1 : 0), hi, lo);
  }
  u64 lo = 0 - bl;
  u64 hi = am - bh - (bl != 0 ? 1 : 0);
  if (hi == 0) [[unlikely]] {
    if (lo == 0) return nula(0);
    hi = lo;
    lo = 0;
    e -= 64;
  }
  const int z = std::countl_zero(hi);
  hi = (hi << z) | ((lo >> 1) >> (63 - z));
  lo <<= z;
  return zaokrouhli(znamenko, e - z, hi, lo);
}

[[gnu::always_inline]] inline X87 operator*(const X87& a, const X87& b) {
  using u64 = X87::u64;
  const std::uint32_t s = a.s_ ^ b.s_;
  if (a.e_ == X87::kSpecialni || b.e_ == X87::kSpecialni || a.m_ == 0 || b.m_ == 0) [[unlikely]]
    return X87::specialniSoucin(a, b);
  u64 hi = 0;
  u64 lo = 0;
  x87detail::nasob(a.m_, b.m_, hi, lo);
  std::int32_t e = a.e_ + b.e_ + 1;
  if (!(hi & X87::kHorniBit)) {
    hi = (hi << 1) | (lo >> 63);
    lo <<= 1;
    --e;
  }
  return X87::zaokrouhli(s, e, hi, lo);
}

[[gnu::always_inline]] inline X87 operator/(const X87& a, const X87& b) {
  using u64 = X87::u64;
  const std::uint32_t s = a.s_ ^ b.s_;
  if (a.e_ == X87::kSpecialni || b.e_ == X87::kSpecialni || a.m_ == 0 || b.m_ == 0) [[unlikely]]
    return X87::specialniPodil(a, b);
  std::int32_t e = a.e_ - b.e_;
  u64 r = 0;
  u64 q = 0;
  if (a.m_ >= b.m_) {
    q = x87detail::vydel(a.m_ >> 1, a.m_ << 63, b.m_, r);
  } else {
    q = x87detail::vydel(a.m_, 0, b.m_, r);
    --e;
  }
  // The remainder against half the divisor stands for all the bits beyond
  // q: exactly half only when it is; a denormal result shifts q's own bits in
  // above them.
  u64 lo = 0;
  if (r != 0) {
    const u64 zbytek = b.m_ - r;
    lo = r > zbytek ? (u64{3} << 62) : r == zbytek ? X87::kHorniBit : (u64{1} << 62);
  }
  return X87::zaokrouhli(s, e, q, lo);
}

inline X87 sqrt(const X87& a) {
  using u64 = X87::u64;
  if (a.e_ == X87::kSpecialni || a.m_ == 0 || a.s_ != 0) [[unlikely]] {
    if (a.jeNan()) return X87::nanZ(a, a);
    if (a.m_ == 0) return a;
    if (a.s_ != 0) return X87::neurcito();
    return a;
  }
  // a = m * 2^E. The root of N = m * 2^64 (E even) or m * 2^63 (E odd) is
  // the significand, in [2^63, 2^64).
  const std::int32_t E = a.e_ - 63;
  const bool lichy = (E & 1) != 0;
  const u64 nHi = lichy ? a.m_ >> 1 : a.m_;
  const u64 nLo = lichy ? a.m_ << 63 : 0;
  std::int32_t e = lichy ? (E - 63) / 2 + 63 : E / 2 + 31;
  // A double's root to within some 2^11, one Newton step in double on the
  // exact residual, then the last unit exactly.
  const double nD = static_cast<double>(nHi) * 0x1p64 + static_cast<double>(nLo);
  const double odhad = std::sqrt(nD);
  u64 q = odhad >= 0x1p64 ? ~u64{0} : static_cast<u64>(odhad);
  u64 ctH = 0;
  u64 ctL = 0;
  x87detail::nasob(q, q, ctH, ctL);
  // The residual N - q^2, of some 2^76 at most, signed.
  const bool kladny = ctH < nHi || (ctH == nHi && ctL <= nLo);
  const u64 rl = kladny ? nLo - ctL : ctL - nLo;
  const u64 rh = kladny ? nHi - ctH - (nLo < ctL ? 1 : 0) : ctH - nHi - (ctL < nLo ? 1 : 0);
  const double rezidua = static_cast<double>(rh) * 0x1p64 + static_cast<double>(rl);
  const double krok = std::nearbyint(rezidua / (2 * static_cast<double>(q)));
  const u64 k = static_cast<u64>(krok);
  // The root is below 2^64: a step past it stops at the largest q.
  q = kladny ? (q + k < q ? ~u64{0} : q + k) : q - k;
  // Now within a unit or so of the root's integer part: q^2 <= N < (q + 1)^2
  // makes it that, N - q^2 = (zh, zl) then, and 2q, as q >= 2^63, is
  // (1, q << 1).
  u64 zh = 0;
  u64 zl = 0;
  for (;;) {
    u64 h = 0;
    u64 l = 0;
    x87detail::nasob(q, q, h, l);
    if (h > nHi || (h == nHi && l > nLo)) {
      --q;
      continue;
    }
    zl = nLo - l;
    zh = nHi - h - (nLo < l ? 1 : 0);
    if (q != ~u64{0} && (zh > 1 || (zh == 1 && zl > (q << 1)))) {
      ++q;
      continue;
    }
    break;
  }
  // N - q^2 against q: the root is never exactly halfway.
  if (zh != 0 || zl > q) {
    ++q;
    if (q == 0) {
      q = X87::kHorniBit;
      ++e;
    }
  }
  return {q, e, 0};
}

inline X87 X87::zJednoduche(float v) {
  const auto bity = x87detail::bitCast<std::uint32_t>(v);
  const std::uint32_t s = bity >> 31;
  const auto ex = static_cast<std::int32_t>((bity >> 23) & 0xFFU);
  const u64 frac = bity & 0x7FFFFFU;
  if (ex != 0 && ex != 0xFF) [[likely]]
    return {kHorniBit | (frac << 40), ex - 127, s};
  // Zero, denormals, infinity and NaN as a double has them.
  return zHardwaru(static_cast<double>(v));
}

inline X87 X87::zHardwaru(double v) {
  const u64 bity = x87detail::bitCast<u64>(v);
  const std::uint32_t s = static_cast<std::uint32_t>(bity >> 63);
  const auto ex = static_cast<std::int32_t>((bity >> 52) & 0x7FFU);
  const u64 frac = bity & ((u64{1} << 52) - 1);
  if (ex == 0x7FF) {
    if (frac == 0) return nekonecno(s);
    return {kHorniBit | (u64{1} << 62) | (frac << 11), kSpecialni, s};
  }
  if (ex == 0) {
    if (frac == 0) return nula(s);
    const int z = std::countl_zero(frac);
    return {frac << z, -1011 - z, s};
  }
  return {kHorniBit | (frac << 11), ex - 1023, s};
}

inline X87 X87::zDlouheho(long double v) {
  if constexpr (LDBL_MANT_DIG == 64 && sizeof(long double) >= 10) {
    std::uint16_t se = 0;
    u64 m = 0;
    std::memcpy(&m, &v, sizeof m);
    std::memcpy(&se, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof se);
    return zBitu(se, m);
  } else {
    if (std::isnan(v)) return {kHorniBit | (u64{1} << 62), kSpecialni, std::signbit(v) ? 1U : 0U};
    const std::uint32_t s = std::signbit(v) ? 1 : 0;
    if (std::isinf(v)) return nekonecno(s);
    if (v == 0) return nula(s);
    int ex = 0;
    // Wider than 64 bits: the top 64 of the significand, the rest rounded
    // once together with any denormal shift.
    const long double f = std::frexp(std::fabs(v), &ex);
    const long double horni = std::ldexp(f, 64);
    const long double celaCast = std::floor(horni);
    const u64 hi = static_cast<u64>(celaCast);
    const long double zbytek = std::ldexp(horni - celaCast, 64);
    const long double zbytekCely = std::floor(zbytek);
    u64 lo = static_cast<u64>(zbytekCely);
    if (zbytek != zbytekCely) lo |= 1U;
    return zaokrouhli(s, ex - 1, hi, lo);
  }
}

inline X87 X87::zBitu(std::uint16_t znamenkoAExponent, u64 mantisa) {
  const std::uint32_t s = znamenkoAExponent >> 15;
  const std::int32_t ex = znamenkoAExponent & 0x7FFF;
  if (ex == 0x7FFF) return {mantisa, kSpecialni, s};
  if (mantisa == 0) return nula(s);
  // Denormals, and the pseudo-denormals of exponent 0 with bit 63 set, which
  // the unit reads with the smallest normal exponent.
  const std::int32_t e = ex == 0 ? kMinExponent : ex - 16383;
  const int z = std::countl_zero(mantisa);
  return {mantisa << z, e - z, s};
}

inline std::uint16_t X87::znamenkoAExponent() const {
  const auto s = static_cast<std::uint16_t>(s_ << 15);
  if (e_ == kSpecialni) return s | 0x7FFFU;
  if (m_ == 0 || e_ < kMinExponent) return s;
  return static_cast<std::uint16_t>(s | static_cast<std::uint16_t>(e_ + 16383));
}

inline X87::u64 X87::mantisaBitu() const {
  if (e_ != kSpecialni && m_ != 0 && e_ < kMinExponent) return m_ >> (kMinExponent - e_);
  return m_;
}

inline X87 X87::dalsiVyssi() const {
  if (jeNan() || (jeNekonecno() && !s_)) return *this;
  if (m_ == 0) return {kHorniBit, kMinExponent - 63, 0};
  if (jeNekonecno()) return {~u64{0}, kMaxExponent, 1};
  // One unit in the last place: at the smallest normal exponent's place for a
  // denormal.
  const std::int32_t stupen = e_ < kMinExponent ? kMinExponent - e_ : 0;
  const u64 jednotka = u64{1} << stupen;
  if (!s_) {
    u64 m = m_ + jednotka;
    std::int32_t e = e_;
    // m_ is a multiple of the unit: a carry out leaves exactly 2^64.
    if (m < m_) {
      m = kHorniBit;
      ++e;
    }
    if (e > kMaxExponent) return nekonecno(0);
    return {m, e, 0};
  }
  // Towards zero for a negative value.
  if (stupen == 0 && m_ == kHorniBit && e_ > kMinExponent) return {~u64{0}, e_ - 1, 1};
  const u64 m = m_ - jednotka;
  if (m == 0) return nula(1);
  const int z = std::countl_zero(m);
  return {m << z, e_ - z, 1};
}

template <class T>
T X87::doHardwaru() const {
  // T's significand digits, exponent range and layout (float or double).
  constexpr int p = std::numeric_limits<T>::digits;
  constexpr int emin = std::numeric_limits<T>::min_exponent - 1;
  constexpr int emax = std::numeric_limits<T>::max_exponent - 1;
  constexpr int bias = emax;
  using Bity = std::conditional_t<sizeof(T) == 4, std::uint32_t, u64>;
  constexpr int sirka = static_cast<int>(sizeof(T)) * 8;
  const Bity znamenko = static_cast<Bity>(Bity{s_} << (sirka - 1));
  if (e_ >= emin && e_ <= emax) [[likely]] {
    // T's normal range: p bits of m_ rounded, the integer bit added to the
    // biased exponent one below, so that a carry out of the significand
    // raises the exponent and one out of the largest makes infinity.
    u64 q = m_ >> (64 - p);
    const u64 zbytek = m_ << p;
    q += (zbytek > kHorniBit || (zbytek == kHorniBit && (q & 1U))) ? 1 : 0;
    const Bity pole = static_cast<Bity>(static_cast<Bity>(e_ + bias - 1) << (p - 1));
    return x87detail::bitCast<T>(
        static_cast<Bity>(znamenko | static_cast<Bity>(pole + static_cast<Bity>(q))));
  }
  if (e_ == kSpecialni) {
    if (m_ == kHorniBit)
      return x87detail::bitCast<T>(
          static_cast<Bity>(znamenko | (Bity{(1U << (sirka - p)) - 1} << (p - 1))));
    return x87detail::bitCast<T>(static_cast<Bity>(znamenko | ~Bity{0} >> 1));
  }
  if (m_ == 0) return x87detail::bitCast<T>(znamenko);
  // Keep p bits of m_, or fewer below T's normal range.
  int zahod = 64 - p;
  std::int32_t e = e_;
  if (e < emin) zahod += emin - e;
  if (zahod > 64) return x87detail::bitCast<T>(znamenko);
  u64 q = zahod == 64 ? 0 : m_ >> zahod;
  const u64 zbytek = zahod == 64 ? m_ : m_ << (64 - zahod);
  if (zbytek > kHorniBit || (zbytek == kHorniBit && (q & 1U))) ++q;
  if (e < emin) {
    // q is the denormal's field; a carry into bit p-1 makes it the smallest
    // normal, which the same layout holds.
    return x87detail::bitCast<T>(static_cast<Bity>(znamenko | static_cast<Bity>(q)));
  }
  if (q >> p) {
    q >>= 1;
    ++e;
  }
  if (e > emax)
    return x87detail::bitCast<T>(
        static_cast<Bity>(znamenko | (Bity{(1U << (sirka - p)) - 1} << (p - 1))));
  const Bity pole = static_cast<Bity>(static_cast<Bity>(e + bias) << (p - 1));
  return x87detail::bitCast<T>(
      static_cast<Bity>(znamenko | pole | (static_cast<Bity>(q) & ((Bity{1} << (p - 1)) - 1))));
}

inline long double X87::doDlouheho() const {
  if constexpr (LDBL_MANT_DIG == 64 && sizeof(long double) >= 10) {
    long double v = 0;
    const u64 m = mantisaBitu();
    const std::uint16_t se = znamenkoAExponent();
    std::memcpy(&v, &m, sizeof m);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &se, sizeof se);
    return v;
  } else {
    if (jeNan())
      return s_ ? -std::numeric_limits<long double>::quiet_NaN()
                : std::numeric_limits<long double>::quiet_NaN();
    if (jeNekonecno()) {
      constexpr long double kNekonecno = std::numeric_limits<long double>::infinity();
      return s_ ? -kNekonecno : kNekonecno;
    }
    const long double v = std::ldexp(static_cast<long double>(m_), e_ - 63);
    return s_ ? -v : v;
  }
}

}  // namespace trefomat
