// SPDX-License-Identifier: GPL-3.0-or-later
// Checked conversions at the points where the simulation stores a value.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "trefomat/types.h"
#include "trefomat/x87.h"

namespace trefomat {

[[noreturn, gnu::cold]] void throwFloatError(FloatError::Kind kind);

/// Rounds an extended-precision result to the type F it is stored as. NaN is
/// an invalid operation, a value beyond F's range an overflow; underflow and
/// inexact results pass silently.
template <class F>
requires std::is_floating_point_v<F>
inline F storeAs(long double v) {
  const F f = static_cast<F>(v);
  // One test on the hot path: NaN and infinity both fail it.
  if (!(std::fabs(f) <= std::numeric_limits<F>::max())) [[unlikely]] {
    throwFloatError(std::isnan(v) ? FloatError::Kind::Invalid : FloatError::Kind::Overflow);
  }
  return f;
}

/// storeAs for a double, which converts to the stored type at once (where
/// long double is software, as in WebAssembly, not through it).
template <class F, class D>
requires std::is_floating_point_v<F> && std::is_same_v<D, double>
inline F storeAs(D v) {
  const F f = static_cast<F>(v);
  if (!(std::fabs(f) <= std::numeric_limits<F>::max())) [[unlikely]] {
    throwFloatError(std::isnan(v) ? FloatError::Kind::Invalid : FloatError::Kind::Overflow);
  }
  return f;
}

/// storeAs for the emulated extended format: the same rounding and the same
/// errors.
template <class F>
requires std::is_floating_point_v<F>
inline F storeAs(const X87& v) {
  const F f = static_cast<F>(v);
  if (!(std::fabs(f) <= std::numeric_limits<F>::max())) [[unlikely]] {
    throwFloatError(v.jeNan() ? FloatError::Kind::Invalid : FloatError::Kind::Overflow);
  }
  return f;
}

/// v in the working type L: widened from a hardware type, or v itself, not a
/// copy, when it is already of type L.
template <class L, class F>
constexpr decltype(auto) widen(const F& v) {
  if constexpr (std::is_same_v<L, F>) {
    return (v);
  } else {
    return static_cast<L>(v);
  }
}

/// The type in which one sum, difference, product or quotient of two stored
/// values of type F is worked out when its result is stored at once: the
/// working type L, or double for float in the emulated format. Either has
/// more than twice float's 24 digits and two more, and rounding the exact
/// result to such a type and then to float is rounding it once to float, so
/// the stored bits are the same; double's one instruction stands for some
/// dozens of the emulation's. Where more than one operation precedes the
/// store, the second rounds what the first left, and only L keeps the bits.
template <class L, class F>
using OneStepType =
    std::conditional_t<std::is_same_v<L, X87> && std::is_same_v<F, float>, double, L>;

/// For s, the double nearest to an exact value v: whether the float nearest
/// to s is also the float that v rounded to L (of 53 digits or more) and then
/// to float gives. Neither rounding can pass a point halfway between two
/// floats, which both types hold; either can end on one, and its tie then
/// goes its own way, not v's. L's rounding ends on a halfway point only
/// where double's does too, so s on none (and in float's normal range) makes
/// both the float nearest to v. Sums of two products of floats, or of one and
/// a float, are one double rounding away from their exact values, the
/// products being exact in double.
inline bool roundsOnceToFloat(double s) {
  const auto bity = x87detail::bitCast<std::uint64_t>(s);
  const auto ex = static_cast<std::int32_t>((bity >> 52) & 0x7FFU);
  // The 29 bits below float's 24, halfway: the top one alone.
  constexpr std::uint64_t kPodFloat = (std::uint64_t{1} << 29) - 1;
  return ex >= 1023 - 126 && ex <= 1023 + 127 && (bity & kPodFloat) != (kPodFloat + 1) / 2;
}

/// storeAs for the program's stored type, float.
inline float single(long double v) { return storeAs<float>(v); }

/// a / b, with the division by zero and 0/0 that the hardware would mask
/// turned into the program's error.
inline long double divide(long double a, long double b) {
  if (b == 0) [[unlikely]] {
    throwFloatError(a == 0 || std::isnan(a) ? FloatError::Kind::Invalid
                                            : FloatError::Kind::DivisionByZero);
  }
  return a / b;
}

inline X87 divide(const X87& a, const X87& b) {
  if (b.jeNula()) [[unlikely]] {
    throwFloatError(a.jeNula() || a.jeNan() ? FloatError::Kind::Invalid
                                            : FloatError::Kind::DivisionByZero);
  }
  return a / b;
}

/// The smallest long double above v.
inline long double nextAbove(long double v) {
  return std::nextafter(v, std::numeric_limits<long double>::infinity());
}

inline X87 nextAbove(const X87& v) { return v.dalsiVyssi(); }

/// Nearest integer, halves to even; NaN or a value outside int64 is an error.
std::int64_t roundHalfEven(long double v);

}  // namespace trefomat
