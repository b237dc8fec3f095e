// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of a number text from its digits, shared by the hardware types'
// text and that of numbers of any digits.
#pragma once

#include <cstddef>
#include <string_view>

#include "trefomat/log.h"

namespace trefomat {

/// How many bytes rozvrhni writes beyond the digits at most: in scientific
/// notation the separator (up to four bytes), "E-" and an exponent of up to
/// 20 digits; fixed notation writes less.
inline constexpr std::size_t kMistoRozvrhu = 4 + 2 + 20;

/// Writes the digits d1 d2 ... (no trailing zeros) of the value 0.d1d2...
/// times 10^E at p: fixed notation for E from -3 to 15, otherwise d.dddE-x.
/// Returns the end of what it wrote, at most cifry.size() +
/// kMistoRozvrhu bytes on.
char* rozvrhni(char* p, std::string_view cifry, long long E, Oddelovac sep);

}  // namespace trefomat
