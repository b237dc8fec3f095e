// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/run.h"

namespace trefomat {

float cilPoStisku(float cas) { return single(static_cast<long double>(roundHalfEven(cas) + 1)); }

void tik(Simulace& sim, float& cilovyCas, Oddelovac sep, const PrijemceRadku& pridejRadek) {
  std::string radek;
  tik(sim, cilovyCas, [&] {
    radek.clear();
    pridejDatovyRadek(radek, sim.stul, sep);
    pridejRadek(radek);
  });
}

std::string fKrok(Simulace& sim, float cil, Oddelovac sep) {
  sim.krok(cil);
  return datovyRadek(sim.stul, sep);
}

std::string radekVzdalenosti(const Simulace& sim, Oddelovac sep) {
  std::string radek = cisloText(sim.stul.cas, sep);
  radek += '\t';
  pridejCislo(radek, sim.fVzdalenost(), sep);
  return radek;
}

}  // namespace trefomat
