// SPDX-License-Identifier: GPL-3.0-or-later
// The table whose values are numbers of any digits, instantiated from the
// same member templates as the hardware types'.
#include "prediction.ipp"
#include "scene.ipp"
#include "step.ipp"
#include "trefomat/digits.h"

namespace trefomat {

template class Kulecnik<Cislice>;

}  // namespace trefomat
