// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/run.h"

namespace trefomat {

std::string textZastavenychHodin(long double cas) {
  return "the clock stops at " + cisloText(cas, Oddelovac{}) +
         ": adding 10 to it rounds back to it in this precision";
}

template bool tik(Simulace&, float&, Oddelovac, const PrijemceRadku&);
template std::string fKrok(Simulace&, float, Oddelovac);
template std::string radekVzdalenosti(const Simulace&, Oddelovac);

}  // namespace trefomat
