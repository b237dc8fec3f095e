// SPDX-License-Identifier: GPL-3.0-or-later
// The table of each hardware stored type, instantiated here once.
#include "prediction.ipp"
#include "scene.ipp"
#include "step.ipp"

namespace trefomat {

template class Kulecnik<float>;
template class Kulecnik<double>;
template class Kulecnik<long double>;
#ifndef TREFOMAT_SOFT_X87
// The float model computing in the emulated format beside the hardware's, so
// that the two can be run side by side.
template class Kulecnik<float, X87>;
#endif

}  // namespace trefomat
