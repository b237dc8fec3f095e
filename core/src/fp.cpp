// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/fp.h"

#include <cmath>

namespace trefomat {
namespace {

const char* describe(FloatError::Kind kind) {
  switch (kind) {
    case FloatError::Kind::Invalid:
      return "Invalid floating point operation";
    case FloatError::Kind::DivisionByZero:
      return "Floating point division by zero";
    case FloatError::Kind::Overflow:
      return "Floating point overflow";
  }
  return "Floating point error";
}

}  // namespace

FloatError::FloatError(Kind kind) : std::runtime_error(describe(kind)), kind_(kind) {}

void throwFloatError(FloatError::Kind kind) { throw FloatError(kind); }

std::int64_t roundHalfEven(long double v) {
  if (std::isnan(v)) throwFloatError(FloatError::Kind::Invalid);
  // The default rounding mode is to nearest with ties to even. rint, not
  // nearbyint: the inexact flag it may raise is never read, and saving and
  // restoring the floating-point environment made nearbyint the trajectory
  // view's hot spot.
  const long double r = std::rint(v);
  // 2^63 itself is out of range; -2^63 is not.
  if (r >= 0x1p63L || r < -0x1p63L) throwFloatError(FloatError::Kind::Invalid);
  return static_cast<std::int64_t>(r);
}

}  // namespace trefomat
