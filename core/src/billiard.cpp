// SPDX-License-Identifier: GPL-3.0-or-later
// The table of each hardware stored type, instantiated here once.
#include "prediction.ipp"
#include "scene.ipp"
#include "step.ipp"

namespace trefomat {

template class Kulecnik<float>;
template class Kulecnik<double>;
template class Kulecnik<long double>;

}  // namespace trefomat
