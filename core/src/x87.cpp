// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated x87 format's rare paths, kept out of the inline operations.
#include "trefomat/x87.h"

namespace trefomat {

X87 X87::zaokrouhliMimoRozsah(std::uint32_t s, std::int32_t e, u64 hi, u64 lo) {
  if (e > kMaxExponent) return nekonecno(s);
  // The last place is that of the smallest normal exponent, so the bits
  // beyond it join lo before rounding; the result keeps its normalised form.
  const std::int32_t posun = kMinExponent - e;
  if (posun >= 64) {
    // Nothing of hi stays: the value is below the smallest denormal, which it
    // rounds to above half of it; at half (to the even 0) or below, to 0.
    if (posun == 64 && (hi > kHorniBit || lo != 0)) return {kHorniBit, kMinExponent - 63, s};
    return nula(s);
  }
  const u64 lepkave = lo != 0 ? 1 : 0;
  lo = (hi << (64 - posun)) | lepkave;
  hi >>= posun;
  if (lo > kHorniBit || (lo == kHorniBit && (hi & 1U))) ++hi;
  if (hi == 0) return nula(s);
  const int z = std::countl_zero(hi);
  return {hi << z, kMinExponent - z, s};
}

X87 X87::specialniSoucet(const X87& a, const X87& b) {
  if (a.jeNan() || b.jeNan()) return nanZ(a, b);
  if (a.e_ == kSpecialni) return (b.e_ == kSpecialni && a.s_ != b.s_) ? neurcito() : a;
  if (b.e_ == kSpecialni) return b;
  if (a.m_ == 0 && b.m_ == 0) return nula(a.s_ & b.s_);
  return a.m_ == 0 ? b : a;
}

X87 X87::specialniSoucin(const X87& a, const X87& b) {
  if (a.jeNan() || b.jeNan()) return nanZ(a, b);
  const std::uint32_t s = a.s_ ^ b.s_;
  if (a.e_ == kSpecialni || b.e_ == kSpecialni)
    return (a.m_ == 0 || b.m_ == 0) ? neurcito() : nekonecno(s);
  return nula(s);
}

X87 X87::specialniPodil(const X87& a, const X87& b) {
  if (a.jeNan() || b.jeNan()) return nanZ(a, b);
  const std::uint32_t s = a.s_ ^ b.s_;
  if (a.e_ == kSpecialni) return b.e_ == kSpecialni ? neurcito() : nekonecno(s);
  if (b.e_ == kSpecialni) return nula(s);
  if (b.m_ == 0) return a.m_ == 0 ? neurcito() : nekonecno(s);
  return nula(s);
}

}  // namespace trefomat
