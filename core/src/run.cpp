#include "trefomat/run.h"

namespace trefomat {

float cilPoStisku(float cas) { return single(static_cast<long double>(roundHalfEven(cas) + 1)); }

void tik(Simulace& sim, float& cilovyCas, const LineSink& pridejRadek) {
  cilovyCas = single(static_cast<long double>(cilovyCas) + kCasZaTik);
  std::string radek;
  int bezPosunu = 0;
  while (sim.stul.cas < cilovyCas) {
    const float pred = sim.stul.cas;
    sim.krok(cilovyCas);
    // The last step of a tick went to the target, or just past it, and is
    // not logged.
    if (sim.stul.cas < cilovyCas) {
      radek.clear();
      appendDatovyRadek(radek, sim.stul, sim.oddelovac);
      pridejRadek(radek);
    }
    // Without this the tick would never end once the clock stops counting.
    if (sim.stul.cas != pred) {
      bezPosunu = 0;
    } else if (++bezPosunu >= kMaxKrokuBezPosunuCasu) {
      break;
    }
  }
}

std::string radekVzdalenosti(const Simulace& sim) {
  std::string radek = cisloText(sim.stul.cas, sim.oddelovac);
  radek += '\t';
  appendCislo(radek, sim.fVzdalenost(), sim.oddelovac);
  return radek;
}

}  // namespace trefomat
