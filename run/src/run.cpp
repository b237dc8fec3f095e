// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/run.h"

namespace trefomat {

// The program's own run, compiled once here for the window and the batch tool.
template void tik(Simulace&, float&, Oddelovac, const PrijemceRadku&);

}  // namespace trefomat
