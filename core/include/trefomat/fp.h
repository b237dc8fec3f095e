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
