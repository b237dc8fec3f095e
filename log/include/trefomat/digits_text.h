// SPDX-License-Identifier: GPL-3.0-or-later
// The number text of numbers of any digits: the fewest digits that read back
// as the value in its own precision, in the layout of the other types. Built
// only where numbers of any digits are (TREFOMAT_DIGITS).
#pragma once

#include <string>

#include "trefomat/digits.h"
#include "trefomat/log.h"

namespace trefomat {

template <>
void pridejCislo<Cislice>(std::string& out, Cislice v, Oddelovac sep);
template <>
std::string cisloText<Cislice>(Cislice v, Oddelovac sep);

}  // namespace trefomat
