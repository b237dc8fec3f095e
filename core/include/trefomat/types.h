// SPDX-License-Identifier: GPL-3.0-or-later
// Record types of the billiard table and the program's floating-point error.
#pragma once

#include <cfloat>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace trefomat {

// Every intermediate result is evaluated in x87 extended precision and only
// rounded to float where a value is stored; the logged digits depend on it.
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");

/// Colour laid out as 0x00BBGGRR.
using TColor = std::uint32_t;

/// No predicted event.
inline constexpr float kZadnaUdalost = 1e9f;

/// Wall codes stored in TKoule::partner.
inline constexpr std::int32_t kStenaPrava = -1;  // x = sirka
inline constexpr std::int32_t kStenaDolni = -2;  // y = vyska
inline constexpr std::int32_t kStenaLeva = -3;   // x = 0
inline constexpr std::int32_t kStenaHorni = -4;  // y = 0

struct TKoule {
  float x = 0;
  float y = 0;
  float vx = 0;
  float vy = 0;
  float r = 0;
  float m = 0;
  TColor barva = 0;
  float tUdalosti = kZadnaUdalost;
  std::int32_t partner = 0;
  std::int32_t skupina = 0;
};

struct TStul {
  std::vector<TKoule> koule;
  std::int32_t pocet = 0;
  float sirka = 0;
  float vyska = 0;
  float cas = 0;
};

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
