// SPDX-License-Identifier: GPL-3.0-or-later
// Record types of the billiard table and the program's floating-point error.
#pragma once

#include <cfloat>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace trefomat {

// Every intermediate result is evaluated in x87 extended precision and only
// rounded to float where a value is stored; the logged digits depend on it.
// WebAssembly has no x87: there long double is binary128 in software and the
// working type is the format's emulation (x87.h); the web build's twin test
// checks its logs against the desktop's byte for byte.
#ifndef __EMSCRIPTEN__
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");
#endif

class X87;

// Where long double is not the x87 format (WebAssembly), or where a build
// wants the emulation proven against the hardware (TREFOMAT_SOFT_X87), the
// extended precision comes from x87.h.
#if defined(__EMSCRIPTEN__) && !defined(TREFOMAT_SOFT_X87)
#define TREFOMAT_SOFT_X87 1
#endif
#ifdef TREFOMAT_SOFT_X87
using Rozsirena = X87;
#else
using Rozsirena = long double;
#endif

/// The type a table whose values are stored as F computes in: extended
/// precision for the hardware types, the type itself for a number of chosen
/// digits (digits.h).
template <class F>
using Pracovni = std::conditional_t<std::is_floating_point_v<F>, Rozsirena, F>;

/// Colour laid out as 0x00BBGGRR.
using TColor = std::uint32_t;

/// No predicted event: a time no prediction reaches, in the stored type.
template <class F>
inline constexpr F kBezUdalosti = F(1e9);
inline constexpr float kZadnaUdalost = kBezUdalosti<float>;

/// Wall codes stored in TKoule::partner.
inline constexpr std::int32_t kStenaPrava = -1;  // x = sirka
inline constexpr std::int32_t kStenaDolni = -2;  // y = vyska
inline constexpr std::int32_t kStenaLeva = -3;   // x = 0
inline constexpr std::int32_t kStenaHorni = -4;  // y = 0

/// One ball, its real values stored as F: float in the program's model, double
/// or long double in the precision experiments.
// The fields in the design's order; only long double pads them, in the
// experiments' few balls.
template <class F>
struct Koule {  // NOLINT(clang-analyzer-optin.performance.Padding)
  F x = 0;
  F y = 0;
  F vx = 0;
  F vy = 0;
  F r = 0;
  F m = 0;
  TColor barva = 0;
  F tUdalosti = kBezUdalosti<F>;
  std::int32_t partner = 0;
  std::int32_t skupina = 0;
};

/// The table, its real values stored as F.
template <class F>
struct Stul {
  std::vector<Koule<F>> koule;
  std::int32_t pocet = 0;
  F sirka = 0;
  F vyska = 0;
  F cas = 0;
};

using TKoule = Koule<float>;
using TStul = Stul<float>;

/// An invalid operation, a division by zero, an overflow (also when a value too
/// large for float is stored) or a rounding to integer out of range. The
/// operation that raised it is abandoned; callers decide how it is shown.
class FloatError : public std::runtime_error {
 public:
  enum class Kind { Invalid, DivisionByZero, Overflow };
  explicit FloatError(Kind kind);
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace trefomat
