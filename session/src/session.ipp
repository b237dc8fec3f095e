// SPDX-License-Identifier: GPL-3.0-or-later
// The member templates of Relace, included where a stored type's run is
// instantiated: session.cpp for float, the batch tool for the others.
#include <cmath>
#include <utility>

#include "trefomat/session.h"

namespace trefomat {

template <class F>
Relace<F>::Relace(Hlasic hlasic) : sim(std::move(hlasic)) {}

template <class F>
void Relace<F>::stisk() {
  cilovyCas = cilPoStisku(sim.stul.cas);
  bezi_ = !bezi_;
  zahajena_ = true;
  interval_ = 0;
}

template <class F>
void Relace<F>::prepni() {
  if (!bezi_ && !zahajena_) {
    stisk();
    return;
  }
  bezi_ = !bezi_;
  interval_ = 0;
}

template <class F>
int Relace<F>::tikuVIntervalu() {
  const Rychlost& r = rychlost();
  return interval_++ % r.intervalu == 0 ? r.tiku : 0;
}

template <class F>
void Relace<F>::poZalogovanemKroku() {
  if (vystupy_.radekLogu) {
    radek_.clear();
    pridejDatovyRadek(radek_, sim.stul, sep_);
    vystupy_.radekLogu(radek_);
  }
  if (vystupy_.polohy) vystupy_.polohy(sim.stul);
}

template <class F>
bool Relace<F>::tikni() {
  if (!tik(sim, cilovyCas, [this] { poZalogovanemKroku(); })) {
    bezi_ = false;
    return false;
  }
  if (vystupy_.polohy) vystupy_.polohy(sim.stul);
  const F vzdalenost = sim.fVzdalenost();
  if (vystupy_.radekZaznamu)
    vystupy_.radekZaznamu(radekVzdalenosti(sim.stul.cas, vzdalenost, sep_));
  const BodKrivky bod{static_cast<double>(sim.stul.cas), static_cast<double>(vzdalenost)};
  rust_.pridej(bod);
  if (vystupy_.bodZaznamu) vystupy_.bodZaznamu(bod);
  if (!rozchod_ && vzdalenost >= F(kPrahRozchodu)) zjistiRozchod();
  return true;
}

template <class F>
void Relace<F>::zjistiRozchod() {
  const Stul<F>& t = sim.stul;
  using std::hypot;
  const auto vzdalenost = [&t](int a, int b) {
    return hypot(t.koule[a].x - t.koule[b].x, t.koule[a].y - t.koule[b].y);
  };
  const int i = vzdalenost(0, 2) >= vzdalenost(1, 3) ? 0 : 1;
  const auto& a = t.koule[i];
  const auto& b = t.koule[i + 2];
  rozchod_ = Rozchod<F>{t.cas, F((a.x + b.x) / 2), F((a.y + b.y) / 2)};
}

template <class F>
bool Relace<F>::dalsiTik() {
  if (bezi_) return true;
  if (!zahajena_) {
    cilovyCas = cilPoStisku(sim.stul.cas);
    zahajena_ = true;
  }
  return tikni();
}

template <class F>
void Relace<F>::krok() {
  if (vystupy_.radekLogu) {
    vystupy_.radekLogu(fKrok(sim, F(kCilKroku), sep_));
  } else {
    sim.krok(F(kCilKroku));
  }
  if (vystupy_.polohy) vystupy_.polohy(sim.stul);
}

template <class F>
bool Relace<F>::zrychli() {
  if (rychlost_ + 1 >= kRychlosti.size()) return false;
  ++rychlost_;
  return true;
}

template <class F>
bool Relace<F>::zpomal() {
  if (rychlost_ == 0) return false;
  --rychlost_;
  return true;
}

template <class F>
void Relace<F>::znovu() {
  posun_ = pristiPosun_;
  sim.postavScenu(posun_);
  cilovyCas = 0;
  bezi_ = false;
  zahajena_ = false;
  interval_ = 0;
  rozchod_.reset();
  rust_ = {};
  if (vystupy_.zacinaZnovu) vystupy_.zacinaZnovu();
  if (vystupy_.radekLogu) {
    vystupy_.radekLogu(hlavicka());
    vystupy_.radekLogu(startovniRadek(sim.stul, sep_));
  }
  if (vystupy_.polohy) vystupy_.polohy(sim.stul);
}

}  // namespace trefomat
