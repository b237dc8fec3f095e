// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of a number text from its digits, shared by the hardware types'
// text and that of numbers of any digits.
#pragma once

#include <string_view>

#include "trefomat/log.h"

namespace trefomat {

/// Writes the digits d1 d2 ... (no trailing zeros) of the value 0.d1d2...
/// times 10^E at p: fixed notation for E from -3 to 15, otherwise d.dddE-x.
/// Returns the end of what it wrote.
char* rozvrhni(char* p, std::string_view cifry, int E, Oddelovac sep);

}  // namespace trefomat
