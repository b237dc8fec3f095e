// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/run_state.h"

namespace trefomat {

Beh::Beh(Hlasic hlasic) : sim(std::move(hlasic)) {}

void Beh::stisk() {
  cilovyCas = cilPoStisku(sim.stul.cas);
  bezi_ = !bezi_;
  interval_ = 0;
}

int Beh::tikuVIntervalu() {
  const Rychlost& r = rychlost();
  return interval_++ % r.intervalu == 0 ? r.tiku : 0;
}

bool Beh::zrychli() {
  if (rychlost_ + 1 >= kRychlosti.size()) return false;
  ++rychlost_;
  return true;
}

bool Beh::zpomal() {
  if (rychlost_ == 0) return false;
  --rychlost_;
  return true;
}

void Beh::znovu() {
  posun_ = pristiPosun_;
  sim.postavScenu(posun_);
  cilovyCas = 0;
  bezi_ = false;
  interval_ = 0;
  casRozchodu_.reset();
}

}  // namespace trefomat
